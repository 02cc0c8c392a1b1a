// The shell's dialogs on the generated resource set, run by their commands in a TShellApp on the
// virtual terminal: the About box, the release history, the window list, the mouse options, the
// colour dialog, the change-directory dialog, and the error box for keys that hold no dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/app/desktop.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/views/keys.h"
#include "framework/views/scroll_bar.h"
#include "platform/input_event.h"
#include "platform/virtual_terminal.h"
#include "shell/shell_app_testing.h"
#include "shell/about_dialog.h"
#include "shell/change_dir_dialog.h"
#include "shell/history_dialog.h"
#include "shell/mouse_dialog.h"
#include "shell/resource_access.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"
#include "shell/shell_help_ctx.h"
#include "shell/window_list_dialog.h"

namespace {

using platform::VirtualTerminal;
using Step = std::function<void()>;

// The scripted shell, which cancels a dialog left open by a failing step before it quits, so a
// failure never keeps the loop running.
class ScriptedApp : public restest::TScripted<TShellApp> {
 public:
  using TScripted::TScripted;

 protected:
  // EndModal closes just the view on top, and the early return holds back the base's handling.
  // That handling is reached in a call that finds the application itself, or nothing, on top.
  void ScriptDone() override {
    if (TheTopView != nullptr && TheTopView != this) {
      TheTopView->EndModal(cmCancel);
      return;
    }
    TScripted::ScriptDone();
  }
};

// A window that asks to be listed, and one that refuses to close when told to.
class TListedWindow : public TWindow {
 public:
  TListedWindow(const TRect& r, std::string_view title, bool refuseClose = false)
      : TWindow(r, title, wnNoNumber), refuseClose_(refuseClose) {}
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand && event.message.command == cmListWindow) {
      // Clearing the event is the whole answer: it marks the command as taken, and the return
      // keeps it from TWindow.
      ClearEvent(event);
      return;
    }
    TWindow::HandleEvent(event);
  }
  bool Valid(uint16_t command) override {
    // cmClose alone is refused here. For other commands TWindow decides, so a stubborn window does
    // not by itself hold up a quit.
    return !(refuseClose_ && command == cmClose) && TWindow::Valid(command);
  }

 private:
  bool refuseClose_;
};

// Tests hand Run a list of steps. The step makers, such as Command, Keys and Shows, only build
// closures; nothing is fed or checked until the running application plays them, so a step must
// look up the dialog and app when it runs, not when the list is built.
class ShellDialogs : public restest::ShellAppTest {
 protected:
  void SetUp() override {
    ShellAppTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it has to be tested
    // here. TearDown still runs in that case and then writes back the member initialisers, 8 and
    // false.
    if (HasFatalFailure()) return;
    savedDelay_ = platform::DoubleDelay;
    savedReverse_ = platform::MouseReverse;
    platform::SetActiveTerminal(&vt);
  }
  void TearDown() override {
    ShellAppTest::TearDown();
    // The mouse dialog changes these globals, so without the restore one test would hand its
    // interval and button order to the next.
    platform::DoubleDelay = savedDelay_;
    platform::MouseReverse = savedReverse_;
  }
  // The application is local to this call. app points to it while the steps run and is cleared
  // before the object goes, so nothing can follow a dangling pointer between two runs.
  void Run(std::vector<Step> steps) {
    ScriptedApp a(std::move(steps));
    app = &a;
    a.Run();
    EXPECT_TRUE(a.Finished());
    app = nullptr;
  }

  // Steps.
  Step Command(uint16_t command) {
    // The command is queued, not handled here, so its effect has to be checked in a later step.
    // app is read inside the closure because it is still null while the list of steps is being
    // built.
    return [this, command] {
      TEvent e;
      e.what = evCommand;
      e.message.command = command;
      app->PutEvent(e);
    };
  }
  Step Keys(std::vector<uint16_t> keys) {
    return [this, keys] {
      // All keys of one step are queued together. To look at the screen between two keys, put them
      // in separate steps.
      for (uint16_t k : keys) vt.FeedKey(k);
    };
  }
  Step Shows(std::string text, bool shown = true) {
    // The whole screen is searched, so with shown false the text must not appear anywhere,
    // including in windows behind the dialog.
    return [this, text, shown] { EXPECT_EQ(vt.Find(text).has_value(), shown) << text << "\n" << vt.Text(); };
  }
  Step Hint(std::string hint) {
    // Row 24 is the last of the 25 rows, counted from 0. The hint need only be a part of what
    // stands there.
    return [this, hint] { EXPECT_NE(vt.Row(24).find(hint), std::string::npos) << vt.Row(24); };
  }
  // Clicks the button of the running dialog with that title.
  void ClickButton(const std::string& title) {
    auto* dialog = dynamic_cast<TGroup*>(TheTopView);
    ASSERT_NE(dialog, nullptr);
    TView* button = dialog->FirstThat([&title](TView* v) {
      auto* b = dynamic_cast<TButton*>(v);
      return b != nullptr && b->Title == title;
    });
    ASSERT_NE(button, nullptr) << title;
    // Two columns in from the button's left edge, on its top row; Click takes screen cells, so the
    // point is converted first.
    const TPoint p = button->MakeGlobal(TPoint{2, 0});
    vt.Click(p.x, p.y);
  }
  template <class T>
  T* Top() {
    // Null when the running view is of another class, which is why the steps assert the result
    // before using it.
    return dynamic_cast<T*>(TheTopView);
  }

  // One terminal serves all the runs of a test, while each Run makes a new application.
  VirtualTerminal vt{80, 25};
  ScriptedApp* app = nullptr;
  uint16_t savedDelay_ = 8;
  bool savedReverse_ = false;
};

TEST_F(ShellDialogs, KeysThatHoldNoPlainDialogGiveTheErrorBox) {
  std::vector<Step> steps;
  // The keys cover the different refusals of StoredFields: objects that are no dialog, a
  // descendant of TDialog (MouseOptions), a key in the wrong letter case and one that is absent.
  for (const char* key : {"StringTable", "MenuBar", "MouseOptions", "aboutdialog", "Missing"}) {
    steps.push_back([this, key] {
      vt.WaitForFrame();
      // Queued before Load, because the error box runs its own event loop inside that call and
      // would otherwise wait for a key that no later step could send.
      vt.FeedKey(kbEnter);
      EXPECT_EQ(TShellDialog::Load(key), nullptr);
      EXPECT_TRUE(vt.Find("Resource not found: " + std::string(key) + ".").has_value()) << key;
    });
  }
  Run(steps);
}

// Each swap is checked from both sides, since a new text drawn without removing the old one would
// pass a search for the new text alone. The box is opened twice to cover both Enter and Esc as
// ways out.
TEST_F(ShellDialogs, AboutBoxSwapsTheNoticeAndTheThanksWithAltI) {
  const std::string notice = "Copyright (c) the";
  const std::string thanks = "Thanks to everyone";
  // No text touches the frame: the column inside it on either side stays blank on every row.
  auto clearOfTheFrame = [this] {
    auto* about = Top<TAboutDialog>();
    ASSERT_NE(about, nullptr);
    const TPoint at = about->MakeGlobal(TPoint{0, 0});
    // The loop leaves out the top and bottom frame rows. In a box 40 wide and 12 high it would
    // visit rows 1 to 10 and look at columns 1 and 38, the frame itself being in columns 0 and 39.
    for (int y = at.y + 1; y < at.y + about->Size.y - 1; ++y) {
      EXPECT_EQ(vt.Char(at.x + 1, y), ' ') << vt.Row(y);
      EXPECT_EQ(vt.Char(at.x + about->Size.x - 2, y), ' ') << vt.Row(y);
    }
  };
  Run({
      Command(cmAbout),
      Shows("About the program"),
      [this] {
        auto* about = Top<TAboutDialog>();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->GetHelpCtx(), hcAboutDialog + hcAboutOK);
      },
      Hint("Welcome to the Varnex. Press Enter to close dialog"),
      Shows(notice),
      Shows(thanks, false),
      clearOfTheFrame,
      Keys({kbAltI}),
      Shows(notice, false),
      Shows(thanks),
      clearOfTheFrame,
      Keys({kbAltI}),
      Shows(notice),
      Shows(thanks, false),
      Keys({kbEnter}),
      Shows("About the program", false),
      Command(cmAbout),
      Keys({kbEsc}),
      Shows("About the program", false),
  });
}

TEST_F(ShellDialogs, ReleaseHistoryShowsFourRowsAndEnterDoesNotCloseIt) {
  const std::string title = "History-List of enhancements and bug-fixes";
  Run({
      Command(cmHistory),
      Shows(title),
      [this] {
        auto* history = Top<THistoryDialog>();
        ASSERT_NE(history, nullptr);
        ASSERT_NE(history->ListBox, nullptr);
        EXPECT_EQ(history->ListBox->Range, 4);
        const TPoint top = history->ListBox->MakeGlobal(TPoint{0, 0});
        const std::vector<std::string> dates = {"10.08.92", "12.08.92", "19.08.92", "12.01.93"};
        // The list has just opened and is not scrolled, so item n is drawn n rows below the top of
        // the list.
        for (int row = 0; row < 4; ++row) {
          EXPECT_NE(vt.Row(top.y + row).find(dates[static_cast<size_t>(row)]), std::string::npos)
              << vt.Row(top.y + row);
        }
        EXPECT_NE(vt.Row(top.y).find("Initial version"), std::string::npos);
        EXPECT_NE(vt.Row(top.y + 3).find("1.10"), std::string::npos);
        // Every date has a full stop in it, so a row without one holds no fifth entry. The row is
        // read across the whole screen, so nothing beside the dialog may contain a full stop
        // either.
        EXPECT_EQ(vt.Row(top.y + 4).find("."), std::string::npos) << "nothing after the fourth";
      },
      Hint("Use cursor keys to scroll to the history"),
      Keys({kbEnter}),
      Shows(title),
      Keys({kbEsc}),
      Shows(title, false),
  });
}

class WindowList : public ShellDialogs {
 protected:
  // Steps that put listed windows on the desktop, the first given in front.
  Step Windows(std::vector<std::string> titles) {
    return [this, titles] {
      // Inserted in reverse, because each new window goes in front of the earlier ones: for One,
      // Two, Three the first insert is Three and the last is One, which ends up on top. The title
      // Stubborn selects the window that refuses cmClose.
      for (auto it = titles.rbegin(); it != titles.rend(); ++it) {
        windows.push_back(Desktop->Insert(
            std::make_unique<TListedWindow>(TRect(2, 2, 40, 12), *it, *it == "Stubborn")));
      }
    };
  }
  Step Front(std::string title) {
    return [this, title] {
      // The desktop's first subview is the frontmost one, so this reads the stacking order itself
      // and not the screen.
      auto* front = dynamic_cast<TWindow*>(Desktop->First());
      ASSERT_NE(front, nullptr);
      EXPECT_EQ(front->Title, title);
    };
  }
  Step Lists(std::vector<std::string> titles, int focused) {
    return [this, titles, focused] {
      auto* list = Top<TWindowListDialog>();
      ASSERT_NE(list, nullptr);
      ASSERT_NE(list->ListBox, nullptr);
      std::vector<std::string> shown;
      // The items are read through GetText and not off the screen, so entries scrolled out of view
      // are compared too.
      for (int i = 0; i < list->ListBox->Range; ++i) shown.push_back(list->ListBox->GetText(i, 80));
      EXPECT_EQ(shown, titles);
      EXPECT_EQ(list->ListBox->Focused, focused);
      EXPECT_EQ(list->Owner, app) << "it runs in the application, not on the desktop";
    };
  }
  // Borrowed pointers, in order of insertion, so windows[0] is the last title given. The desktop
  // owns the windows; a pointer is stale once its window closes or the run ends, hence the clear()
  // between runs.
  std::vector<TWindow*> windows;
};

// The list normally opens on the second window. With a single one the focus falls back to item 0,
// and OK brings forward a window that is in front already.
TEST_F(WindowList, OneWindowIsListedFocusedAndOkChangesNothing) {
  Run({
      Windows({"Select Printer"}),
      Command(cmWindowList),
      Shows("Window List"),
      Lists({"Select Printer"}, 0),
      Hint("Use cursor keys to examine windows in window list"),
      Keys({kbEnter}),
      Shows("Window List", false),
      Front("Select Printer"),
      [this] { EXPECT_EQ(Desktop->IndexOf(windows[0]), 1); },
  });
}

TEST_F(WindowList, TheSecondOfTwoIsFocusedAndOkOrTheHelpButtonBringsItToTheFront) {
  // A run swaps the two windows, so each way of closing gets its own run with new windows in the
  // original order.
  for (uint16_t close : {kbEnter, kbAltK}) {
    SCOPED_TRACE(close);
    windows.clear();
    Run({
        Windows({"Front", "Back"}),
        Front("Front"),
        Command(cmWindowList),
        Lists({"Front", "Back"}, 1),
        Keys({close}),
        Shows("Window List", false),
        Front("Back"),
        [this] { Desktop->ForEach([](TView* v) { Message(v, evCommand, cmClose, nullptr); }); },
    });
  }
  // The "Help" button closes the list as OK does.
  windows.clear();
  Run({
      Windows({"Front", "Back"}),
      Command(cmWindowList),
      [this] { ClickButton("Help"); },
      Shows("Window List", false),
      Front("Back"),
  });
}

// The focus starts on item 1, so Del closes Two and the focus returns to item 0. Alt-D then closes
// One, the item at 0, and leaves Three.
TEST_F(WindowList, DelClosesTheFocusedWindowAndListsTheRestFromTheFirst) {
  Run({
      Windows({"One", "Two", "Three"}),
      Command(cmWindowList),
      Lists({"One", "Two", "Three"}, 1),
      Keys({kbDel}),
      Lists({"One", "Three"}, 0),
      [this] { EXPECT_EQ(Desktop->FirstThat([](TView* v) {
                           auto* w = dynamic_cast<TWindow*>(v);
                           return w != nullptr && w->Title == "Two";
                         }),
                         nullptr); },
      Keys({kbAltD}),  // the Delete button
      Lists({"Three"}, 0),
      Keys({kbEsc}),
      Shows("Window List", false),
      Front("Three"),
  });
}

// Nothing was closed, yet the focus moves from item 1 to item 0: the list starts again from the
// first line after a refused close too.
TEST_F(WindowList, AWindowThatRefusesToCloseStaysListed) {
  Run({
      Windows({"Front", "Stubborn"}),
      Command(cmWindowList),
      Keys({kbDel}),
      Lists({"Front", "Stubborn"}, 0),
      Keys({kbEsc}),
  });
}

TEST_F(WindowList, ADoubleClickOnALineActsAsOk) {
  Run({
      Windows({"Front", "Middle", "Back"}),
      Command(cmWindowList),
      [this] {
        auto* list = Top<TWindowListDialog>();
        ASSERT_NE(list, nullptr);
        // Rows count from 0, so row 2 is the third item, Back. No ticks are advanced between the
        // two clicks, which keeps them within the double-click interval.
        const TPoint third = list->ListBox->MakeGlobal(TPoint{3, 2});
        vt.Click(third.x, third.y);
        vt.Click(third.x, third.y);
      },
      Shows("Window List", false),
      Front("Back"),
  });
}

// Del comes first to show that it leaves an empty list usable when there is no window to close.
// Focused is expected to be 0 even though no item 0 exists.
TEST_F(WindowList, AnEmptyDesktopGivesAnEmptyListThatOkCloses) {
  Run({
      Command(cmWindowList),
      Lists({}, 0),
      Keys({kbDel, kbEnter}),
      Shows("Window List", false),
  });
}

class MouseOptions : public ShellDialogs {
 protected:
  // Null unless the mouse dialog is running. BarCell, Tester and TesterAttr use the result
  // unchecked, so call them only from steps that run while the dialog is open.
  TMouseOptionsDialog* Dialog() { return Top<TMouseOptionsDialog>(); }
  // The screen cell of a point of the scroll bar (its right arrow at its last column).
  TPoint BarCell(int x) {
    TScrollBar* bar = Dialog()->MouseScrollBar;
    // A negative x counts back from the right end: on a bar 20 columns wide, -1 gives column 19,
    // the right arrow, while 0 gives the left arrow.
    return bar->MakeGlobal(TPoint{x < 0 ? bar->Size.x + x : x, 0});
  }
  Step ClickRightArrow() {
    return [this] {
      ASSERT_NE(Dialog(), nullptr);
      const TPoint p = BarCell(-1);
      vt.Click(p.x, p.y);
    };
  }
  TDoubleClickTest* Tester() {
    return dynamic_cast<TDoubleClickTest*>(
        Dialog()->FirstThat([](TView* v) { return dynamic_cast<TDoubleClickTest*>(v) != nullptr; }));
  }
  uint8_t TesterAttr() {
    const TPoint p = Tester()->MakeGlobal(TPoint{0, 0});
    return vt.Attr(p.x, p.y);
  }
};

// Starting from 8, each click on the arrow adds 1, and the global is read while the dialog is
// still open, so 9 and 10 show that it does not wait for OK.
TEST_F(MouseOptions, TheIntervalFollowsTheScrollBarAtOnceAndOkKeepsIt) {
  platform::DoubleDelay = 8;
  Run({
      Command(cmMouse),
      Shows("Mouse options"),
      [this] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->MouseScrollBar->Value, 8);
        EXPECT_EQ(Dialog()->OldDelay, 8);
      },
      ClickRightArrow(),
      [] { EXPECT_EQ(platform::DoubleDelay, 9); },
      ClickRightArrow(),
      [] { EXPECT_EQ(platform::DoubleDelay, 10); },
      Keys({kbEnter}),
      Shows("Mouse options", false),
      [] { EXPECT_EQ(platform::DoubleDelay, 10); },
  });
}

TEST_F(MouseOptions, CancelEscAndTheCloseBoxRestoreTheInterval) {
  const struct {
    const char* name;
    Step close;
  } ways[] = {
      {"Cancel", [this] { ClickButton("Cancel"); }},
      {"Esc", [this] { vt.FeedKey(kbEsc); }},
      {"close box",
       [this] {
         // Column 3 of the top frame row falls on the close box.
         const TPoint p = Dialog()->MakeGlobal(TPoint{3, 0});
         vt.Click(p.x, p.y);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Set anew for each way of closing. The two clicks raise the interval to 10 first, so the 8
    // found afterwards has to come from a restore.
    platform::DoubleDelay = 8;
    Run({
        Command(cmMouse),
        ClickRightArrow(),
        ClickRightArrow(),
        [] { EXPECT_EQ(platform::DoubleDelay, 10); },
        way.close,
        Shows("Mouse options", false),
        [] { EXPECT_EQ(platform::DoubleDelay, 8); },
    });
  }
}

TEST_F(MouseOptions, OnlyDoubleClicksWithinTheIntervalToggleTheTester) {
  platform::DoubleDelay = 20;
  // The tester's colour before any click. A step fills it in once the dialog is open, so the later
  // checks capture it by reference.
  uint8_t plain = 0;
  auto clicks = [this](int gapTicks) {
    return [this, gapTicks] {
      const TPoint p = Tester()->MakeGlobal(TPoint{1, 0});
      vt.Click(p.x, p.y);
      vt.AdvanceTicks(static_cast<uint32_t>(gapTicks));
      vt.Click(p.x, p.y);
    };
  };
  auto toggled = [this, &plain](bool expected) {
    return [this, &plain, expected] {
      EXPECT_EQ(Tester()->Clicked, expected);
      // The colour has to agree with Clicked, so a state that changed without being redrawn fails
      // here.
      EXPECT_EQ(TesterAttr() != plain, expected);
    };
  };
  Run({
      Command(cmMouse),
      [this, &plain] { plain = TesterAttr(); },
      [this] {
        const TPoint p = Tester()->MakeGlobal(TPoint{1, 0});
        vt.Click(p.x, p.y);
      },
      toggled(false),
      clicks(15),  // slow, but within 20 ticks
      toggled(true),
      clicks(0),
      toggled(false),
      // At the fastest setting the same slow pair is two single clicks.
      [this] {
        // Forty ticks are more than the interval of 20, so the first click on the bar cannot pair
        // with an earlier click.
        vt.AdvanceTicks(40);
        const TPoint p = BarCell(0);
        // Column 0 is the left arrow, which takes off 1 a click: 19 clicks bring the interval from
        // 20 down to 1.
        for (int i = 0; i < 19; ++i) vt.Click(p.x, p.y);
      },
      [] { EXPECT_EQ(platform::DoubleDelay, 1); },
      [this] { vt.AdvanceTicks(40); },
      clicks(15),
      toggled(false),
      Keys({kbEsc}),
  });
}

TEST_F(MouseOptions, ReverseButtonsOpensAsSetAndOnlyOkAppliesIt) {
  // Looked up again on each call, because every cmMouse opens a new dialog. Value holds one bit
  // per box, so 1 means that the first is ticked.
  auto box = [this] {
    return dynamic_cast<TCheckBoxes*>(
        Top<TMouseOptionsDialog>()->FirstThat([](TView* v) { return dynamic_cast<TCheckBoxes*>(v) != nullptr; }));
  };
  for (bool initially : {false, true}) {
    SCOPED_TRACE(initially);
    platform::MouseReverse = initially;
    // After Esc the second dialog opens with the unchanged setting, so one Alt-R followed by Enter
    // must leave the opposite: false becomes true and true becomes false.
    Run({
        Command(cmMouse),
        [&] { EXPECT_EQ(box()->Value, initially ? 1u : 0u); },
        Keys({kbAltR}),  // toggles the box
        [&] { EXPECT_EQ(box()->Value, initially ? 0u : 1u); },
        Keys({kbEsc}),
        [&] { EXPECT_EQ(platform::MouseReverse, initially) << "Esc leaves the setting"; },
        Command(cmMouse),
        Keys({kbAltR, kbEnter}),
        Shows("Mouse options", false),
        [&] { EXPECT_EQ(platform::MouseReverse, !initially) << "OK applies it"; },
    });
  }
}

TEST_F(ShellDialogs, ColourDialogAppliesThePaletteAfterOkOnly) {
  // A copy, not a reference, so it still holds the old palette after the dialog has changed the
  // application's.
  std::string before;
  uint8_t desktopAttr = 0;
  // A cell in the middle of the screen, covered by the desktop background once the dialog has
  // closed.
  auto desktopCell = [this] { return vt.Attr(40, 12); };
  Run({
      [&] {
        before = app->PaletteData();
        desktopAttr = desktopCell();
      },
      Command(cmColors),
      Shows("Colors"),
      // Desktop > Color: one colour to the right in the foreground selector, then Esc.
      Keys({kbTab, kbTab, kbRight, kbEsc}),
      Shows("Colors", false),
      [&] {
        EXPECT_EQ(app->PaletteData(), before);
        EXPECT_EQ(desktopCell(), desktopAttr);
      },
      Command(cmColors),
      Keys({kbTab, kbTab, kbRight, kbEnter}),
      Shows("Colors", false),
      [&] {
        const std::string& after = app->PaletteData();
        ASSERT_EQ(after.size(), before.size());
        // One step to the right adds 1 to the foreground in the low four bits, wrapping at 16, and
        // keeps the background in the high four: 0x71 becomes 0x72, and 0x7F becomes 0x70.
        const uint8_t expected = static_cast<uint8_t>((before[0] & 0xF0) | (((before[0] & 0x0F) + 1) % 16));
        EXPECT_EQ(static_cast<uint8_t>(after[0]), expected);
        // All the other palette entries must stay as they were, since just one colour was touched.
        EXPECT_EQ(after.substr(1), before.substr(1));
        EXPECT_EQ(desktopCell(), expected) << "the desktop is drawn in the new colour";
      },
  });
}

TEST_F(ShellDialogs, ChangeDirectoryShowsTheHintsOfItsControls) {
  Run({
      Command(cmChangeDir),
      Shows("Change Directory"),
      [this] {
        auto* dialog = Top<TChangeDirDialog>();
        ASSERT_NE(dialog, nullptr);
        // The dialog has no context of its own, so the hints checked below come from its controls.
        EXPECT_EQ(dialog->HelpCtx, 0);
        std::vector<std::pair<uint16_t, uint16_t>> buttons;
        for (TView* v : dialog->Subviews()) {
          if (auto* b = dynamic_cast<TButton*>(v)) buttons.emplace_back(b->Command, b->HelpCtx);
        }
        // Sorting makes the check independent of the order in which the dialog holds its buttons.
        // Pairs compare by command first, so expected has to be kept in ascending order of command
        // value.
        std::sort(buttons.begin(), buttons.end());
        const std::vector<std::pair<uint16_t, uint16_t>> expected = {
            {cmHelp, hcChDirHelp}, {cmOK, hcOKButton}, {cmChangeDir, hcChDirButton}, {cmRevert, hcRevertButton}};
        EXPECT_EQ(buttons, expected);
      },
      Hint("Enter drive and/or directory path"),
      Keys({kbTab}),
      Hint("Use cursor keys to navigate through directory tree"),
      Keys({kbEsc}),
      Shows("Change Directory", false),
  });
}

}  // namespace
