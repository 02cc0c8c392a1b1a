// TChDirDialog and its directory tree (behaviour in chdir_dialog.h).
#include "framework/dialogs/chdir_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/message_box.h"
#include "framework/views/scroll_bar.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace {

// Tree connectors: a directory on the path, the last entry of a level, a middle entry.
constexpr std::string_view kPathDir = "\xC0\xC4\xC2";
constexpr std::string_view kLastDir = "\xC0\xC4\xC4";
constexpr std::string_view kMiddleDir = "\xC3\xC4\xC4";
// One less than the connectors' three characters, so a child's connector starts under the third
// character of its parent's: the first level below "/" begins at column 0, the next at column 2.
constexpr int kIndent = 2;

constexpr int kDirNameLength = 255;

// Absolute, without "." and ".." parts and without a trailing "/" (except for "/" itself).
std::string Normalised(const fs::path& p) {
  // Works on the text alone, without reading the disk, so ".." after a symbolic link drops the
  // link's name. "/usr/lib/../" becomes "/usr/" here and "/usr" after the loop.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "/" : s;
}

// Plain names, sorted by byte value. A directory that cannot be read gives an empty list, and an
// error during the scan ends it with the names found so far.
std::vector<std::string> Subdirectories(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // An entry whose type cannot be read counts as no directory and is left out; the scan goes on.
    std::error_code typeError;
    if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string CurrentDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? "/" : Normalised(p);
}

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* vScrollBar)
    : TListBox(bounds, 1, vScrollBar) {}

void TDirListBox::NewDirectory(const std::string& dir) {
  Dir = Normalised(fs::path(dir));
  auto list = std::make_unique<TDirCollection>(10, 10);
  list->Insert(std::make_unique<TDirEntry>("/", "/"));
  std::vector<std::string> parts;
  for (const fs::path& part : fs::path(Dir).relative_path()) parts.push_back(part.string());
  std::vector<std::string> subdirs = Subdirectories(Dir);

  std::string path;
  for (size_t i = 0; i < parts.size(); ++i) {
    path += "/" + parts[i];
    bool last = i + 1 == parts.size();
    std::string text(i * kIndent, ' ');
    // The shown directory gets the closing connector when it has no subdirectories, since no line
    // hangs below it.
    text += last && subdirs.empty() ? kLastDir : kPathDir;
    text += platform::Utf8ToCp437(parts[i]);
    list->Insert(std::make_unique<TDirEntry>(std::move(text), path));
  }
  // "/" takes index 0, so the last part sits at parts.size(). Set before the list is handed over,
  // because IsSelected compares against it when the lines are drawn.
  Cur = static_cast<int>(parts.size());
  // Empty for the root, or its subdirectories would get paths such as "//usr".
  std::string base = Dir == "/" ? "" : Dir;
  for (size_t j = 0; j < subdirs.size(); ++j) {
    std::string text(parts.size() * kIndent, ' ');
    text += j + 1 == subdirs.size() ? kLastDir : kMiddleDir;
    text += platform::Utf8ToCp437(subdirs[j]);
    list->Insert(std::make_unique<TDirEntry>(std::move(text), base + "/" + subdirs[j]));
  }
  NewList(std::move(list));
  FocusItemNum(Cur);
}

TDirEntry* TDirListBox::Entry(int item) const {
  auto* list = ListAs<TDirCollection>();
  return list != nullptr ? list->At(item) : nullptr;
}

std::string TDirListBox::GetText(int item, int maxLen) {
  TDirEntry* entry = Entry(item);
  // A negative maxLen would turn into a huge length in the cast below.
  if (entry == nullptr || maxLen <= 0) return {};
  return entry->DisplayText.substr(0, static_cast<size_t>(maxLen));
}

bool TDirListBox::IsSelected(int item) { return item == Cur; }

// The box does not change itself: the dialog answers the command by calling NewDirectory. Its
// handler takes the entry from Focused, not from the pointer sent here.
void TDirListBox::SelectItem(int item) { Message(Owner, evCommand, cmChangeDir, Entry(item)); }

TChDirDialog::TChDirDialog(uint16_t options, uint16_t histId)
    : TDialog(TRect(16, 2, 64, 20), "Change Directory") {
  Options |= ofCentered;
  DirInput = Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), kDirNameLength));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 17, 3), "Directory ~n~ame", DirInput));
  Insert(std::make_unique<THistory>(TRect(30, 3, 33, 4), DirInput, histId));
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(32, 6, 33, 16)));
  DirList = Insert(std::make_unique<TDirListBox>(TRect(3, 6, 32, 16), bar));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 17, 6), "Directory ~t~ree", DirList));
  OkButton = Insert(std::make_unique<TButton>(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
  ChDirButton = Insert(std::make_unique<TButton>(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal));
  Insert(std::make_unique<TButton>(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
  if (options & cdHelpButton) {
    Insert(std::make_unique<TButton>(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));
  }
  // Comes after the inserts because ShowDirectory fills both DirInput and DirList. With
  // cdNoLoadDir they stay unfilled until SetUpDialog is called.
  if ((options & cdNoLoadDir) == 0) SetUpDialog();
  SelectNext(false);
}

void TChDirDialog::SetUpDialog() {
  OrigDir = CurrentDirectory();
  ShowDirectory(OrigDir);
}

// The tree goes first: it normalises dir, and the input line then shows the result kept in
// DirList->Dir.
void TChDirDialog::ShowDirectory(const std::string& dir) {
  DirList->NewDirectory(dir);
  DirInput->SetText(platform::Utf8ToCp437(DirList->Dir));
}

void TChDirDialog::FocusTypedName() {
  DirInput->Select();
  DirInput->SelectAll(true);
  DirInput->DrawView();
}

std::string TChDirDialog::TypedDirectory() const {
  std::string typed = platform::Cp437ToUtf8(DirInput->Data);
  // For a text of blanks alone the search finds nothing and this erases it all; the next line then
  // erases from position 0 of an empty string, which is allowed.
  typed.erase(0, typed.find_first_not_of(' '));
  typed.erase(typed.find_last_not_of(' ') + 1);
  if (typed.empty()) return DirList->Dir;
  // Only "~" itself and "~/..." stand for the home directory; with HOME at "/home/me", "~/src"
  // gives "/home/me/src". A name like "~x", or any "~" while HOME is unset or empty, stays an
  // ordinary relative name.
  if (typed == "~" || typed.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') typed = std::string(home) + typed.substr(1);
  }
  fs::path p(typed);
  // With "/usr/lib" shown, "../bin" becomes "/usr/lib/../bin" and is returned as "/usr/bin".
  if (p.is_relative()) p = fs::path(DirList->Dir) / p;
  return Normalised(p);
}

std::string TChDirDialog::CheckDirectory(const std::string& dir) {
  std::string shown = platform::Utf8ToCp437(dir);
  std::error_code ec;
  if (!fs::exists(dir, ec)) return FormatStr("No such directory: %s", {shown});
  if (!fs::is_directory(dir, ec)) return FormatStr("Not a directory: %s", {shown});
  // Entering takes search permission only. A directory that may be entered but not listed passes,
  // and its tree shows no subdirectories.
  if (access(dir.c_str(), X_OK) != 0) {
    return FormatStr("Cannot enter %s: %s", {shown, std::strerror(errno)});
  }
  return {};
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  // The null test keeps a broadcast without infoPtr from matching while the constructor has not
  // yet set DirList.
  if (event.what == evBroadcast && event.message.infoPtr == DirList && DirList != nullptr) {
    if (event.message.command == cmReceivedFocus) ChDirButton->MakeDefault(true);
    if (event.message.command == cmReleasedFocus) ChDirButton->MakeDefault(false);
    return;
  }
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmRevert:
      ShowDirectory(OrigDir);
      break;
    case cmChangeDir: {
      std::string dir;
      // With any other control focused, the Chdir button included, the tree's focused entry
      // counts.
      if (Current == DirInput) {
        dir = TypedDirectory();
      } else if (TDirEntry* entry = DirList->Entry(DirList->Focused)) {
        dir = entry->Directory;
      } else {
        break;
      }
      std::string problem = CheckDirectory(dir);
      if (!problem.empty()) {
        // The message goes in as an argument, so a percent sign in a directory name is not read as
        // a format.
        MessageBox(*Owner, "%s", {problem}, mfError | mfOKButton);
        FocusTypedName();
        break;
      }
      ShowDirectory(dir);
      DirList->Select();
      break;
    }
    default:
      return;
  }
  ClearEvent(event);
}

bool TChDirDialog::Valid(uint16_t command) {
  if (command != cmOK) return TDialog::Valid(command);
  if (!TDialog::Valid(command)) return false;
  // OK goes by the input line whatever has the focus; moving through the tree has no effect on it
  // until Chdir copies the entry there.
  std::string dir = TypedDirectory();
  std::string problem = CheckDirectory(dir);
  // chdir comes after all other checks, so a refused OK leaves the process where it was. Its own
  // result is tested too, since the directory can change after CheckDirectory.
  if (problem.empty() && chdir(dir.c_str()) != 0) {
    problem = FormatStr("Cannot change to %s: %s", {platform::Utf8ToCp437(dir), std::strerror(errno)});
  }
  if (!problem.empty()) {
    MessageBox(*Owner, "%s", {problem}, mfError | mfOKButton);
    FocusTypedName();
    return false;
  }
  return true;
}
