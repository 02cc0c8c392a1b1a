// TProgram: the root group of the user interface, with the event loop. It covers the whole
// screen: a menu bar on the first line, the desktop in between, a status line on the last line
// (each optional, made by the virtual factories). It owns the screen buffer that everything is
// drawn into and hands it to the terminal once per pass of the event loop (and at once when a
// derived class shows something while work runs).
//
// Event loop: GetEvent returns the events put with PutEvent first, in the order they were put;
// otherwise, when no input is waiting, it runs Idle and presents the screen, so every frame
// shows the whole effect of the last event, then waits for input until the tick IdleDue names;
// when nothing came by then it returns evNothing. With nothing due it waits for input alone, so
// an idle program does not wake at all: one idle pass follows every event, no more.
// Keys, and presses on the status line, go to the status line first. A Resize from the terminal
// re-evaluates the screen mode, a Redraw redraws everything; after a Shutdown every modal view
// that runs gets cmCancel, one at a time from the top (one still on top after it is ended as
// cancelled), and then the program gets cmQuit; cmQuit ends Run.
//
// Screen modes: width = the terminal's columns. Below 43 rows there is one mode, 25 lines, and it
// uses every row; from 43 rows up (HiResScreen) 25-line mode uses the top 25 rows and 43/50-line
// mode (smFont8x8) every row. The program starts in the mode the terminal is in: 43/50 lines from
// 43 rows up, else 25. A mode set with SetScreenMode (the user's choice) stays across resizes
// while the terminal can show it; otherwise, and until a mode is set, the mode follows the
// terminal as at start.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/views/group.h"
#include "platform/screen_buffer.h"
#include "platform/terminal.h"

class TDesktop;

enum : uint16_t { smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007, smFont8x8 = 0x0100 };

class TProgram : public TGroup {
 public:
  // Builds an empty program on the active terminal (platform::ActiveTerminal) with the window
  // commands cmZoom, cmClose, cmResize, cmNext and cmPrev disabled. The most-derived application
  // class calls InitViews in its constructor, so that its own factories are used.
  TProgram();
  ~TProgram() override;

  // Takes the screen size (InitScreen), then makes and inserts the desktop, the status line and
  // the menu bar.
  void InitViews();
  // Sets ScreenWidth, ScreenHeight and HiResScreen from ScreenMode and the terminal, and the
  // palette kind from the mode (smMono: monochrome, smBW80: black and white, else colour).
  virtual void InitScreen();
  // Factories for the three parts, given the program's extent; the default desktop covers the
  // lines between the first and the last; there is no default status line or menu bar.
  virtual std::unique_ptr<TDesktop> InitDesktop(const TRect& extent);
  virtual std::unique_ptr<TView> InitStatusLine(const TRect& extent);
  virtual std::unique_ptr<TView> InitMenuBar(const TRect& extent);

  virtual void Run();
  void GetEvent(TEvent& event) override;
  void PutEvent(TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  void EventError(TEvent& event) override;
  // One idle pass: redraws the status line when the top view's help context changed, and
  // broadcasts cmCommandSetChanged when the command set changed since the last pass.
  virtual void Idle();
  // The tick by which GetEvent must return an empty event even without input, for what changes
  // with time alone (a screen saver); none when only input brings change, as here.
  virtual std::optional<uint32_t> IdleDue();

  // Runs p modally in the desktop: SetData(data) before, GetData(data) after unless it ended
  // with cmCancel, destroyed afterwards; an empty data exchanges no record. cmCancel when p is
  // not valid.
  uint16_t ExecuteDialog(std::unique_ptr<TView> p, std::span<uint8_t> data);
  // p when it is usable; otherwise p is destroyed (then OutOfMemory when memory is low) and the
  // result is empty.
  template <class T>
  std::unique_ptr<T> ValidView(std::unique_ptr<T> p) {
    if (!p) return p;
    if (LowMemory()) {
      p.reset();
      OutOfMemory();
    } else if (!p->Valid(cmValid)) {
      p.reset();
    }
    return p;
  }
  virtual void OutOfMemory();
  static bool LowMemory();

  // Switches between 25 and 43/50 lines (smFont8x8); the program follows the new size (views
  // that changed are drawn; Redraw writes every cell again). smFont8x8 is dropped when the
  // terminal has fewer than 43 rows; a mode that takes effect is kept across resizes while the
  // terminal allows it.
  void SetScreenMode(uint16_t mode);
  // Redraws everything and makes the terminal write every cell again.
  void Redraw() override;

  TPalette GetPalette() const override;
  // The application palette in use, which the colour dialog and the desktop file change.
  std::string& PaletteData() { return palettes_[appPalette]; }

  uint16_t ScreenMode = smCO80;
  int ScreenWidth = 80;
  int ScreenHeight = 25;
  bool HiResScreen = false;
  uint8_t appPalette = apColor;

  platform::Terminal* terminal() const { return terminal_; }
  platform::ScreenBuffer& screen() { return screen_; }

 protected:
  // Hands the screen, with the focused view's cursor, to the terminal now: for what must show
  // while work runs that keeps the event loop from its next pass.
  void Present();

 private:
  void ApplyScreenSize();
  // ScreenMode with smFont8x8 as the terminal's rows give it at start.
  uint16_t TerminalMode() const;
  // After a resize: the chosen mode while the terminal can show it, else the terminal's.
  void FollowTerminal();
  void LayoutStandardViews();
  bool TranslateInput(const platform::InputEvent& in, TEvent& event);
  // The next event of a shutdown: cmCancel while a modal view runs, then cmQuit.
  void ShutdownStep(TEvent& event);

  platform::Terminal* terminal_;
  platform::ScreenBuffer screen_;
  std::string palettes_[3];
  std::deque<TEvent> pending_;
  // ScreenMode was set with SetScreenMode and still holds.
  bool modeChosen_ = false;
  uint16_t lastHelpCtx_ = 0xFFFF;
  // The tick of the last frame presented.
  uint32_t lastPresent_ = 0;
  // The terminal asked the program to end (a signal from outside), and the modal views that have
  // been sent cmCancel since (compared, never used).
  bool shutdown_ = false;
  std::vector<const TView*> cancelled_;
};

// The running program and its parts; nullptr while there are none.
extern TProgram* Application;
extern TDesktop* Desktop;
extern TView* StatusLine;
extern TView* MenuBar;
