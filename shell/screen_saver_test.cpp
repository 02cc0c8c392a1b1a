// The screen saver on the virtual terminal with its tick clock: when it starts, what stops it,
// that the stopping event still reaches the application, and that the screen comes back as it
// was.
#include "shell/screen_saver.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/app/desktop.h"
#include "framework/menus/menu_bar.h"
#include "framework/objects/memory_stream.h"
#include "framework/views/keys.h"
#include "framework/views/window.h"
#include "platform/clock.h"
#include "platform/virtual_terminal.h"
#include "shell/hint_status_line.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"
#include "shell/shell_app.h"
#include "shell/star_field.h"

namespace {

using platform::VirtualTerminal;

// A key nothing here acts on.
constexpr uint16_t kPlainKey = 0x1E61;

class ScreenSaverTest : public ::testing::Test {
 protected:
  // The shell with a menu line and an Alt-X Exit status line.
  ScreenSaverTest() {
    // The order matters: the shell's constructor reads the menu bar and status line from
    // UiResFile, so the types, the stored views and the terminal must all be in place before the
    // shell is made.
    RegisterUiTypes();
    // The resource file lives in memory, so the tests need no file on disk.
    UiResFile = std::make_unique<TResourceFile>(std::make_unique<TMemoryStream>());
    TMenuBar bar(TRect(0, 0, 80, 1), NewMenu(NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 0)));
    UiResFile->Put(&bar, "MenuBar");
    THintStatusLine line(TRect(0, 24, 80, 25),
                         NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit)));
    UiResFile->Put(&line, "StatusLine");
    platform::SetActiveTerminal(&vt);
    app = std::make_unique<TShellApp>();
    // A borrowed pointer: the shell owns the saver, and it is valid only as long as app is.
    saver = dynamic_cast<TScreenSaver*>(app->Saver);
    // One idle pass, so that each test starts from a shell whose loop has already waited once.
    Pass();
  }
  ~ScreenSaverTest() override {
    // The shell goes first, while the terminal it draws on is still the active one.
    app.reset();
    platform::SetActiveTerminal(nullptr);
    UiResFile.reset();
  }
  // One pass of the event loop; the event it handled.
  uint16_t Pass() {
    TEvent e;
    app->GetEvent(e);
    // Kept before handling, because a handler may clear the event.
    uint16_t what = e.what;
    if (e.what != evNothing) app->HandleEvent(e);
    return what;
  }
  // Passes until the input queue is empty, then one idle pass.
  void Settle() {
    while (vt.InputPending()) Pass();
    // This last pass matters for the saver: a move onto its cell only marks it as due, and the
    // idle pass after it does the starting.
    Pass();
  }
  bool Active() const { return saver->Active; }
  // Every cell shows a blank or a star in colour 1 of the application palette.
  bool ScreenIsStarField() const {
    // Colour 1 is the first entry of the palette string, at index 0.
    const uint8_t attr = static_cast<uint8_t>(app->GetPalette()[0]);
    for (int y = 0; y < vt.Rows(); ++y) {
      for (int x = 0; x < vt.Columns(); ++x) {
        uint8_t ch = vt.Char(x, y);
        bool star = ch == ' ' || ch == 0xFA || ch == 0xF9 || ch == 0x07 || ch == 0x04 ||
                    ch == 0xFE || ch == 0x0F || ch == '*';
        if (!star || vt.Attr(x, y) != attr) return false;
      }
    }
    return true;
  }

  VirtualTerminal vt;
  std::unique_ptr<TShellApp> app;
  TScreenSaver* saver = nullptr;
};

TEST_F(ScreenSaverTest, TheShellMakesItOnTheTopRightCellInFrontOfEverything) {
  ASSERT_NE(saver, nullptr);
  EXPECT_EQ(saver->Timeout, 300);
  EXPECT_EQ(saver->GetBounds(), TRect(79, 0, 80, 1));
  EXPECT_EQ(saver->Owner, app.get());
  // Index 1 is the frontmost view; the shell inserts the saver last.
  EXPECT_EQ(app->IndexOf(saver), 1);
  EXPECT_EQ(vt.Char(79, 0), ' ');
  EXPECT_EQ(vt.Attr(79, 0), static_cast<uint8_t>(app->GetPalette()[0]));
}

TEST_F(ScreenSaverTest, StartsOnTheIdlePassAfterThreeHundredSeconds) {
  // (ticks * 2470 / 4497) / 10 first reaches 300 at tick 5462.
  vt.SetTicks(5461);
  // At tick 5461 the formula gives 13488670 / 4497 = 2999, then 299 seconds. The second pass would
  // start the saver if the first had already counted 300.
  Pass();
  Pass();
  EXPECT_EQ(saver->Elapsed, 299);
  EXPECT_FALSE(Active());
  vt.SetTicks(5462);
  Pass();
  EXPECT_EQ(saver->Elapsed, 300);
  EXPECT_FALSE(Active()) << "the pass that counts 300 seconds does not start it yet";
  Pass();
  EXPECT_TRUE(Active());
  Pass();
  EXPECT_TRUE(ScreenIsStarField());
}

// Between events the loop sleeps until the saver is due: nothing else wakes it.
TEST_F(ScreenSaverTest, TheLoopSleepsUntilTheSaverIsDue) {
  const auto waitTicks = [this](uint32_t ticks) {
    EXPECT_EQ(vt.LastWaitMs(), static_cast<int>(platform::TicksToMs(ticks)));
  };
  // The first wait covers the whole period, from tick 0 to the tick at which 300 seconds are
  // counted.
  waitTicks(5462);
  vt.SetTicks(5000);
  Pass();
  // 5462 - 5000 ticks are left.
  waitTicks(462);
  vt.SetTicks(5461);
  Pass();
  waitTicks(1);
  EXPECT_FALSE(Active());
  vt.SetTicks(5462);
  Pass();
  EXPECT_EQ(vt.LastWaitMs(), 0) << "300 s are counted; the pass that starts it is due at once";
  Pass();
  EXPECT_TRUE(Active());
  for (int step = 0; step < 3; ++step) {
    Pass();
    // While the stars move, each wait is a single tick.
    waitTicks(1);
  }
  vt.FeedKey(kPlainKey);
  Settle();
  EXPECT_FALSE(Active());
  // The key restarted the period at the current tick, so the full wait is due again.
  waitTicks(5462);
  vt.MouseMove(79, 0);
  Pass();
  Pass();
  EXPECT_EQ(vt.LastWaitMs(), 0) << "the top-right cell makes it due at once";
}

TEST_F(ScreenSaverTest, AnyInputStartsANewPeriod) {
  const struct {
    const char* what;
    void (*feed)(VirtualTerminal&);
  } inputs[] = {
      // The click comes first: after a key the shell ignores clicks until the mouse moves.
      {"click", [](VirtualTerminal& t) { t.Click(10, 10); }},
      {"move", [](VirtualTerminal& t) { t.MouseMove(5, 5); }},
      {"wheel", [](VirtualTerminal& t) { t.Wheel(20, 12, 1); }},
      {"key", [](VirtualTerminal& t) { t.FeedKey(kPlainKey); }},
  };
  uint32_t now = 0;
  for (const auto& input : inputs) {
    // The round before ended 5461 ticks after its input, so this sets the clock back by 461 ticks.
    // Elapsed is worked out afresh from StartTicks on each idle pass and falls from 299 to 274, so
    // the saver stays off.
    now += 5000;
    vt.SetTicks(now);
    Pass();
    input.feed(vt);
    Settle();
    // The input and the idle pass that ends Settle share one tick, so the new count starts at
    // exactly 0.
    EXPECT_EQ(saver->Elapsed, 0) << input.what;
    vt.SetTicks(now + 5461);
    Pass();
    // Two passes, as starting takes one to count and one to act; a single pass could not show that
    // the saver stays off.
    Pass();
    EXPECT_FALSE(Active()) << input.what;
  }
  // One tick more than the loop allowed, measured from the last input, is enough to start it.
  vt.SetTicks(now + 5462);
  Pass();
  Pass();
  EXPECT_TRUE(Active());
}

TEST_F(ScreenSaverTest, TheTopRightCellStartsItAtOnceAndMovesWithinItKeepIt) {
  vt.FeedKey(kPlainKey);
  vt.MouseMove(79, 0);
  Settle();
  EXPECT_TRUE(Active()) << "started on the idle pass right after the move, even after a key";
  TView* field = saver->StarField;
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(app->First(), field) << "in front of everything";
  EXPECT_EQ(field->GetBounds(), app->GetExtent());
  vt.MouseMove(79, 0);
  Settle();
  EXPECT_TRUE(Active());
  // The same view is still there: a move within the cell neither stops nor restarts the saver.
  EXPECT_EQ(saver->StarField, field);
  // The cell next to it counts as any other place, so this move ends the saver.
  vt.MouseMove(78, 0);
  Settle();
  EXPECT_FALSE(Active());
  EXPECT_EQ(saver->StarField, nullptr);
}

TEST_F(ScreenSaverTest, TheCellStaysTopRightAcrossResizes) {
  // At 1x1 the saver's cell is the whole screen. At 0x0 there is no cell to check, and the shell
  // only has to come through it and recover at the next size.
  const std::pair<int, int> sizes[] = {{100, 30}, {40, 10}, {1, 1}, {0, 0}, {120, 50}, {80, 25}};
  for (auto [cols, rows] : sizes) {
    vt.SetSize(cols, rows);
    Settle();
    if (cols == 0) continue;
    EXPECT_EQ(saver->GetBounds(), TRect(cols - 1, 0, cols, 1)) << cols << "x" << rows;
    vt.MouseMove(cols - 1, 0);
    Settle();
    EXPECT_TRUE(Active()) << cols << "x" << rows;
    // Ends the saver, so that the next size starts from an inactive one.
    vt.FeedKey(kPlainKey);
    Settle();
    EXPECT_FALSE(Active());
  }
}

TEST_F(ScreenSaverTest, EveryIdlePassIsOneStepOfTheStars) {
  vt.MouseMove(79, 0);
  Settle();
  ASSERT_TRUE(Active());
  auto* field = static_cast<TStarField*>(saver->StarField);
  ASSERT_EQ(field->Subviews().size(), static_cast<size_t>(TStarField::kStars));
  // Over many steps some stars grow through every phase and some jump elsewhere.
  bool grew = false;
  bool moved = false;
  for (int step = 0; step < 200; ++step) {
    // The state before the pass, by index; the comparison relies on a pass leaving the order of
    // the stars as it is.
    std::vector<std::pair<TPoint, uint8_t>> before;
    for (TView* v : field->Subviews()) before.push_back({v->Origin, static_cast<TStar*>(v)->Phase});
    Pass();
    for (size_t i = 0; i < before.size(); ++i) {
      auto* star = static_cast<TStar*>(field->Subviews()[i]);
      auto [origin, phase] = before[i];
      // A star in phases 2 to 6 must grow by exactly one. It cannot also jump, since the check
      // below would then demand phase 1.
      if (phase >= 2 && phase <= 6) {
        EXPECT_EQ(star->Phase, phase + 1);
        grew = true;
      }
      // A star past its last phase, or one found elsewhere, begins again at phase 1.
      if (phase == 7 || star->Origin != origin) {
        EXPECT_EQ(star->Phase, 1);
        moved = true;
      }
      // A star in phase 1 that stays where it is may wait or begin to grow.
      if (phase == 1 && star->Origin == origin) {
        EXPECT_TRUE(star->Phase == 1 || star->Phase == 2);
      }
      EXPECT_TRUE(field->GetExtent().Contains(star->Origin));
    }
  }
  // The checks in the loop depend on the phases met. These two flags prove that growing and
  // jumping both really occurred.
  EXPECT_TRUE(grew);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(ScreenIsStarField());
}

TEST_F(ScreenSaverTest, TheScreenComesBackCellForCell) {
  TWindow* w = Desktop->Insert(std::make_unique<TWindow>(TRect(10, 3, 50, 15), "Printers", 1));
  Settle();
  // A copy of the frame, which later drawing does not change.
  const platform::ScreenBuffer before = vt.Screen();
  const auto cursorBefore = vt.Cursor();
  vt.MouseMove(79, 0);
  Settle();
  // Fifty steps let the stars change many cells, the window's among them, before the screen is
  // compared.
  for (int i = 0; i < 50; ++i) Pass();
  ASSERT_TRUE(ScreenIsStarField());
  vt.MouseMove(30, 10);
  Settle();
  EXPECT_FALSE(Active());
  for (int y = 0; y < vt.Rows(); ++y) {
    for (int x = 0; x < vt.Columns(); ++x) {
      // Stops at the first cell that differs instead of reporting up to 2000 of them.
      ASSERT_TRUE(vt.Screen().At(x, y) == before.At(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(vt.Cursor().x, cursorBefore.x);
  EXPECT_EQ(vt.Cursor().y, cursorBefore.y);
  EXPECT_EQ(Desktop->Current, w) << "the focus never moved";
}

TEST_F(ScreenSaverTest, TheShellStillShowsThePointerSoAClickEndsIt) {
  vt.MouseMove(79, 0);
  Settle();
  ASSERT_TRUE(Active());
  EXPECT_TRUE(app->MouseShown);
  vt.MousePress(10, 10);
  // One pass is enough: the press itself ends the saver, with no idle pass needed.
  Pass();
  EXPECT_FALSE(Active());
}

TEST_F(ScreenSaverTest, TheStoppingEventReachesTheApplication) {
  // A click stops the saver and still selects the window under it.
  TWindow* back = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Back", 1));
  // Inserted last, this window is in front and has the focus. It does not cover (5,5), so the
  // click there can only select the other one.
  Desktop->Insert(std::make_unique<TWindow>(TRect(40, 5, 70, 15), "Front", 2));
  vt.MouseMove(79, 0);
  Settle();
  ASSERT_TRUE(Active());
  vt.Click(5, 5);
  Settle();
  EXPECT_FALSE(Active());
  EXPECT_EQ(Desktop->Current, back);
  // Alt-X stops it and ends the program.
  vt.MouseMove(79, 0);
  Settle();
  ASSERT_TRUE(Active());
  vt.FeedKey(kbAltX);
  // Run returns only if the key gets past the saver and becomes the quit command; were it
  // swallowed, the test would not end.
  app->Run();
  EXPECT_FALSE(Active());
}

}  // namespace
