// TShellApp: the application frame of the program: the framework's application with the menu bar
// and the status line read from the user-interface resources (UiResFile), a command table, the
// mouse filter, the idle broadcast, the heap view and the status message.
//
// The menu bar takes the first line of the screen, the status line the last, whatever bounds they
// were stored with; the status line is given the Hints list. A missing resource leaves its part
// out.
//
// Construction: the framework's parts (desktop, status line, menu bar), the Lines item and
// cmLines for the screen in force, the hidden heap view on the nine cells at the right end of
// the status line (one column short of the edge), the screen saver (Saver) on the top-right cell,
// then cmRetrieveOptions sent to the application itself, so a desktop file is read before the
// constructor returns.
//
// Command table: a command event goes to the handler entered under its number, a key event to
// the one under kKeyEntry (255); with no entry UnhandledCommand receives it. A command handler has
// finished the command when it returns (the dispatch clears the event); a key handler clears the
// keys it takes. Either way the framework's application handling follows. Derived applications
// add entries with SetHandler.
//
// Mouse filter (while HideMouseOnKey): a key hides the mouse cursor (MouseShown false), the next
// mouse event shows it again. The pointer is the terminal's, which never hides it: the user sees
// where a click lands, so every click acts, the first one after a key included; MouseShown is
// the state only. Then the screen saver sees the event.
//
// Idle pass: the framework's, then the broadcast cmIdleUpdate to the application, then cmTile and
// cmCascade enabled exactly while a view of the desktop is tileable. One follows every event, and
// between events only the screen saver asks for one (IdleDue): the heap view's figure can only
// change through the work of an event, so the pass after it keeps the figure right.
//
// Screen lines: the Lines item of the menu names the mode in force ("   25" with the hint of the
// switch to 43/50 lines, 10215; "43/50" with 10214), and cmLines is enabled exactly while the
// terminal has at least 43 rows; both follow every change of the screen size.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app/application.h"

struct TMenuItem;

class TShellApp : public TApplication {
 public:
  using THandler = std::function<void(TEvent&)>;
  // The command table entry that receives key events.
  static constexpr uint16_t kKeyEntry = 255;

  TShellApp();

  std::unique_ptr<TView> InitMenuBar(const TRect& extent) override;
  std::unique_ptr<TView> InitStatusLine(const TRect& extent) override;
  void InitScreen() override;

  void GetEvent(TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  void Idle() override;
  // The screen saver's due tick (TScreenSaver::DueTick); none without a saver.
  std::optional<uint32_t> IdleDue() override;

  // Receives every command and key event that has no entry in the table; nothing here.
  virtual void UnhandledCommand(TEvent& event);
  // Sends cmClose to every view of the desktop, front-most first (windows close as their
  // validation allows), then empties every history list.
  virtual void ClearDesktop();
  // Switches between 25 and 43/50 lines; redraws the whole application when redraw is set.
  virtual void ToggleLines(bool redraw);

  // Enters handler under command (kKeyEntry: key events), replacing what was there.
  void SetHandler(uint16_t command, THandler handler);

  // Sets the option; switching it off while the mouse cursor is hidden shows the cursor.
  void SetHideMouseOnKey(bool value);
  // Covers the status line with format, formatted with param as its one argument, until
  // HideStatusMessage; the message reaches the screen at once, as the work it announces runs
  // before the event loop presents again.
  void ShowStatusMessage(std::string_view format, std::string_view param);
  void HideStatusMessage();

  // "Type exit to return to Varnex." (the program's title).
  std::string DosShellGreeting() override;

  TView* StatusMessage = nullptr;
  bool MouseShown = true;
  bool HideMouseOnKey = true;
  // The screen saver, owned by the application group; nullptr until one is inserted.
  TView* Saver = nullptr;

 private:
  // The handlers of the shell's own commands.
  void InitCommandTable();
  // Shows or hides the heap view and rewrites the Heap view item to match.
  void ToggleHeapView();
  // The menu item with command in the menu bar's tree, nullptr when there is none (FindMenuItem).
  TMenuItem* MenuItem(uint16_t command, bool disabledToo = false);
  // The Lines item and cmLines after a change of the screen size.
  void ShowScreenLines();

  std::map<uint16_t, THandler> commandTable_;
};
