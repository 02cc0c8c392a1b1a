// TDemoApp: the menu tree, the status definitions with their hints, and the list windows.
#include "tests/demo/demo_app.h"

#include <memory>
#include <string>

#include "framework/app/desktop.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/list_box.h"
#include "framework/menus/menu_bar.h"
#include "framework/menus/status_line.h"
#include "framework/views/keys.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/window.h"

namespace {

// Builds the demo's views in code and serves its two own commands. The help contexts below tie the
// parts together: the menu items made in InitMenuBar carry them, and TDemoStatusLine::Hint turns
// them into the text for the status line. HandleEvent lets TApplication act first and then takes
// cmNewWindow and cmCrash; the first, like the constructor, gets its windows from NewListWindow
// and puts them on Desktop. windowsMade_ numbers the titles and staggers the positions.
enum : uint16_t {
  hcFile = 1000,
  hcNewWindow,
  hcCrash,
  hcExit,
  hcWindowMenu = 1100,
  hcResize,
  hcTile,
  hcCascade,
  hcNext,
  hcClose,
};

class TDemoStatusLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;

  std::string Hint(uint16_t helpCtx) override {
    switch (helpCtx) {
      case hcFile: return "Windows and leaving the demo";
      case hcNewWindow: return "Open one more window with a list";
      case hcCrash: return "Write through a null pointer";
      case hcExit: return "Leave the demo";
      case hcWindowMenu: return "Arrange and switch the windows";
      case hcResize: return "Move or resize the active window with the arrow keys";
      case hcTile: return "Place the windows side by side";
      case hcCascade: return "Stack the windows from the top left";
      case hcNext: return "Make the next window active";
      case hcClose: return "Close the active window";
      default: return {};
    }
  }
};

// The line after the hot letter items of the File menu: Crash only when asked for.
std::unique_ptr<TMenuItem> FileTail(bool crashItem) {
  // The list is built from its end, as each item is handed the one that follows it: Exit first,
  // then Crash before it, then the line.
  auto exit = NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcExit);
  if (crashItem) exit = NewItem("~C~rash", "", kbNoKey, cmCrash, hcCrash, std::move(exit));
  return NewLine(std::move(exit));
}

// Writes through a pointer the compiler cannot know to be null; the sanitizers are kept out of
// the way so that the process really gets the fault.
[[gnu::no_sanitize("address", "undefined")]] void Crash() {
  static int* volatile target = nullptr;
  *target = 1;
}

}  // namespace

TDemoApp::TDemoApp(bool crashItem) : crashItem_(crashItem) {
  // crashItem_ must be set by now, since InitMenuBar reads it. Called from this constructor,
  // virtual calls reach the overrides of TDemoApp; from a base constructor they would not.
  InitViews();
  if (Desktop != nullptr) {
    Desktop->Insert(NewListWindow(TRect(2, 1, 42, 15), "Alpha", 1, 60));
    Desktop->Insert(NewListWindow(TRect(30, 6, 72, 21), "Beta", 2, 60));
  }
  // Alpha and Beta count, so the first window from the menu is "Window 3".
  windowsMade_ = 2;
}

std::unique_ptr<TView> TDemoApp::InitMenuBar(const TRect& extent) {
  TRect r = extent;
  r.b.y = r.a.y + 1;
  auto menu = NewMenu(NewSubMenu(
      "~F~ile", hcFile,
      NewMenu(NewItem("~N~ew window", "", kbNoKey, cmNewWindow, hcNewWindow, FileTail(crashItem_))),
      NewSubMenu(
          "~W~indow", hcWindowMenu,
          NewMenu(NewItem(
              "~S~ize/Move", "Ctrl-F5", kbCtrlF5, cmResize, hcResize,
              NewItem("~T~ile", "", kbNoKey, cmTile, hcTile,
                      NewItem("C~a~scade", "", kbNoKey, cmCascade, hcCascade,
                              NewItem("~N~ext", "F6", kbF6, cmNext, hcNext,
                                      NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose,
                                              hcClose)))))))));
  return std::make_unique<TMenuBar>(r, std::move(menu));
}

std::unique_ptr<TView> TDemoApp::InitStatusLine(const TRect& extent) {
  TRect r = extent;
  r.a.y = r.b.y - 1;
  // The moving text: arrows Move, Shift-arrows Resize, Enter Done, Esc Cancel.
  std::string moving = "~\x18\x19\x1A\x1B~ Move ~Shift-\x18\x19\x1A\x1B~ Resize ~\x11\xD9~ Done ~Esc~ Cancel";
  // Three ranges of help contexts: 0 alone, hcDragging alone, and 2 to 0xFFFF, which covers the
  // menu contexts above. Entries with an empty text only bind their key.
  auto defs = NewStatusDef(
      0, 0,
      NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                   NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                NewStatusKey("~Alt-F3~ Close", kbAltF3, cmClose,
                                             NewStatusKey("", kbCtrlF5, cmResize,
                                                          NewStatusKey("", kbF6, cmNext))))),
      NewStatusDef(hcDragging, hcDragging, NewStatusKey(moving, kbNoKey, 0),
                   NewStatusDef(2, 0xFFFF,
                                NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                             NewStatusKey("", kbCtrlF5, cmResize)))));
  return std::make_unique<TDemoStatusLine>(r, std::move(defs));
}

void TDemoApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  // An event that TApplication has handled and cleared is no longer evCommand and stops here.
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNewWindow: {
      ++windowsMade_;
      std::string title = "Window " + std::to_string(windowsMade_);
      // Runs from 0 to 7, so positions repeat after eight windows; the third window gets offset 3
      // and the corner (7, 5).
      int offset = windowsMade_ % 8;
      if (Desktop != nullptr) {
        Desktop->Insert(NewListWindow(TRect(4 + offset, 2 + offset, 44 + offset, 14 + offset),
                                      title.c_str(), 0, 30));
      }
      break;
    }
    case cmCrash:
      Crash();
      break;
    default:
      // Other commands stay uncleared, as only the two cases above reach ClearEvent.
      return;
  }
  ClearEvent(event);
}

std::unique_ptr<TWindow> TDemoApp::NewListWindow(const TRect& bounds, const char* title,
                                                 int16_t number, int count) {
  // A dialog, not a plain window: the list's colours are those of the dialog palettes.
  auto window = std::make_unique<TDialog>(bounds, title);
  window->Number = number;
  // Number 0, used for the windows made later, gives blue as even numbers do.
  window->Palette = number % 2 == 1 ? dpCyanDialog : dpBlueDialog;
  window->Flags |= wfGrow | wfZoom;
  window->Options |= ofTileable;
  TRect extent = window->GetExtent();
  auto newBar = std::make_unique<TScrollBar>(TRect(extent.b.x - 1, 1, extent.b.x, extent.b.y - 1));
  // Both x edges follow the right side of the window, so the bar keeps its width; in y only the
  // lower edge moves.
  newBar->GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  // The window owns the bar from here; the plain pointer is for the list, which is built next.
  auto* bar = window->Insert(std::move(newBar));
  auto list = std::make_unique<TListBox>(TRect(1, 1, extent.b.x - 1, extent.b.y - 1), 1, bar);
  list->GrowMode = gfGrowHiX | gfGrowHiY;
  auto lines = std::make_unique<TCollectionOf<std::string>>(static_cast<int16_t>(count), 10);
  for (int i = 1; i <= count; ++i) {
    std::string n = std::to_string(i);
    // Pads to two digits: 7 gives 07 and 12 stays 12. The min keeps the unsigned subtraction from
    // wrapping at 100 and above.
    lines->Insert(std::make_unique<std::string>(std::string(title) + " line " +
                                                std::string(2 - std::min<size_t>(2, n.size()), '0') + n));
  }
  list->NewList(std::move(lines));
  window->Insert(std::move(list));
  return window;
}
