// The application on the virtual terminal: screen modes and resizing, drawing, the event loop,
// idle passes, window arrangement, modal dialogs and the shell.
#include "framework/app/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/app/application.h"
#include "framework/app/desktop.h"
#include "framework/views/keys.h"
#include "framework/views/window.h"
#include "platform/clock.h"
#include "platform/virtual_terminal.h"

namespace {

using platform::InputEvent;
using platform::VirtualTerminal;

// The application on a virtual terminal of the given size.
struct AppOn {
  AppOn(int cols, int rows) : vt(cols, rows) {
    platform::SetActiveTerminal(&vt);
    app = std::make_unique<TApplication>();
    app->InitViews();
  }
  ~AppOn() {
    app.reset();
    platform::SetActiveTerminal(nullptr);
  }
  // One pass of the event loop: the next event handled (or an idle pass).
  void Pass() {
    TEvent e;
    app->GetEvent(e);
    if (e.what != evNothing) app->HandleEvent(e);
  }
  TWindow* AddWindow(const TRect& r, const char* title, int16_t number) {
    return Desktop->Insert(std::make_unique<TWindow>(r, title, number));
  }
  VirtualTerminal vt;
  std::unique_ptr<TApplication> app;
};

TEST(ProgramTest, ScreenModeFollowsTheTerminal) {
  // lines: the mode set after start (0: the one the program started in).
  struct Case {
    int cols, rows, lines;
    int height;
    bool font8x8, hiRes;
  };
  const Case cases[] = {
      {80, 25, 0, 25, false, false},  {80, 24, 0, 24, false, false},
      {80, 60, 0, 60, true, true},    {80, 60, 25, 25, false, true},
      {80, 60, 50, 60, true, true},   {132, 50, 0, 50, true, true},
      {100, 43, 0, 43, true, true},   {100, 42, 0, 42, false, false},
      {80, 32, 0, 32, false, false},  {80, 30, 50, 30, false, false},
      {10, 5, 0, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    AppOn a(c.cols, c.rows);
    if (c.lines == 25) a.app->SetScreenMode(smCO80);
    if (c.lines == 50) a.app->SetScreenMode(smCO80 | smFont8x8);
    EXPECT_EQ(a.app->ScreenWidth, c.cols);
    EXPECT_EQ(a.app->ScreenHeight, c.height);
    EXPECT_EQ((a.app->ScreenMode & smFont8x8) != 0, c.font8x8);
    EXPECT_EQ(a.app->HiResScreen, c.hiRes);
    EXPECT_EQ(a.app->GetBounds(), TRect(0, 0, c.cols, c.height));
    EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, c.cols, c.height - 1));
  }
}

TEST(ProgramTest, ResizingTheTerminalResizesTheProgramAndItsViews) {
  AppOn a(80, 25);
  TWindow* w = a.AddWindow(TRect(10, 5, 50, 15), "W", 1);
  // With no mode chosen the screen is the whole terminal, whatever its size.
  const std::pair<int, int> sizes[] = {{10, 5}, {80, 25}, {132, 50}, {80, 32}, {10, 2}, {80, 1}, {80, 25}};
  for (auto [cols, rows] : sizes) {
    a.vt.SetSize(cols, rows);
    a.Pass();
    EXPECT_EQ(a.app->GetBounds(), TRect(0, 0, cols, rows));
    EXPECT_EQ(Desktop->Size, (TPoint{cols, std::max(rows - 2, 0)}));
    EXPECT_EQ(a.app->screen().Width(), cols);
    a.Pass();  // presents the new frame
    if (rows > 2) {
      EXPECT_EQ(a.vt.Char(0, rows - 2), 0xB1) << "the desktop reaches the bottom\n" << a.vt.Text();
    }
  }
  EXPECT_EQ(w->Owner, Desktop);
  // A mode chosen stays while the terminal can show it; 43/50 lines on a terminal that shrinks
  // below 43 rows give way to the terminal's mode, which then follows it again.
  const struct {
    int rows;
    uint16_t chosen;  // 0: none set at this size
    int height;
  } steps[] = {
      {50, smCO80 | smFont8x8, 50}, {60, 0, 60},  {43, 0, 43}, {42, 0, 42}, {60, 0, 60},
      {60, smCO80, 25},             {50, 0, 25},  {30, 0, 30}, {60, 0, 25}, {24, 0, 24},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.rows) + " rows");
    a.vt.SetSize(132, step.rows);
    a.Pass();
    if (step.chosen != 0) a.app->SetScreenMode(step.chosen);
    EXPECT_EQ(a.app->GetBounds(), TRect(0, 0, 132, step.height));
    a.Pass();
    EXPECT_EQ(a.vt.Char(131, step.height - 2), 0xB1);
  }
}

TEST(ProgramTest, DesktopAndWindowsAreDrawnWithTheApplicationPalette) {
  AppOn a(80, 25);
  a.AddWindow(TRect(10, 5, 40, 15), "Printers", 1);
  a.Pass();
  TPalette pal = a.app->GetPalette();
  auto appColour = [&pal](int i) { return static_cast<uint8_t>(pal[static_cast<size_t>(i - 1)]); };
  EXPECT_EQ(a.vt.Char(0, 1), 0xB1);
  EXPECT_EQ(a.vt.Attr(0, 1), appColour(1));
  // The desktop starts on screen row 1, so the window's top line is row 6.
  EXPECT_EQ(a.vt.Char(10, 6), 0xC9);             // active: double line
  EXPECT_EQ(a.vt.Attr(10, 6), appColour(9));     // blue window, frame active
  EXPECT_EQ(a.vt.Attr(13, 6), appColour(10));    // the close box icon
  EXPECT_NE(a.vt.Row(6).find("[■]"), std::string::npos);
  EXPECT_NE(a.vt.Row(6).find(" Printers "), std::string::npos);
  EXPECT_EQ(a.vt.Attr(40, 7), shadowAttr);       // shadow right of the window
  EXPECT_EQ(a.vt.Attr(12, 16), shadowAttr);      // and below it
  EXPECT_EQ(a.vt.Char(12, 16), 0xB1);
  EXPECT_EQ(a.vt.Attr(10, 16), appColour(1));
  // A changed palette shows after a redraw.
  a.app->PaletteData()[0] = '\x1E';
  a.app->Redraw();
  a.Pass();
  EXPECT_EQ(a.vt.Attr(0, 1), 0x1E);
}

TEST(ProgramTest, RunEndsOnShutdownAndAltNumberSelectsAWindow) {
  AppOn a(80, 25);
  TWindow* one = a.AddWindow(TRect(0, 0, 30, 10), "1", 1);
  TWindow* two = a.AddWindow(TRect(5, 3, 35, 13), "2", 2);
  ASSERT_EQ(Desktop->Current, two);
  a.vt.FeedKey(kbAlt1);
  InputEvent shutdown;
  shutdown.kind = InputEvent::Shutdown;
  a.vt.FeedEvent(shutdown);
  a.app->Run();
  EXPECT_EQ(Desktop->Current, one);
  EXPECT_TRUE(one->GetState(sfActive));
  EXPECT_FALSE(two->GetState(sfActive));
}

// Counts broadcasts of one command.
class TListener : public TView {
 public:
  TListener(uint16_t command) : TView(TRect(0, 0, 1, 1)), command_(command) {
    EventMask = evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast && event.message.command == command_) ++count;
  }
  int count = 0;

 private:
  uint16_t command_;
};

class TCountingView : public TView {
 public:
  using TView::TView;
  void Draw() override { ++draws; }
  int draws = 0;
};

class TAppWithStatus : public TApplication {
 public:
  TAppWithStatus() { InitViews(); }
  std::unique_ptr<TView> InitStatusLine(const TRect& r) override {
    auto line = std::make_unique<TCountingView>(TRect(0, r.b.y - 1, r.b.x, r.b.y));
    status = line.get();
    return line;
  }
  TCountingView* status = nullptr;
};

TEST(ProgramTest, IdlePassesBroadcastCommandSetChangesAndRefreshTheStatusLine) {
  VirtualTerminal vt(80, 25);
  platform::SetActiveTerminal(&vt);
  {
    TAppWithStatus app;
    auto* listener = Desktop->Insert(std::make_unique<TListener>(cmCommandSetChanged));
    TEvent e;
    app.GetEvent(e);  // an idle pass
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(listener->count, 0);
    TView::DisableCommands({cmTile, cmCascade});
    app.GetEvent(e);
    app.GetEvent(e);
    EXPECT_EQ(listener->count, 1);  // once per change

    int draws = app.status->draws;
    auto newW = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "W", 0);
    newW->HelpCtx = 10000;
    Desktop->Insert(std::move(newW));
    app.GetEvent(e);
    EXPECT_EQ(app.status->draws, draws + 1);
    app.GetEvent(e);
    EXPECT_EQ(app.status->draws, draws + 1);  // unchanged help context: no redraw
  }
  platform::SetActiveTerminal(nullptr);
}

TEST(ProgramTest, TileAndCascadeArrangeTheTileableWindows) {
  AppOn a(80, 25);
  TWindow* w1 = a.AddWindow(TRect(0, 0, 20, 8), "1", 1);
  TWindow* w2 = a.AddWindow(TRect(0, 0, 20, 8), "2", 2);
  TWindow* w3 = a.AddWindow(TRect(0, 0, 20, 8), "3", 3);
  TWindow* fixed = a.AddWindow(TRect(3, 3, 23, 11), "F", 4);
  for (TWindow* w : {w1, w2, w3}) w->Options |= ofTileable;
  w3->Select();
  TEvent e;
  e.what = evCommand;
  e.message.command = cmTile;
  a.app->HandleEvent(e);
  EXPECT_EQ(w3->GetBounds(), TRect(0, 0, 40, 23));  // the front-most first
  EXPECT_EQ(w2->GetBounds(), TRect(40, 0, 80, 11));
  EXPECT_EQ(w1->GetBounds(), TRect(40, 11, 80, 23));
  EXPECT_EQ(fixed->GetBounds(), TRect(3, 3, 23, 11));
  e.what = evCommand;
  e.message.command = cmCascade;
  a.app->HandleEvent(e);
  EXPECT_EQ(w1->GetBounds(), TRect(0, 0, 80, 23));  // the back-most at the corner
  EXPECT_EQ(w2->GetBounds(), TRect(1, 1, 80, 23));
  EXPECT_EQ(w3->GetBounds(), TRect(2, 2, 80, 23));
}

TEST(ProgramTest, NextAndPrevCycleTheWindows) {
  AppOn a(80, 25);
  TWindow* w1 = a.AddWindow(TRect(0, 0, 20, 8), "1", 1);
  TWindow* w2 = a.AddWindow(TRect(2, 2, 22, 10), "2", 2);
  a.AddWindow(TRect(4, 4, 24, 12), "3", 3);
  auto command = [&a](uint16_t c) {
    TEvent e;
    e.what = evCommand;
    e.message.command = c;
    a.app->HandleEvent(e);
    return Desktop->Current;
  };
  EXPECT_EQ(command(cmNext), w1);
  EXPECT_EQ(command(cmNext), w2);
  EXPECT_EQ(command(cmPrev), w1);  // w2 went to the back, behind w3
  EXPECT_EQ(Desktop->Subviews()[2], w2);
}

// A window with two bytes of data that ends its modal run on Enter (cmOK) or Esc (cmCancel).
class TDataWindow : public TWindow {
 public:
  TDataWindow() : TWindow(TRect(10, 5, 40, 12), "Data", 0) {}
  size_t DataSize() override { return 2; }
  void GetData(std::span<uint8_t> rec) override { std::memcpy(rec.data(), value, 2); }
  void SetData(std::span<const uint8_t> rec) override { std::memcpy(value, rec.data(), 2); }
  void HandleEvent(TEvent& event) override {
    TWindow::HandleEvent(event);
    if (event.what == evKeyDown) {
      value[0] = static_cast<char>(event.keyDown.charCode);
      if (event.keyDown.keyCode == kbEnter) EndModal(cmOK);
      if (event.keyDown.keyCode == kbEsc) EndModal(cmCancel);
    }
    if (event.what == evCommand && event.message.command == cmCancel) EndModal(cmCancel);
  }
  char value[2] = {0, 0};
};

TEST(ProgramTest, ExecuteDialogMovesDataInAndOut) {
  AppOn a(80, 25);
  uint8_t rec[2] = {'a', 'b'};
  a.vt.FeedText("x");
  a.vt.FeedKey(kbEnter);
  EXPECT_EQ(a.app->ExecuteDialog(std::make_unique<TDataWindow>(), rec), cmOK);
  EXPECT_EQ(rec[0], '\r');
  EXPECT_EQ(rec[1], 'b');  // given in and taken back out

  rec[0] = 'q';
  a.vt.FeedKey(kbEsc);
  EXPECT_EQ(a.app->ExecuteDialog(std::make_unique<TDataWindow>(), rec), cmCancel);
  EXPECT_EQ(rec[0], 'q');  // cancelled: the record is left alone

  // Closing a modal window cancels it instead of destroying it under its own run.
  auto w = std::make_unique<TDataWindow>();
  TEvent close;
  close.what = evCommand;
  close.message.command = cmClose;
  close.message.infoPtr = w.get();
  a.app->PutEvent(close);
  EXPECT_EQ(a.app->ExecuteDialog(std::move(w), {}), cmCancel);
  EXPECT_EQ(a.app->ExecuteDialog(nullptr, rec), cmCancel);
  EXPECT_EQ(Desktop->Subviews().size(), 1u);  // only the background
}

TEST(ProgramTest, MouseDragMovesAWindowByItsTopLine) {
  AppOn a(80, 25);
  TWindow* w = a.AddWindow(TRect(10, 5, 40, 15), "W", 0);
  a.vt.MousePress(20, 6);  // screen row 6 is the window's top line (the desktop starts at 1)
  a.vt.MouseMove(25, 9);
  a.vt.MouseRelease(25, 9);
  for (int i = 0; i < 4; ++i) a.Pass();
  EXPECT_EQ(w->GetBounds(), TRect(15, 8, 45, 18));
}

TEST(ProgramTest, DosShellSuspendsTheTerminalAndRedrawsAfter) {
  AppOn a(80, 25);
  const char* saved = std::getenv("SHELL");
  std::string old = saved != nullptr ? saved : "";
  setenv("SHELL", "/bin/true", 1);
  a.Pass();
  TEvent e;
  e.what = evCommand;
  e.message.command = cmDosShell;
  a.app->HandleEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(a.vt.SuspendCount(), 1);
  EXPECT_FALSE(a.vt.Suspended());
  a.Pass();
  EXPECT_EQ(a.vt.Char(0, 1), 0xB1);  // the lost screen is written again
  if (saved != nullptr) {
    setenv("SHELL", old.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
}

TEST(ProgramTest, EventsPutInOnePassArriveInTheOrderTheyWerePut) {
  AppOn a(80, 25);
  for (uint16_t command : {uint16_t{cmTile}, uint16_t{cmCascade}}) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    a.app->PutEvent(e);
  }
  a.vt.FeedKey(kbF6);
  TEvent e;
  a.app->GetEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, cmTile);
  a.app->GetEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, cmCascade);
  a.app->GetEvent(e);
  EXPECT_EQ(e.what, evKeyDown) << "input comes after the events put before it";
}

// The frame goes to the terminal once the input waiting has been handled and the idle pass has
// run, so it holds the whole effect of a burst of keys.
class TIdleRecorder : public TApplication {
 public:
  explicit TIdleRecorder(VirtualTerminal& vt) : vt_(vt) { InitViews(); }
  void Idle() override {
    TApplication::Idle();
    presentsAtIdle.push_back(vt_.PresentCount());
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown) presentsAtKey.push_back(vt_.PresentCount());
    TApplication::HandleEvent(event);
  }
  std::vector<int> presentsAtIdle, presentsAtKey;

 private:
  VirtualTerminal& vt_;
};

TEST(ProgramTest, ABurstOfInputIsPresentedOnceAfterTheIdlePass) {
  VirtualTerminal vt(80, 25);
  platform::SetActiveTerminal(&vt);
  {
    TIdleRecorder app(vt);
    TEvent e;
    app.GetEvent(e);  // idle, first frame
    ASSERT_EQ(vt.PresentCount(), 1);
    vt.FeedText("abc");
    for (int i = 0; i < 4; ++i) {
      app.GetEvent(e);
      if (e.what != evNothing) app.HandleEvent(e);
    }
    EXPECT_EQ(app.presentsAtKey, (std::vector<int>{1, 1, 1})) << "no frame between the keys";
    ASSERT_EQ(app.presentsAtIdle.size(), 2u);
    EXPECT_EQ(app.presentsAtIdle[1], 1) << "the idle pass runs before the frame";
    EXPECT_EQ(vt.PresentCount(), 2);
    // Input that keeps waiting still gets a frame once the last one is over a tick old.
    vt.FeedText("de");
    app.GetEvent(e);
    app.HandleEvent(e);
    vt.AdvanceTicks(2);
    app.GetEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(vt.PresentCount(), 3);
  }
  platform::SetActiveTerminal(nullptr);
}

// The loop sleeps for input alone unless the program names a tick by which it needs an idle
// pass; then the wait ends as that tick begins.
class TDueApp : public TApplication {
 public:
  TDueApp() { InitViews(); }
  std::optional<uint32_t> IdleDue() override { return due; }
  std::optional<uint32_t> due;
};

TEST(ProgramTest, TheLoopWaitsForInputUntilTheTickThatIsDue) {
  VirtualTerminal vt(80, 25);
  platform::SetActiveTerminal(&vt);
  {
    TDueApp app;
    vt.SetTicks(1000);
    const struct {
      const char* what;
      std::optional<uint32_t> due;
      int waitMs;
    } cases[] = {
        {"nothing due", std::nullopt, -1},
        {"due in 3 ticks", 1003u, static_cast<int>(platform::TicksToMs(3))},
        {"due now", 1000u, 0},
        {"overdue", 990u, 0},
    };
    for (const auto& c : cases) {
      app.due = c.due;
      TEvent e;
      app.GetEvent(e);
      EXPECT_EQ(e.what, evNothing) << c.what;
      EXPECT_EQ(vt.LastWaitMs(), c.waitMs) << c.what;
    }
  }
  platform::SetActiveTerminal(nullptr);
}

// A modal window that ends on cmCancel, as a dialog does (unless deaf), and on F2 runs a second
// one from inside its handling, as an editor runs a message box.
class TNestingWindow : public TWindow {
 public:
  TNestingWindow(const TRect& r, bool nest, bool deaf = false)
      : TWindow(r, "W", 0), nest_(nest), deaf_(deaf) {}
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand && event.message.command == cmCancel && !deaf_) {
      EndModal(cmCancel);
      ClearEvent(event);
      return;
    }
    if (nest_ && event.what == evKeyDown && event.keyDown.keyCode == kbF2) {
      ClearEvent(event);
      TNestingWindow inner(TRect(5, 5, 30, 10), false, true);
      innerResult = Desktop->ExecView(&inner);
      return;
    }
    TWindow::HandleEvent(event);
  }
  uint16_t innerResult = 0;

 private:
  bool nest_;
  bool deaf_;
};

TEST(ProgramTest, AShutdownCancelsTheModalDialogsOneByOneAndThenQuits) {
  AppOn a(80, 25);
  TNestingWindow outer(TRect(0, 0, 40, 15), true);
  a.vt.FeedKey(kbF2);
  a.vt.WaitForFrame();
  InputEvent shutdown;
  shutdown.kind = InputEvent::Shutdown;
  a.vt.FeedEvent(shutdown);
  EXPECT_EQ(Desktop->ExecView(&outer), cmCancel);
  EXPECT_EQ(outer.innerResult, cmCancel) << "one that ignores cmCancel is ended as cancelled";
  TEvent e;
  a.app->GetEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, cmQuit);
}

}  // namespace
