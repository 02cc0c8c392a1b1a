// The desktop file with the shell application on the virtual terminal, in a scratch directory:
// its fields in order, what Save options and Retrieve options show and apply, damaged files, and
// saves that fail without touching the previous file.
#include "shell/desktop_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/app/desktop.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history_store.h"
#include "framework/menus/menu_bar.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "framework/objects/string_list.h"
#include "framework/views/keys.h"
#include "framework/views/window.h"
#include "platform/input_event.h"
#include "platform/virtual_terminal.h"
#include "shell/hint_status_line.h"
#include "shell/program_info.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"

namespace {

using platform::VirtualTerminal;

// A dialog of the program's own kind: it keeps the plain dialog's type number.
class TProgramDialog : public TDialog {
 public:
  // Nothing in this file registers the class with the streams, so a save has to tell it from a
  // plain dialog by its own class, not by the type number it inherits.
  TProgramDialog() : TDialog(TRect(5, 2, 45, 12), "Select Printer") { Flags |= wfClose; }
};

// A window that refuses to close.
class TStubbornWindow : public TWindow {
 public:
  TStubbornWindow() : TWindow(TRect(0, 0, 30, 8), "Stubborn", wnNoNumber) {}
  // Refuses only cmClose; every other command gets the plain window's answer.
  bool Valid(uint16_t command) override { return command != cmClose && TWindow::Valid(command); }
};

// A window that notes the terminal's last row whenever a save stores it or a retrieve asks it to
// close: what the user sees while the desktop file is written or read.
class TWatchingWindow : public TWindow {
 public:
  // Both arguments are kept by reference, so the terminal and the list must outlive every call of
  // Store and Valid.
  TWatchingWindow(const platform::VirtualTerminal& vt, std::vector<std::string>& seen)
      : TWindow(TRect(0, 0, 30, 8), "Watching", wnNoNumber), vt_(vt), seen_(seen) {}
  void Store(TStream& s) const override {
    // Noted before the base class writes, so the row shows what stood on the screen when the
    // window's turn came.
    seen_.push_back(vt_.Row(vt_.Rows() - 1));
    TWindow::Store(s);
  }
  bool Valid(uint16_t command) override {
    if (command == cmClose) seen_.push_back(vt_.Row(vt_.Rows() - 1));
    return TWindow::Valid(command);
  }

 private:
  const platform::VirtualTerminal& vt_;
  std::vector<std::string>& seen_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that is destroyed, and so flushed and closed, at the end of the
// statement: the bytes are in the file before the caller goes on.
void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// Takes the whole stream from its start, wherever the position was, and leaves the position at the
// end.
std::string Bytes(TMemoryStream& s) {
  std::string out(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(out.data(), out.size());
  return out;
}

// Low byte first, as in the desktop file: U16(1024), which is 0400h, gives the bytes 00 04.
std::string U16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Goes through Put, not through the object's own Store, so the bytes are in the form a stream
// reads objects back from.
std::string Stored(const TObject& obj) {
  TMemoryStream s;
  s.Put(&obj);
  return Bytes(s);
}

// A stored string list: an object of a registered type that is no view.
std::string StringList() {
  TStrListMaker strings;
  strings.Put(1, "text");
  return Stored(strings);
}

// The part of message 26 before the file name, in the same words Answered returns for it.
constexpr const char* kCannotCreate = "Could not create";

// Every test runs in its own scratch directory, because the desktop file's name has no directory
// part and so lies in the current one. SetUp leaves the application unbuilt: a test calls Start
// itself, after placing any file that the application should find while it is built.
class DesktopFile : public ::testing::Test {
 protected:
  DesktopFile() : vt(80, 25) {}

  void SetUp() override {
    oldDir_ = std::filesystem::current_path();
    // The old directory is noted first, so TearDown can leave the scratch directory before the
    // fixture removes it.
    std::filesystem::current_path(dir_.Path());
    RegisterUiTypes();
    // The resources live in memory and hold just what these tests need. The types are registered
    // before the first Put, and the string table is stored before LoadStringTable looks for it.
    UiResFile = std::make_unique<TResourceFile>(std::make_unique<TMemoryStream>());
    // The lines item is the first item of the first submenu; the test of the 43/50 lines finds it
    // by that position.
    TMenuBar bar(TRect(0, 0, 80, 1),
                 NewMenu(NewSubMenu("~O~ptions", 0,
                                    NewMenu(NewItem("~L~ines", "   25", 0, cmLines, 10215)))));
    ASSERT_TRUE(UiResFile->Put(&bar, "MenuBar"));
    THintStatusLine line(TRect(0, 24, 80, 25),
                         NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit)));
    ASSERT_TRUE(UiResFile->Put(&line, "StatusLine"));
    TStrListMaker strings;
    strings.Put(24, " Writing desk top file");
    strings.Put(25, " Reading desk top file");
    strings.Put(26, "Could not create %s !");
    strings.Put(27, "Error reading desktop file !");
    strings.Put(28, "Could not open desktop file");
    ASSERT_TRUE(UiResFile->Put(&strings, "StringTable"));
    ASSERT_TRUE(LoadStringTable());
    InitHistory();
    // These two are globals that outlive a test, so they get known values here and again in
    // TearDown.
    platform::DoubleDelay = 8;
    platform::MouseReverse = false;
    ProgramPath = "/opt/varnex/bin/varnex";
    // Derived after ProgramPath is set; for this path the name is varnex.DSK.
    name = DesktopFileName(ProgramPath);
  }
  void TearDown() override {
    // The application goes first, while the terminal and the resources it was built with are still
    // in place.
    app.reset();
    platform::SetActiveTerminal(nullptr);
    ResourceExitStep();
    platform::DoubleDelay = 8;
    platform::MouseReverse = false;
    std::filesystem::current_path(oldDir_);
  }

  // The size is set before the application is built, since the application chooses its screen
  // lines from it. A test that starts a second application resets app first; otherwise the new one
  // would be built while the old one still exists.
  void Start(int cols = 80, int rows = 25) {
    vt.SetSize(cols, rows);
    platform::SetActiveTerminal(&vt);
    app = std::make_unique<TShellApp>();
    Pump();
  }
  // Handles every queued input, then presents the screen with two idle passes.
  void Pump() {
    // Any event sets the count back to zero, so the two idle passes come one after the other with
    // nothing handled between them.
    int idle = 0;
    while (idle < 2) {
      TEvent e;
      app->GetEvent(e);
      if (e.what == evNothing) {
        ++idle;
      } else {
        idle = 0;
        app->HandleEvent(e);
      }
    }
  }
  // Hands the event straight to the application, not through the input queue, so the command's
  // work, with any message box it runs, is over on return.
  void Command(uint16_t command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    app->HandleEvent(e);
  }
  // Runs command with Esc for the message box that may come; the message shown (of message 26
  // its first words, the file name follows on the next line), empty when none came.
  std::string Answered(uint16_t command) {
    // The Esc has to be arranged before the command, because a message box runs its own loop
    // inside the call and would otherwise wait for input that never comes.
    AnswerOnSecondFrame();
    Command(command);
    std::string shown;
    for (const char* m :
         {"Could not create", "Error reading desktop file !", "Could not open desktop file"}) {
      // The screen is searched before Pump, which presents it again without the box.
      if (vt.Find(m)) shown = m;
    }
    boxScreen = vt.Text();
    // Also handles an Esc that no box has taken, so it does not reach the next command.
    Pump();
    return shown;
  }
  // Feeds Esc to come with the second frame from now on: a status message may take the first
  // one, and a message box, shown alone or after it, presents on every idle pass of its loop.
  void AnswerOnSecondFrame() {
    vt.WaitForFrame();
    vt.WaitForFrame();
    vt.FeedKey(kbEsc);
  }
  // The bytes a save would write now, made without a file, so that files can be compared with
  // them.
  std::string Saved() {
    TMemoryStream s;
    WriteDesktop(s, *app);
    return Bytes(s);
  }
  // Puts some of every setting in place.
  void ChangeSettings() {
    // Two history lists, one of them with two entries, show both grouping and order. The palette
    // changes touch its first and its last entry, 0 and 126, and the delay of 13 differs from the
    // 8 that SetUp gives.
    HistoryAdd(10, "first");
    HistoryAdd(110, "/tmp");
    HistoryAdd(10, "second");
    app->PaletteData()[0] = '\x1E';
    app->PaletteData()[126] = '\x4F';
    platform::DoubleDelay = 13;
    platform::MouseReverse = true;
    app->SetHideMouseOnKey(false);
  }
  // In file order: the history's two words and its entries, the palette's length byte and 127
  // entries, the double-click delay, then one byte each for mouse reverse, hide mouse and lines.
  // After ChangeSettings that is 4 + 21 + 128 + 2 + 3 = 158. It depends on the history now in
  // memory, so call it while that is the stored one.
  size_t SettingsSize() const { return 4 + HistorySize() + 1 + 127 + 2 + 1 + 1 + 1; }

  ScratchDir dir_;
  std::filesystem::path oldDir_;
  VirtualTerminal vt;
  // Declared after vt, so it is also destroyed before the terminal it draws on.
  std::unique_ptr<TShellApp> app;
  std::string name;
  std::string boxScreen;  // the screen as the last Answered left it, before it went on
};

// The directory goes, an extension is replaced, and a long name is not shortened: the second one
// keeps all its 18 letters.
TEST_F(DesktopFile, NameIsTheWholeBaseNameWithDsk) {
  EXPECT_EQ(DesktopFileName("/usr/local/bin/varnex"), "varnex.DSK");
  EXPECT_EQ(DesktopFileName("/opt/a-rather-long-name"), "a-rather-long-name.DSK");
  EXPECT_EQ(DesktopFileName("/opt/prog.exe"), "prog.DSK");
}

TEST_F(DesktopFile, FieldsInOrderAndAnEmptyDesktopEndsWithTheEndMark) {
  // Fifty rows start the application in 43/50 lines, which makes the stored lines byte 1.
  Start(80, 50);
  ChangeSettings();
  const std::string bytes = Saved();
  TMemoryStream history;
  StoreHistory(history);
  std::string expected = Bytes(history);
  // 7Fh is the length byte, 127, ahead of the palette entries.
  expected += '\x7F' + std::string(app->GetPalette());
  // The length 3 is given because the zero in the middle would otherwise end the text. The three
  // bytes are mouse reverse on, hide mouse off and 43/50 lines on.
  expected += U16(13) + std::string("\x01\x00\x01", 3);
  // With no window stored, the two zero bytes of the end mark follow the settings directly.
  expected += std::string(2, '\0');
  EXPECT_EQ(bytes, expected);
  // Each history entry takes its text and two more bytes: 7 for "first", 6 for "/tmp" and 8 for
  // "second", 21 in all.
  EXPECT_EQ(bytes.substr(0, 4), U16(1024) + U16(2 + 5 + 2 + 4 + 2 + 6));
}

TEST_F(DesktopFile, WriteThenReadGivesBackEveryFieldAndTheWindowsInOrder) {
  Start(80, 50);
  ChangeSettings();
  ASSERT_EQ(app->ScreenHeight, 50) << "a terminal of 50 rows starts in 43/50 lines";
  Desktop->Insert(std::make_unique<TWindow>(TRect(1, 1, 30, 10), "Back", 1));
  Desktop->Insert(std::make_unique<TWindow>(TRect(40, 5, 70, 15), "Front", 2));
  const std::string bytes = Saved();
  const std::string palette(app->GetPalette());

  // From here every setting is moved away from its stored value, so the checks after the read can
  // pass only if the read itself put the values back.
  ClearHistory();
  HistoryAdd(10, "other");
  app->PaletteData() = std::string(DefaultAppPalette(apColor));
  platform::DoubleDelay = 8;
  platform::MouseReverse = false;
  app->SetHideMouseOnKey(true);
  // Leaves the 43/50 lines, so that the read has to switch them on again.
  app->ToggleLines(true);
  // This window is not in the stored bytes; it must be missing from the titles below.
  Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 5), "Closed", 3));
  // With the option on, a key press hides the mouse cursor; the read then has a hidden cursor to
  // bring back.
  vt.FeedKey('a');
  Pump();
  ASSERT_FALSE(app->MouseShown);

  TMemoryStream s;
  s.Write(bytes.data(), bytes.size());
  s.Seek(0);
  ASSERT_TRUE(ReadDesktop(s, *app));
  EXPECT_TRUE(s.Ok());
  EXPECT_EQ(HistoryCount(10), 2);
  EXPECT_EQ(HistoryStr(10, 0), "second");
  EXPECT_EQ(HistoryStr(10, 1), "first");
  EXPECT_EQ(HistoryStr(110, 0), "/tmp");
  EXPECT_EQ(std::string(app->GetPalette()), palette);
  EXPECT_EQ(platform::DoubleDelay, 13);
  EXPECT_TRUE(platform::MouseReverse);
  EXPECT_FALSE(app->HideMouseOnKey);
  EXPECT_TRUE(app->MouseShown) << "switching the option off shows the hidden cursor";
  EXPECT_EQ(app->ScreenHeight, 50);
  Pump();
  std::vector<std::string> titles;
  // The cast passes over the background, which is a subview of the desktop but no window.
  for (TView* v : Desktop->Subviews()) {
    if (auto* w = dynamic_cast<TWindow*>(v)) titles.push_back(w->Title);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Front", "Back"}));
  // Catches any field that the single checks above do not look at.
  EXPECT_EQ(Saved(), bytes) << "read back and saved again, the same bytes";
}

TEST_F(DesktopFile, ViewsWhoseOwnClassIsNotRegisteredAreLeftOut) {
  Start();
  Desktop->Insert(std::make_unique<TProgramDialog>());
  std::string bytes = Saved();
  // Nothing is left of the dialog: the settings are followed by the end mark alone.
  EXPECT_EQ(bytes.size(), SettingsSize() + 2);
  EXPECT_EQ(bytes.substr(SettingsSize()), std::string(2, '\0'));
  // Between two stored windows it is skipped.
  Desktop->Insert(std::make_unique<TWindow>(TRect(1, 1, 30, 10), "Kept", 1));
  Desktop->Insert(std::make_unique<TProgramDialog>());
  bytes = Saved();
  TMemoryStream s;
  s.Write(bytes.data(), bytes.size());
  // Jumps over the settings to the first stored window.
  s.Seek(static_cast<int32_t>(SettingsSize()));
  std::unique_ptr<TWindow> w = GetAs<TWindow>(s);
  ASSERT_NE(w, nullptr);
  // The exact class is compared, since GetAs would also accept a class derived from TWindow.
  EXPECT_EQ(typeid(*w), typeid(TWindow));
  EXPECT_EQ(w->Title, "Kept");
  // The end mark comes right after the one window, so the dialogs inserted before and after it
  // have both left no bytes.
  EXPECT_EQ(s.ReadU16(), 0);
  EXPECT_EQ(s.GetPos(), s.GetSize());
}

TEST_F(DesktopFile, SaveCreatesTheFirstFileAndRetrieveClosesEveryWindow) {
  Start();
  EXPECT_EQ(Answered(cmRetrieveOptions), "") << "no file: nothing happens";
  ChangeSettings();
  Desktop->Insert(std::make_unique<TWindow>(TRect(1, 1, 30, 10), "Kept", 1));
  Desktop->Insert(std::make_unique<TProgramDialog>());
  EXPECT_EQ(Answered(cmSaveOptions), "");
  const std::string bytes = ReadFile(name);
  // The command writes the same bytes as WriteDesktop does into memory.
  EXPECT_EQ(bytes, Saved());
  // The owner's write bit has to be set on the new file, because a save refuses to replace a file
  // without it.
  EXPECT_EQ(std::filesystem::status(name).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::owner_write);

  // Both values now differ from the file's, so only the retrieve can bring back 13 and 1Eh.
  platform::DoubleDelay = 3;
  app->PaletteData()[0] = '\x07';
  const int presents = vt.PresentCount();
  EXPECT_EQ(Answered(cmRetrieveOptions), "");
  EXPECT_EQ(platform::DoubleDelay, 13);
  int windows = 0;
  for (TView* v : Desktop->Subviews()) {
    EXPECT_EQ(dynamic_cast<TProgramDialog*>(v), nullptr) << "the program's dialog was closed";
    if (auto* w = dynamic_cast<TWindow*>(v)) {
      EXPECT_EQ(w->Title, "Kept");
      ++windows;
    }
  }
  EXPECT_EQ(windows, 1);
  EXPECT_GT(vt.PresentCount(), presents);
  // Row 1 lies just below the menu bar, and the window starts at column 1, so this cell shows the
  // background. 1Eh is the first palette entry from the file, where 07h stood before the retrieve.
  EXPECT_EQ(vt.Attr(0, 1), 0x1E) << "the desktop is drawn in the new colours";
}

TEST_F(DesktopFile, TheStatusMessageIsOnTheScreenWhileTheFileIsWrittenOrRead) {
  // The order matters: the save makes the file that the retrieve needs, as without a file nothing
  // would happen and no message would show.
  const struct {
    uint16_t command;
    const char* message;
  } cases[] = {
      {cmSaveOptions, " Writing desk top file"},
      {cmRetrieveOptions, " Reading desk top file"},
  };
  Start();
  std::vector<std::string> seen;
  Desktop->Insert(std::make_unique<TWatchingWindow>(vt, seen));
  Pump();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Drops the rows of the case before, which carry the other message.
    seen.clear();
    EXPECT_EQ(Answered(c.command), "");
    // Without this check an empty list would let the loop below pass with nothing looked at.
    ASSERT_FALSE(seen.empty());
    for (const std::string& row : seen) EXPECT_TRUE(row.starts_with(c.message)) << row;
    EXPECT_FALSE(vt.Row(24).starts_with(c.message)) << "the message goes when the work is done";
  }
}

TEST_F(DesktopFile, RetrieveWhileAWindowRefusesAppliesNothing) {
  Start();
  ChangeSettings();
  EXPECT_EQ(Answered(cmSaveOptions), "");
  // Values other than the saved ones, so a retrieve that applied anything would show.
  platform::DoubleDelay = 3;
  app->PaletteData()[0] = '\x07';
  auto* stubborn = Desktop->Insert(std::make_unique<TStubbornWindow>());
  // Inserted last and so in front: a retrieve that closed windows one by one from the front would
  // lose it before the stubborn one refused. Both must still be in their places afterwards,
  // counted from 1.
  auto* other = Desktop->Insert(std::make_unique<TWindow>(TRect(40, 5, 70, 15), "Other", 2));
  Pump();
  // A copy, so later drawing does not change it.
  const platform::ScreenBuffer before = vt.Screen();
  const int presents = vt.PresentCount();
  EXPECT_EQ(Answered(cmRetrieveOptions), "");
  EXPECT_EQ(platform::DoubleDelay, 3);
  EXPECT_EQ(app->PaletteData()[0], '\x07');
  EXPECT_EQ(Desktop->IndexOf(other), 1);
  EXPECT_EQ(Desktop->IndexOf(stubborn), 2);
  // Only the last line changes, for the reading message; a redraw would write the backdrop.
  for (int i = presents; i < vt.PresentCount(); ++i) {
    EXPECT_EQ(vt.PresentedBytes()[i].find("▒"), std::string::npos) << vt.PresentedBytes()[i];
  }
  // With the reading message gone again, every cell must be as it was before the command.
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_TRUE(vt.Screen().At(x, y) == before.At(x, y));
  }
}

TEST_F(DesktopFile, FortyThreeLinesApplyOnlyWhereTheTerminalHasTheRows) {
  // The file always asks for 43/50 lines. On 50 rows the screen goes from 25 to 50 and the menu
  // item follows; on 30 rows the request cannot be met, so the height stays 30 and the item keeps
  // its 25-line text and help context.
  const struct {
    int rows;
    int low;  // the screen's rows in 25-line mode
    int height;
    const char* param;
    uint16_t helpCtx;
  } cases[] = {{50, 25, 50, "43/50", 10214}, {30, 30, 30, "   25", 10215}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    Start(80, 50);
    ASSERT_EQ(app->ScreenHeight, 50);
    WriteFile(name, Saved());
    // The old application goes before the next Start, which changes the terminal's size.
    app.reset();
    Start(80, c.rows);
    // Only the 50-row terminal starts in the small font; it is switched back so that the retrieve
    // has something to change.
    if (app->ScreenMode & smFont8x8) app->ToggleLines(true);
    ASSERT_EQ(app->ScreenHeight, c.low);
    EXPECT_EQ(Answered(cmRetrieveOptions), "");
    EXPECT_EQ(app->ScreenHeight, c.height);
    TMenuItem* item = static_cast<TMenuBar*>(MenuBar)->Menu->Items->SubMenu->Items.get();
    ASSERT_EQ(item->Command, cmLines);
    EXPECT_EQ(item->Param, c.param);
    EXPECT_EQ(item->HelpCtx, c.helpCtx);
    app.reset();
  }
}

TEST_F(DesktopFile, TheFileIsReadWhileTheApplicationIsBuilt) {
  Start();
  ChangeSettings();
  WriteFile(name, Saved());
  // Destroyed before the globals are set back, so that the values found after the second Start
  // come from the file.
  app.reset();
  platform::DoubleDelay = 8;
  platform::MouseReverse = false;
  ClearHistory();
  Start();
  EXPECT_EQ(platform::DoubleDelay, 13);
  EXPECT_TRUE(platform::MouseReverse);
  EXPECT_FALSE(app->HideMouseOnKey);
  EXPECT_EQ(HistoryStr(110, 0), "/tmp");

  // A damaged file at start: the message comes while the application is built, which goes on.
  const std::string bytes = Saved();
  app.reset();
  platform::DoubleDelay = 8;
  WriteFile(name, bytes.substr(0, bytes.size() - 3));  // the lines and the end mark missing
  // Has to come before Start: the box is shown inside the application's constructor, which returns
  // only when the box is answered.
  AnswerOnSecondFrame();
  Start();
  EXPECT_EQ(platform::DoubleDelay, 13) << "what came before the damage applies";
  ASSERT_NE(Desktop, nullptr);
  std::string written;
  // The box has gone from the screen when Start returns, so the message is looked for in the
  // frames presented.
  for (const std::string& frame : vt.PresentedBytes()) written += frame;
  EXPECT_NE(written.find("Error reading desktop file !"), std::string::npos);
}

TEST_F(DesktopFile, ADamagedFileKeepsWhatWasReadBeforeTheDamage) {
  Start();
  ChangeSettings();
  TWindow* kept = Desktop->Insert(std::make_unique<TWindow>(TRect(1, 1, 30, 10), "Kept", 1));
  const std::string full = Saved();
  // The window is already in the saved bytes; it leaves the desktop so that only a retrieve can
  // bring it back.
  Destroy(kept);
  const std::string palette(app->GetPalette());
  // Taken while the history is still the saved one, as the loop below clears it. With the settings
  // above the ends are at 25, 153, 156 and 158.
  const size_t historyEnd = 4 + HistorySize();
  const size_t paletteEnd = historyEnd + 128;
  // The delay's two bytes and the mouse reverse byte are applied together, so there is one end for
  // all three.
  const size_t mouseEnd = paletteEnd + 3;
  const size_t settingsEnd = mouseEnd + 2;
  // Cut at and around every field boundary and after every byte of the window: the fields
  // wholly inside the cut apply, the rest keep their values.
  std::vector<size_t> cuts{0, 1, 2, 3, 4, 5, historyEnd - 1, historyEnd, historyEnd + 1,
                           paletteEnd - 1, paletteEnd, paletteEnd + 1, paletteEnd + 2, mouseEnd,
                           mouseEnd + 1};
  for (size_t cut = settingsEnd; cut < full.size(); ++cut) cuts.push_back(cut);
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    ClearHistory();
    app->PaletteData() = std::string(DefaultAppPalette(apColor));
    platform::DoubleDelay = 8;
    platform::MouseReverse = false;
    app->SetHideMouseOnKey(true);
    WriteFile(name, full.substr(0, cut));
    EXPECT_EQ(Answered(cmRetrieveOptions), "Error reading desktop file !");
    // The history comes in whole or not at all: at 24 bytes both entries are missing, at 25 both
    // are there.
    EXPECT_EQ(HistoryCount(10), cut >= historyEnd ? 2 : 0);
    EXPECT_EQ(std::string(app->GetPalette()) == palette, cut >= paletteEnd);
    // At 155 bytes the delay is complete but the mouse reverse byte is missing, and neither is
    // applied.
    EXPECT_EQ(platform::DoubleDelay, cut >= mouseEnd ? 13 : 8);
    EXPECT_EQ(platform::MouseReverse, cut >= mouseEnd);
    // The stored value is off. With 156 bytes its own byte is still missing and the option stays
    // on; from 157 bytes it goes off.
    EXPECT_EQ(app->HideMouseOnKey, cut <= mouseEnd);
    // The window is in once its stored form is, though the end mark is missing.
    EXPECT_EQ(Desktop->Subviews().size(), cut >= full.size() - 2 ? 2u : 1u);
  }
}

TEST_F(DesktopFile, ForeignContentGivesTheMessageOrIsSkippedAsDecided) {
  Start();
  const std::string settings = Saved().substr(0, SettingsSize());
  const size_t historyEnd = 4 + HistorySize();
  // The delay of 14 is in neither the defaults nor the settings, so finding it afterwards proves
  // that reading got past the palette.
  const std::string afterPalette = U16(14) + std::string("\x01\x00\x00", 3);
  const std::string beforeWindows = settings.substr(0, historyEnd + 128) + afterPalette;
  // The last column tells how far reading came: 14 when the fields after the palette were applied,
  // 8 when it stopped before them. A palette of 5 bytes must be skipped by its own length, or the
  // delay after it would be read from the wrong place.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
    uint16_t doubleDelay;
  } cases[] = {
      {"a palette of another length is skipped",
       settings.substr(0, historyEnd) + "\x05\x11\x22\x33\x44\x55" + afterPalette + U16(0), "", 14},
      {"an empty palette", settings.substr(0, historyEnd) + '\0' + afterPalette + U16(0), "", 14},
      {"a history far longer than the file", U16(0xFFFF) + U16(0xFFFF) + "abc",
       "Error reading desktop file !", 8},
      {"an unregistered window type", beforeWindows + U16(9999),
       "Error reading desktop file !", 14},
      {"a stored object that is no view",
       beforeWindows + StringList(),
       "Error reading desktop file !", 14},
      {"a window wider than any line a view draws",
       beforeWindows + Stored(TWindow(TRect(0, 0, 2000, 5), "W", 1)),
       "Error reading desktop file !", 14},
      {"an empty file", "", "Error reading desktop file !", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->PaletteData() = std::string(DefaultAppPalette(apColor));
    platform::DoubleDelay = 8;
    WriteFile(name, c.bytes);
    EXPECT_EQ(Answered(cmRetrieveOptions), c.message);
    // Holds in every case: a palette of another length leaves the old one, and the stored one is
    // the default too.
    EXPECT_EQ(std::string(app->GetPalette()), DefaultAppPalette(apColor));
    EXPECT_EQ(platform::DoubleDelay, c.doubleDelay);
    EXPECT_EQ(Desktop->Subviews().size(), 1u);
  }
  // Garbage of every kind: a message or not, never a crash, and the program goes on.
  std::mt19937 random(3);
  // The generator has a fixed seed, so each run tries the same 200 files, of 0 to 599 bytes.
  for (int i = 0; i < 200; ++i) {
    std::string bytes(random() % 600, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    WriteFile(name, bytes);
    Answered(cmRetrieveOptions);
  }
  // A window inserted after all this must still be drawn.
  Desktop->Insert(std::make_unique<TWindow>(TRect(1, 1, 30, 10), "Still", 1));
  Pump();
  EXPECT_TRUE(vt.Find("Still"));
}

TEST_F(DesktopFile, ADirectoryIsNoFileAndAPipeCannotBeOpened) {
  Start();
  std::filesystem::create_directory(name);
  // A directory under the file's name is treated like a missing file, with no message.
  EXPECT_EQ(Answered(cmRetrieveOptions), "");
  std::filesystem::remove(name);
  // A pipe is there and is no directory, so it does not count as missing and the message is due.
  ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
  EXPECT_EQ(Answered(cmRetrieveOptions), "Could not open desktop file");
}

TEST_F(DesktopFile, AFailedSaveKeepsThePreviousFileByteForByte) {
  Start();
  ChangeSettings();
  EXPECT_EQ(Answered(cmSaveOptions), "");
  const std::string previous = ReadFile(name);
  // Changes what a save would write, so a save that went through by mistake would show in the
  // comparison, and makes the content longer than the 100-byte limit used below.
  HistoryAdd(10, std::string(200, 'x'));
  auto entries = [this] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(e.path().filename().string());
    }
    return names;
  };
  // Comparing the whole listing with this one name also catches a temporary file left behind.
  const std::vector<std::string> only{name};

  // A read-only desktop file is never replaced.
  std::filesystem::permissions(name, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(Answered(cmSaveOptions), kCannotCreate);
  // Looks in boxScreen because Answered has already moved the real screen on.
  EXPECT_NE(boxScreen.find(name + " !"), std::string::npos) << "the message names the file";
  EXPECT_EQ(ReadFile(name), previous);
  std::filesystem::permissions(name, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);

  // A read-only current directory.
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // EXPECT goes on after a failure, so the directory gets its write bit back in any case.
  EXPECT_EQ(Answered(cmSaveOptions), kCannotCreate);
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadFile(name), previous);
  EXPECT_EQ(entries(), only);

  // A full disk: no file may grow beyond a few bytes.
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // A write beyond the limit raises this signal, which ends the process by default; when it is
  // ignored, the write fails with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  tiny.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  // The limit holds for every file the process writes, so the result is kept and judged only after
  // the limit is lifted.
  const std::string shown = Answered(cmSaveOptions);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(shown, kCannotCreate);
  EXPECT_EQ(ReadFile(name), previous);
  EXPECT_EQ(entries(), only) << "the partial new file is gone";

  // A directory of that name counts as no file, and cannot be replaced.
  std::filesystem::remove(name);
  std::filesystem::create_directory(name);
  EXPECT_EQ(Answered(cmSaveOptions), kCannotCreate);
  EXPECT_TRUE(std::filesystem::is_directory(name));
  EXPECT_EQ(entries(), only);

  // And the next save that can succeed does.
  std::filesystem::remove(name);
  EXPECT_EQ(Answered(cmSaveOptions), "");
  // The new file also holds the long history entry that the failed saves could not store.
  EXPECT_EQ(ReadFile(name), Saved());
}

}  // namespace
