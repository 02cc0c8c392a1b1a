// The application frame: construction, the command table, the mouse filter, the idle pass, the
// screen lines and the heap view toggles, the status message.
#include "shell/shell_app.h"

#include <typeinfo>

#include "framework/app/desktop.h"
#include "framework/dialogs/history_store.h"
#include "framework/menus/menu_bar.h"
#include "framework/objects/format_str.h"
#include "shell/about_dialog.h"
#include "shell/change_dir_dialog.h"
#include "shell/color_command.h"
#include "shell/desktop_file.h"
#include "shell/heap_view.h"
#include "shell/history_dialog.h"
#include "shell/hint_status_line.h"
#include "shell/mouse_dialog.h"
#include "shell/program_info.h"
#include "shell/resource_access.h"
#include "shell/screen_saver.h"
#include "shell/shell_commands.h"
#include "shell/shell_help_ctx.h"
#include "shell/status_message.h"
#include "shell/window_list_dialog.h"

// The order of the steps matters. The views come first, because ShowScreenLines looks up an item
// in the menu bar. The command table must be filled before the closing cmRetrieveOptions, which is
// carried out through it, and by then the heap view and the saver exist too.
TShellApp::TShellApp() {
  InitViews();
  InitCommandTable();
  ShowScreenLines();
  const TRect ext = GetExtent();
  auto heapView =
      std::make_unique<THeapView>(TRect(ext.b.x - 10, ext.b.y - 1, ext.b.x - 1, ext.b.y));
  // Starts hidden; ToggleHeapView finds it later by its class and shows it. On an 80 x 25 screen
  // it takes columns 70 to 78 of the bottom row.
  heapView->Hide();
  Insert(std::move(heapView));
  if (Desktop != nullptr) {
    // Inserted last, so that it lies in front of the other views. Without a desktop there is no
    // saver and Saver stays null.
    Saver = Insert(std::make_unique<TScreenSaver>(Desktop->GetExtent(), 300));
  }
  Message(this, evCommand, cmRetrieveOptions, nullptr);
}

// One line per command the shell carries out.
void TShellApp::InitCommandTable() {
  SetHandler(cmAbout, [this](TEvent&) { ShowAboutBox(*this); });
  SetHandler(cmColors, [this](TEvent&) { ShowColorDialog(*this); });
  SetHandler(cmWindowList, [this](TEvent&) { ShowWindowList(*this); });
  SetHandler(cmMouse, [this](TEvent&) { ShowMouseOptions(*this); });
  SetHandler(cmHistory, [this](TEvent&) { ShowReleaseHistory(*this); });
  SetHandler(cmChangeDir, [this](TEvent&) { ShowChangeDir(*this); });
  SetHandler(cmDosShell, [this](TEvent&) { DosShell(); });
  SetHandler(cmLines, [this](TEvent&) { ToggleLines(true); });
  SetHandler(cmClearDesktop, [this](TEvent&) { ClearDesktop(); });
  SetHandler(cmHeapView, [this](TEvent&) { ToggleHeapView(); });
  SetHandler(cmSaveOptions, [this](TEvent&) { SaveOptions(*this, DesktopFileName(ProgramPath)); });
  SetHandler(cmRetrieveOptions,
             [this](TEvent&) { RetrieveOptions(*this, DesktopFileName(ProgramPath)); });
}

void TShellApp::SetHandler(uint16_t command, THandler handler) {
  // A second call for the same command replaces the handler set before.
  commandTable_[command] = std::move(handler);
}

std::unique_ptr<TView> TShellApp::InitMenuBar(const TRect& extent) {
  if (!UiResFile) return nullptr;
  std::unique_ptr<TMenuBar> bar = TakeAs<TMenuBar>(UiResFile->Get("MenuBar"));
  if (!bar) return nullptr;
  TRect r = extent;
  // The stored bounds are not kept: the bar gets the top row at the present width.
  r.b.y = r.a.y + 1;
  bar->SetBounds(r);
  return bar;
}

std::unique_ptr<TView> TShellApp::InitStatusLine(const TRect& extent) {
  if (!UiResFile) return nullptr;
  std::unique_ptr<THintStatusLine> line = TakeAs<THintStatusLine>(UiResFile->Get("StatusLine"));
  if (!line) return nullptr;
  TRect r = extent;
  // The bottom row, whatever position the line was stored with.
  r.a.y = r.b.y - 1;
  line->SetBounds(r);
  line->Hints = TakeAs<TStringList>(UiResFile->Get("Hints"));
  return line;
}

void TShellApp::InitScreen() {
  TApplication::InitScreen();
  ShowScreenLines();
}

void TShellApp::ShowScreenLines() {
  // The item follows the mode whether or not the terminal lets the user switch it now.
  if (TMenuItem* item = MenuItem(cmLines, true)) {
    const bool tall = (ScreenMode & smFont8x8) != 0;
    // Both texts are five characters wide, so the item keeps its width when the mode changes.
    item->Param = tall ? "43/50" : "   25";
    item->HelpCtx = tall ? hcLinesTall : hcLines25;
  }
  // The command is enabled only where the screen can show the taller mode.
  SetCmdState(TCommandSet{cmLines}, HiResScreen);
}

void TShellApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  if (HideMouseOnKey) {
    if (event.what & evMouse) {
      MouseShown = true;
    } else if (event.what & evKeyDown) {
      MouseShown = false;
    }
  }
  // The saver gets empty events too, which drive its count and its animation. It comes after the
  // pointer filter and leaves the event as it is.
  if (Saver != nullptr) Saver->GetEvent(event);
}

void TShellApp::HandleEvent(TEvent& event) {
  // Key handlers share the table under kKeyEntry. A command with that number is kept out here, so
  // it cannot run the key handler.
  const bool isCommand = event.what == evCommand && event.message.command != kKeyEntry;
  if (isCommand || event.what == evKeyDown) {
    auto entry = commandTable_.find(isCommand ? event.message.command : kKeyEntry);
    if (entry == commandTable_.end()) {
      UnhandledCommand(event);
    } else {
      entry->second(event);
      // A command that was carried out is used up. A key is left as its handler leaves it, and the
      // base class still sees it.
      if (isCommand) ClearEvent(event);
    }
  }
  TApplication::HandleEvent(event);
}

void TShellApp::UnhandledCommand(TEvent&) {}

void TShellApp::Idle() {
  TApplication::Idle();
  Message(this, evBroadcast, cmIdleUpdate, nullptr);
  // Tile and Cascade follow the desktop's contents on each idle pass, so code that opens or closes
  // windows need not update them.
  const bool tileable =
      Desktop != nullptr &&
      Desktop->FirstThat([](TView* v) { return (v->Options & ofTileable) != 0; }) != nullptr;
  SetCmdState(TCommandSet{cmTile, cmCascade}, tileable);
}

std::optional<uint32_t> TShellApp::IdleDue() {
  const auto* saver = dynamic_cast<const TScreenSaver*>(Saver);
  // Without a saver there is no tick to wake for.
  return saver != nullptr ? saver->DueTick() : std::nullopt;
}

void TShellApp::ClearDesktop() {
  if (Desktop != nullptr) {
    // Each view receives a close command instead of being deleted, so it goes through its own
    // handling of cmClose. The history is cleared in either case.
    Desktop->ForEach([](TView* v) { Message(v, evCommand, cmClose, nullptr); });
  }
  ClearHistory();
}

void TShellApp::ToggleLines(bool redraw) {
  // Flips only the font bit; the other bits of the mode stay.
  SetScreenMode(ScreenMode ^ smFont8x8);
  if (redraw) Redraw();
}

void TShellApp::SetHideMouseOnKey(bool value) {
  // Once the option is off, GetEvent no longer touches MouseShown, so a pointer hidden by the last
  // key would stay hidden.
  if (!value) MouseShown = true;
  HideMouseOnKey = value;
}

void TShellApp::ShowStatusMessage(std::string_view format, std::string_view param) {
  // There is at most one message view; a new message replaces the one shown.
  HideStatusMessage();
  const TRect bounds = StatusLine != nullptr ? StatusLine->GetBounds()
                                             : TRect(0, Size.y - 1, Size.x, Size.y);
  StatusMessage =
      Insert(std::make_unique<TStatusMessage>(bounds, FormatStr(format, {TFormatArg(param)})));
  // Puts the message on the screen before returning, without waiting for the next pass of the
  // event loop.
  Present();
}

void TShellApp::HideStatusMessage() {
  if (StatusMessage == nullptr) return;
  // Takes the view back from the shell, which owned it as a subview. It is detached by Delete and
  // then destroyed at the end of the function.
  std::unique_ptr<TView> message(StatusMessage);
  StatusMessage = nullptr;
  Delete(message.get());
}

std::string TShellApp::DosShellGreeting() {
  return "Type exit to return to " + std::string(ProgramTitle) + ".";
}

TMenuItem* TShellApp::MenuItem(uint16_t command, bool disabledToo) {
  auto* bar = dynamic_cast<TMenuBar*>(MenuBar);
  // Null when there is no menu bar or it is of another class, so callers must check the result.
  return bar != nullptr ? FindMenuItem(bar->Menu, command, disabledToo) : nullptr;
}

void TShellApp::ToggleHeapView() {
  TMenuItem* item = MenuItem(cmHeapView);
  // Without the menu item nothing is toggled, so the view and the text in the menu cannot
  // disagree.
  if (item == nullptr) return;
  TView* heapView =
      FirstThat([](TView* v) { return typeid(*v) == typeid(THeapView); });
  if (heapView == nullptr) return;
  // The view's own visible flag decides the direction; no separate state is kept. The help context
  // names the action that the next choice will carry out.
  if (heapView->GetState(sfVisible)) {
    heapView->Hide();
    item->Param = "Off";
    item->HelpCtx = hcHeapViewShow;
  } else {
    heapView->Show();
    item->Param = " On";
    item->HelpCtx = hcHeapViewHide;
  }
}
