// vxdialogs: a demo of the framework's dialogs on the real terminal. The File menu opens a
// dialog with an input line (with a history list), check boxes, radio buttons, a list box and
// buttons, and the change-directory dialog; the Options menu opens the colour dialog on the
// application palette and a message box. A "Results" window shows what each of them returned:
// the dialog's data record, the process's directory, the message box's button.
//
// Every control of the demo dialog has a help context of its own, and the status line shows its
// hint, so which control has the focus can be read off the screen.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/program.h"
#include "framework/app/application.h"
#include "framework/app/desktop.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_box.h"
#include "framework/dialogs/message_box.h"
#include "framework/dialogs/radio_buttons.h"
#include "framework/dialogs/register_dialogs.h"
#include "framework/dialogs/static_text.h"
#include "framework/menus/menu_bar.h"
#include "framework/menus/status_line.h"
#include "framework/objects/string_collection.h"
#include "framework/views/keys.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/window.h"
#include "platform/tty_terminal.h"

namespace {

// Runs a menu-driven application whose commands each open one modal dialog and report its outcome
// as a line in a results window. Menu items post commands, HandleEvent sends each to its Run
// method, and that method runs the dialog and calls Show. The demo dialog's values travel as raw
// bytes: DemoRecord packs them before the dialog opens and unpacks them only if it was not
// cancelled, so accepted values reappear on the next opening. The palette is edited the same way,
// on a copy that replaces the application's own afterwards.
enum : uint16_t { cmDemoDialog = 100, cmDemoMessage = 102, cmColors = 109 };

// Unnumbered entries continue from the one before, so hcExit is 1003. The values from 2000 on are
// spaced so that a cluster can add its item number to its base without running into the next
// control.
enum : uint16_t {
  hcFile = 1000,
  hcDemoDialog,
  hcChangeDir,
  hcExit,
  hcOptions = 1100,
  hcColors,
  hcMessage,
  hcName = 2000,
  hcStyle = 2010,  // + the selected item
  hcAlign = 2020,  // + the selected item
  hcFruit = 2030,
  hcOK = 2040,
  hcCancel = 2041,
};

constexpr int kNameLength = 40;
constexpr uint16_t kNameHistory = 1;
constexpr uint16_t kDirHistory = 110;

// Supplies hint text for whichever help context is current. The clusters report base plus item, so
// 2011 is hcStyle + 1 and gives the italic hint. A context without a case gives an empty hint.
class TDemoStatusLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;

  std::string Hint(uint16_t helpCtx) override {
    switch (helpCtx) {
      case hcDemoDialog: return "A dialog with one control of each kind";
      case hcChangeDir: return "Choose a new current directory";
      case hcExit: return "Leave the demo";
      case hcColors: return "Change the colours of the screen";
      case hcMessage: return "Ask a question in a message box";
      case hcName: return "Hint: type a name";
      case hcStyle: return "Hint: bold style";
      case hcStyle + 1: return "Hint: italic style";
      case hcStyle + 2: return "Hint: underlined style";
      case hcAlign: return "Hint: align left";
      case hcAlign + 1: return "Hint: centre";
      case hcAlign + 2: return "Hint: align right";
      case hcFruit: return "Hint: pick a fruit";
      case hcOK: return "Hint: accept the dialog";
      case hcCancel: return "Hint: close without changes";
      default: return {};
    }
  }
};

// The data record of the demo dialog, its controls' data in insertion order: the name (length
// byte and kNameLength bytes), the style and alignment (2 bytes each), the fruit list record.
struct DemoRecord {
  std::string name;
  uint16_t style = 0;
  uint16_t align = 0;
  TListBoxRec fruit;

  // The offsets follow from the field sizes: style at 41, alignment at 43, the list record at 45.
  // They must change together with the order in which RunDemoDialog inserts its controls.
  static constexpr size_t kStyleAt = kNameLength + 1;
  static constexpr size_t kAlignAt = kStyleAt + 2;
  static constexpr size_t kFruitAt = kAlignAt + 2;
  static constexpr size_t kSize = kFruitAt + sizeof(TListBoxRec);

  // Packs the fields into kSize bytes. The name must be no longer than kNameLength, since its
  // length is not checked here and the style follows directly after its 40 bytes. Unused name
  // bytes stay zero.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> b(kSize, 0);
    b[0] = static_cast<uint8_t>(name.size());
    std::memcpy(b.data() + 1, name.data(), name.size());
    // memcpy is used because the offsets are odd, so the 2-byte fields are not aligned in the
    // buffer.
    std::memcpy(b.data() + kStyleAt, &style, 2);
    std::memcpy(b.data() + kAlignAt, &align, 2);
    std::memcpy(b.data() + kFruitAt, &fruit, sizeof fruit);
    return b;
  }
  // The reverse of Bytes. It expects at least kSize bytes, and takes only as many name characters
  // as the length byte says.
  void Take(const std::vector<uint8_t>& b) {
    name.assign(reinterpret_cast<const char*>(b.data()) + 1, b[0]);
    std::memcpy(&style, b.data() + kStyleAt, 2);
    std::memcpy(&align, b.data() + kAlignAt, 2);
    std::memcpy(&fruit, b.data() + kFruitAt, sizeof fruit);
  }
};

// The palette groups the colour dialog offers.
std::vector<TColorGroup> PaletteGroups() {
  // Each pair is the name shown and the palette entry it edits. Entries not listed, such as 35,
  // are not offered.
  return {
      {"Desktop", {{"Color", 1}}, 0},
      {"Menus",
       {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}, {"Selected", 5},
        {"Selected disabled", 6}, {"Shortcut selected", 7}},
       0},
      {"Dialogs",
       {{"Frame/background", 33}, {"Frame icon", 34}, {"Static text", 37}, {"Label normal", 38},
        {"Label selected", 39}, {"Label shortcut", 40}, {"Button normal", 41},
        {"Button default", 42}, {"Button selected", 43}, {"Cluster normal", 47},
        {"Cluster selected", 48}, {"Input normal", 50}, {"Input selected", 51},
        {"List normal", 57}, {"List focused", 58}},
       0},
  };
}

class TDialogsDemo : public TApplication {
 public:
  TDialogsDemo() {
    // Comes first because the code below inserts into Desktop. Calling it from this constructor
    // lets virtual calls reach the overrides of this class, which a call from a base constructor
    // could not.
    InitViews();
    fruits_ = std::make_unique<TStringCollection>(8, 4);
    for (const char* f : {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape",
                          "Kiwi", "Lemon", "Mango"}) {
      fruits_->Insert(std::make_unique<std::string>(f));
    }
    // The record borrows the collection; fruits_ keeps ownership and has to stay alive while the
    // record is in use.
    record_.fruit.Items = fruits_.get();
    auto newWindow = std::make_unique<TWindow>(TRect(2, 14, 78, 22), "Results", wnNoNumber);
    // Assigning wfMove alone replaces the window's other flags, so the user can move it but not
    // close it, and results_ stays valid.
    newWindow->Flags = wfMove;
    results_ = newWindow->Insert(std::make_unique<TStaticText>(TRect(2, 1, 74, 7), ""));
    Desktop->Insert(std::move(newWindow));
    // Show writes through results_, so these calls must follow the insertion above.
    Show("Dialog", "not run yet");
    Show("Directory", CurrentDirectory());
  }

  std::unique_ptr<TView> InitMenuBar(const TRect& extent) override {
    TRect r = extent;
    r.b.y = r.a.y + 1;
    auto menu = NewMenu(NewSubMenu(
        "~F~ile", hcFile,
        NewMenu(NewItem("~D~ialog...", "", kbNoKey, cmDemoDialog, hcDemoDialog,
                        NewItem("~C~hange dir...", "", kbNoKey, cmChangeDir, hcChangeDir,
                                NewLine(NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcExit))))),
        NewSubMenu("~O~ptions", hcOptions,
                   NewMenu(NewItem("~C~olors...", "", kbNoKey, cmColors, hcColors,
                                   NewItem("~M~essage box...", "", kbNoKey, cmDemoMessage,
                                           hcMessage))))));
    return std::make_unique<TMenuBar>(r, std::move(menu));
  }

  std::unique_ptr<TView> InitStatusLine(const TRect& extent) override {
    TRect r = extent;
    // Keeps only the bottom row of the extent.
    r.a.y = r.b.y - 1;
    // The range 0 to 0xFFFF covers every help context, so the same keys show everywhere and only
    // the hint varies.
    auto defs = NewStatusDef(
        0, 0xFFFF,
        NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit, NewStatusKey("~F10~ Menu", kbF10, cmMenu)));
    return std::make_unique<TDemoStatusLine>(r, std::move(defs));
  }

  void HandleEvent(TEvent& event) override {
    // The base class goes first; what is still a command afterwards is matched against the demo's
    // own.
    TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
      case cmDemoDialog: RunDemoDialog(); break;
      case cmChangeDir: RunChangeDir(); break;
      case cmColors: RunColors(); break;
      case cmDemoMessage: RunMessage(); break;
      // Unknown commands leave uncleared, so they remain available to the caller.
      default: return;
    }
    ClearEvent(event);
  }

 private:
  static std::string CurrentDirectory() {
    std::vector<char> buf(4096);
    // If getcwd fails, "?" stands in for the path. The returned string is a copy, made before buf
    // is destroyed.
    return getcwd(buf.data(), buf.size()) != nullptr ? buf.data() : "?";
  }

  // Replaces the line "<what>: ..." of the results window, or adds it.
  void Show(const std::string& what, const std::string& value) {
    std::string line = what + ": " + value;
    bool replaced = false;
    for (std::string& l : lines_) {
      // The colon is part of the match, so one title cannot match a longer one that starts with
      // it. "Dialog: cancelled" thus replaces "Dialog: not run yet" in place, and lines keep the
      // order of their first appearance.
      if (l.starts_with(what + ":")) {
        l = line;
        replaced = true;
      }
    }
    if (!replaced) lines_.push_back(line);
    std::string text;
    for (const std::string& l : lines_) text += l + "\r";
    results_->Text = text;
    results_->DrawView();
  }

  // Builds the dialog anew on each call. Name, style, alignment and fruit must be inserted in that
  // order, because the record is laid out by insertion order.
  void RunDemoDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 58, 16), "Demo dialog");
    d->Options |= ofCentered;
    auto newName = std::make_unique<TInputLine>(TRect(3, 2, 37, 3), kNameLength);
    newName->HelpCtx = hcName;
    // Insert takes ownership and returns a plain pointer, which the label and history list need to
    // find their control.
    auto* name = d->Insert(std::move(newName));
    d->Insert(std::make_unique<TLabel>(TRect(2, 1, 10, 2), "~N~ame", name));
    d->Insert(std::make_unique<THistory>(TRect(37, 2, 40, 3), name, kNameHistory));
    auto newStyle = std::make_unique<TCheckBoxes>(
        TRect(3, 5, 20, 8), std::vector<std::string>{"~B~old", "~I~talic", "~U~nderline"});
    newStyle->HelpCtx = hcStyle;
    auto* style = d->Insert(std::move(newStyle));
    d->Insert(std::make_unique<TLabel>(TRect(2, 4, 10, 5), "~S~tyle", style));
    auto newAlign = std::make_unique<TRadioButtons>(
        TRect(22, 5, 37, 8), std::vector<std::string>{"~L~eft", "C~e~ntre", "~R~ight"});
    newAlign->HelpCtx = hcAlign;
    auto* align = d->Insert(std::move(newAlign));
    d->Insert(std::make_unique<TLabel>(TRect(21, 4, 29, 5), "~A~lign", align));
    // Inserted before the list box because the list box's constructor takes a pointer to it.
    auto* bar = d->Insert(std::make_unique<TScrollBar>(TRect(54, 3, 55, 11)));
    auto newFruit = std::make_unique<TListBox>(TRect(42, 3, 54, 11), 1, bar);
    newFruit->HelpCtx = hcFruit;
    auto* fruit = d->Insert(std::move(newFruit));
    d->Insert(std::make_unique<TLabel>(TRect(41, 2, 49, 3), "~F~ruit", fruit));
    auto newOk = std::make_unique<TButton>(TRect(14, 12, 24, 14), "O~K~", cmOK, bfDefault);
    newOk->HelpCtx = hcOK;
    d->Insert(std::move(newOk));
    auto newCancel =
        std::make_unique<TButton>(TRect(28, 12, 38, 14), "Cancel", cmCancel, bfNormal);
    newCancel->HelpCtx = hcCancel;
    d->Insert(std::move(newCancel));
    // Moves the focus to the name field, the first control, so the dialog opens there.
    d->SelectNext(false);

    std::vector<uint8_t> rec = record_.Bytes();
    // Guards the raw byte exchange: if the controls and DemoRecord disagree on the size, the
    // dialog is not run. It has to be checked before d is moved away.
    if (d->DataSize() != rec.size()) {
      Show("Dialog", "data record of an unexpected size");
      return;
    }
    // rec carries the initial values in and the edited ones out. On cancel it is dropped and
    // record_ keeps the last accepted values.
    if (ExecuteDialog(std::move(d), rec) == cmCancel) {
      Show("Dialog", "cancelled");
      return;
    }
    record_.Take(rec);
    const std::string& typed = record_.name;
    // Selection is an index into fruits_; a null result is reported as "none".
    const std::string* chosen = fruits_->At(record_.fruit.Selection);
    // style is a bit mask and align an index: bold with italic gives style=3, while the right-hand
    // radio button gives align=2.
    Show("Dialog", "OK name=\"" + typed + "\" style=" + std::to_string(record_.style) +
                       " align=" + std::to_string(record_.align) +
                       " fruit=" + (chosen != nullptr ? *chosen : std::string("none")));
  }

  // The dialog's result is ignored; asking the process again gives the right directory whether or
  // not it changed.
  void RunChangeDir() {
    ExecuteDialog(std::make_unique<TChDirDialog>(cdHelpButton, kDirHistory), {});
    Show("Directory", CurrentDirectory());
  }

  void RunColors() {
    std::string& palette = PaletteData();
    // The dialog's record is a length byte followed by the palette, so the palette's size has to
    // fit in one byte.
    std::string rec(1, static_cast<char>(palette.size()));
    rec += palette;
    if (ExecuteDialog(std::make_unique<TColorDialog>("", PaletteGroups()), RecordBytes(rec)) ==
        cmCancel) {
      return;
    }
    // Skips the length byte. palette is a reference to the application's data, so this takes
    // effect at once, and Redraw repaints what is already on the screen.
    palette.assign(rec, 1, std::string::npos);
    Redraw();
  }

  void RunMessage() {
    uint16_t answer =
        MessageBox(*Desktop, "Do you like this demo?", {}, mfConfirmation | mfYesNoCancel);
    // Any answer other than Yes or No is shown as "Cancel".
    const char* name = answer == cmYes ? "Yes" : answer == cmNo ? "No" : "Cancel";
    Show("Message box", name);
  }

  std::unique_ptr<TStringCollection> fruits_;
  DemoRecord record_;
  TStaticText* results_ = nullptr;
  std::vector<std::string> lines_;
};

}  // namespace

int main() {
  std::unique_ptr<platform::TtyTerminal> terminal = platform::TtyTerminal::CreateFor("vxdialogs");
  if (!terminal) return 1;
  platform::SetActiveTerminal(terminal.get());
  RegisterDialogs();
  {
    // The inner scope destroys the application while its terminal is still the active one; only
    // then is the terminal deactivated and, at the end of main, released.
    TDialogsDemo app;
    app.Run();
  }
  platform::SetActiveTerminal(nullptr);
  return 0;
}
