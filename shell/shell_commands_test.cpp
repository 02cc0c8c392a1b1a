// The shell application's commands on the generated resource set, in the virtual terminal: the
// command table, the mouse filter, Tile and Cascade, Clear Desktop, the Lines and Heap view
// toggles with their menu items and hints, the status message, and the move/resize text while a
// window is dragged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/desktop.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/input_line.h"
#include "framework/menus/menu_bar.h"
#include "framework/views/keys.h"
#include "platform/virtual_terminal.h"
#include "shell/shell_app_testing.h"
#include "shell/heap_view.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"
#include "shell/shell_help_ctx.h"

namespace {

using platform::VirtualTerminal;

// The scripted shell, recording what reaches UnhandledCommand and what the framework's handling
// after the table still receives.
class TScriptedShell : public restest::TScripted<TShellApp> {
 public:
  using TScripted::TScripted;

  // Keys and commands share one vector: a command is stored as its own number, a key event as
  // kKeyEntry (255) whatever key it was. An unhandled 4001 followed by an unhandled Ctrl-C
  // therefore gives {4001, 255}.
  void UnhandledCommand(TEvent& event) override {
    unhandled.push_back(event.what == evCommand ? event.message.command : kKeyEntry);
  }
  // Looks at the event only after TShellApp has finished with it. The table dispatch clears a
  // command its handler took, so event.what is no longer evCommand and nothing is recorded. A
  // number appears here only if no one along the way cleared the event.
  void HandleEvent(TEvent& event) override {
    TShellApp::HandleEvent(event);
    if (event.what == evCommand) reachedFramework.push_back(event.message.command);
  }

  // Both lists grow for the whole run, so a step that checks them must be preceded by one that
  // clears them.
  std::vector<uint16_t> unhandled, reachedFramework;
};

// A window that refuses to close.
class TStubbornWindow : public TWindow {
 public:
  using TWindow::TWindow;
  // Only cmClose is refused. Other commands, cmQuit among them, still get TWindow's answer, so
  // such a window survives Clear Desktop without blocking the end of the script.
  bool Valid(uint16_t command) override { return command != cmClose && TWindow::Valid(command); }
};

using Steps = std::vector<std::function<void()>>;

// Steps are built before Run creates the terminal and the application, so the helpers below return
// closures that capture this and read vt and app when they execute. Calling HeapView, StatusRow or
// AddWindow directly in a test body, outside a step or setup, would use a null pointer.
class ShellCommands : public restest::ShellAppTest {
 protected:
  // Runs the application on a terminal of the given size through the steps; setup runs on the
  // constructed application before the loop starts.
  void Run(int columns, int rows, Steps steps,
           const std::function<void(TScriptedShell&)>& setup = nullptr) {
    vt = std::make_unique<VirtualTerminal>(columns, rows);
    // The terminal has to be active before the shell is constructed, because the constructor
    // already lays out the menu bar, the status line and the Lines item for the screen in force.
    platform::SetActiveTerminal(vt.get());
    TScriptedShell shell(std::move(steps));
    // Set before setup is called, since setup may use helpers such as HeapView() that go through
    // app.
    app = &shell;
    if (setup) setup(shell);
    shell.Run();
    // Without this check, a loop that ended early would skip the remaining steps, and their
    // expectations, unnoticed.
    EXPECT_TRUE(shell.Finished());
    app = nullptr;
  }
  // Feeds all codes within one step, so nothing can be checked between them; use separate Keys
  // steps where the screen matters in between. The codes are copied because the step runs after
  // the argument is gone.
  std::function<void()> Keys(std::vector<uint16_t> codes) {
    return [this, codes] {
      for (uint16_t k : codes) vt->FeedKey(k);
    };
  }
  // The command is only queued here and is handled when the event loop fetches it, so its effect
  // must be checked in a later step.
  std::function<void()> Command(uint16_t command) {
    return [this, command] { app->Put(command); };
  }
  // The last argument asks for disabled items as well. The resize test reads Item(cmLines)->Param
  // while cmLines is disabled and would otherwise dereference nullptr.
  TMenuItem* Item(uint16_t command) {
    return FindMenuItem(static_cast<TMenuBar*>(MenuBar)->Menu, command, true);
  }
  // Finds the view by its type among the application's direct subviews, so it is found while
  // hidden too.
  THeapView* HeapView() {
    for (TView* v : app->Subviews()) {
      if (auto* h = dynamic_cast<THeapView*>(v)) return h;
    }
    return nullptr;
  }
  // Uses the application's height, not the terminal's: in 25-line mode on a 50-row terminal the
  // status line is on row 24, not 49.
  std::string StatusRow() { return vt->Row(app->Size.y - 1); }
  // The desktop owns the window, and the pointer returned is valid only until the window is
  // closed. The tileable flag is set or cleared explicitly, so the tests do not depend on
  // TWindow's default.
  TWindow* AddWindow(bool tileable, bool stubborn = false) {
    const TRect r(5, 2, 40, 12);
    std::unique_ptr<TWindow> w = stubborn ? std::make_unique<TStubbornWindow>(r, "W", 0)
                                          : std::make_unique<TWindow>(r, "W", 0);
    if (tileable) {
      w->Options |= ofTileable;
    } else {
      w->Options &= static_cast<uint16_t>(~ofTileable);
    }
    return Desktop->Insert(std::move(w));
  }
  int Windows() {
    int n = 0;
    // The cast leaves out views that are not windows, such as the desktop's background, so an
    // emptied desktop counts 0.
    for (TView* v : Desktop->Subviews()) n += dynamic_cast<TWindow*>(v) != nullptr;
    return n;
  }

  std::unique_ptr<VirtualTerminal> vt;
  // Points to a local of Run and is nullptr outside it.
  TScriptedShell* app = nullptr;
};

TEST_F(ShellCommands, TheTableRoutesEachCommandToItsHandler) {
  // The DOS shell command starts a program that exits at once, so the script goes on without
  // waiting for input.
  setenv("SHELL", "/bin/true", 1);
  const struct {
    uint16_t command;
    bool handled;  // by the table: neither UnhandledCommand nor the framework sees it
  } cases[] = {
      {cmHeapView, true}, {cmLines, true}, {cmClearDesktop, true},
      {cmDosShell, true}, {4001, false},   {cmQuit + 1000, false},
  };
  // Gives cmClearDesktop a history entry and a window to remove; otherwise the zero counts at the
  // end would prove nothing.
  Steps steps{[&] {
    HistoryAdd(1, "kept until Clear Desktop");
    AddWindow(true);
  }};
  for (const auto& c : cases) {
    // Each case takes two steps: this one empties the records and queues the command, the next one
    // looks at them after the loop has handled it. Both refer to the element of cases, which
    // outlives Run.
    steps.push_back([&] {
      app->unhandled.clear();
      app->reachedFramework.clear();
      app->Put(c.command);
    });
    steps.push_back([&] {
      SCOPED_TRACE(c.command);
      EXPECT_EQ(app->unhandled.empty(), c.handled);
      EXPECT_EQ(app->reachedFramework.empty(), c.handled);
    });
  }
  // The combined effect of one pass through the table: the heap view went from hidden to visible,
  // the 50-row screen dropped to 25 lines, and the terminal was suspended once for the shell.
  steps.push_back([&] {
    EXPECT_TRUE(HeapView()->GetState(sfVisible));
    EXPECT_EQ(app->Size.y, 25) << "Lines left 43/50-line mode";
    EXPECT_EQ(HistoryCount(1), 0);
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(vt->SuspendCount(), 1);
    // The last case left its unhandled number here, and the key check below expects exactly one
    // entry.
    app->unhandled.clear();
  });
  // Keys go to entry 255 when there is one, otherwise to UnhandledCommand.
  std::vector<uint16_t> keys;
  steps.push_back(Keys({kbCtrlC}));
  steps.push_back([&] {
    EXPECT_EQ(app->unhandled, (std::vector<uint16_t>{TShellApp::kKeyEntry}));
    // The handler keeps a reference to keys, which is declared in the test body and so outlives
    // the shell that stores the handler.
    app->SetHandler(TShellApp::kKeyEntry,
                    [&keys](TEvent& e) { keys.push_back(e.keyDown.keyCode); });
  });
  steps.push_back(Keys({kbCtrlC}));
  steps.push_back([&] { EXPECT_EQ(keys, (std::vector<uint16_t>{kbCtrlC})); });
  Run(80, 50, steps);
  unsetenv("SHELL");
}

// The terminal draws the pointer and never hides it, so the click the user sees land acts, the
// first one after a key included; MouseShown only records what the filter decided.
TEST_F(ShellCommands, TheFirstClickAfterTypingActs) {
  Run(80, 25, {
                  Keys({'a'}),
                  [&] {
                    EXPECT_FALSE(app->MouseShown);
                    vt->Click(2, 0);  // the menu bar's ≡, with no move before it
                  },
                  [&] {
                    EXPECT_TRUE(app->MouseShown);
                    EXPECT_TRUE(vt->Find("About...").has_value()) << "the click acted";
                  },
                  Keys({kbEsc}),
                  Keys({'a'}),
                  [&] {
                    ASSERT_FALSE(app->MouseShown);
                    // The cursor state must change in this very call: the check follows at once,
                    // with no mouse event in between.
                    app->SetHideMouseOnKey(false);
                    EXPECT_TRUE(app->MouseShown) << "switching the option off shows the cursor";
                  },
                  Keys({'a'}),
                  [&] {
                    EXPECT_TRUE(app->MouseShown) << "with the option off a key never hides it";
                    vt->Click(2, 0);
                  },
                  [&] { EXPECT_TRUE(vt->Find("About...").has_value()); },
                  Keys({kbEsc}),
              });
}

// The two commands are recomputed on idle passes, so each change to the desktop is checked one
// step later. A plain window leaves them disabled, a tileable one beside it enables them, and
// closing that one disables them again although the plain window remains.
TEST_F(ShellCommands, TileAndCascadeAreEnabledOnlyWithATileableViewOnTheDesktop) {
  TWindow* plain = nullptr;
  TWindow* tileable = nullptr;
  auto enabled = [](bool on) {
    return [on] {
      EXPECT_EQ(TView::CommandEnabled(cmTile), on);
      EXPECT_EQ(TView::CommandEnabled(cmCascade), on);
    };
  };
  Run(80, 25, {
                  enabled(false),
                  [&] { plain = AddWindow(false); },
                  enabled(false),
                  [&] { tileable = AddWindow(true); },
                  enabled(true),
                  [&] { tileable->Close(); },
                  enabled(false),
                  [&] { plain->Close(); },
              });
}

TEST_F(ShellCommands, ClearDesktopClosesWhatMayCloseAndEmptiesTheHistory) {
  TWindow* stubborn = nullptr;
  Run(80, 25, {
                  [&] {
                    HistoryAdd(3, "one");
                    // Inserted first, so the sweep has to get past a window that refuses and still
                    // close the other two, tileable or not.
                    stubborn = AddWindow(true, true);
                    AddWindow(true);
                    AddWindow(false);
                  },
                  Command(cmClearDesktop),
                  [&] {
                    EXPECT_EQ(Windows(), 1);
                    EXPECT_EQ(Desktop->IndexOf(stubborn), 1);
                    EXPECT_EQ(HistoryCount(3), 0);
                    EXPECT_NE(Desktop->Background, nullptr);
                    // The window refuses cmClose, so the test takes it out itself. Delete only
                    // unlinks it; ownership passes to the test, which then frees it.
                    Desktop->Delete(stubborn);
                    delete stubborn;
                  },
              });
}

TEST_F(ShellCommands, LinesSwitchesTheModeAndRewritesItsItem) {
  struct State {
    int height;
    const char* param;
    uint16_t helpCtx;
    const char* hint;
  };
  const State tall{50, "43/50", hcLinesTall, "Use a display of 25 lines by 80 columns"};
  const State low{25, "   25", hcLines25,
                  "Display 43 lines by 80 columns (EGA) or 50 lines by 80 cols"};
  Steps steps;
  // A 50-row terminal starts in the tall mode, so the first state is checked without a command;
  // each later one is reached by one cmLines.
  bool first = true;
  for (const State* s : {&tall, &low, &tall}) {
    if (!first) steps.push_back(Command(cmLines));
    first = false;
    steps.push_back([this, s] {
      SCOPED_TRACE(s->height);
      EXPECT_EQ(app->Size.y, s->height);
      TMenuItem* lines = Item(cmLines);
      ASSERT_NE(lines, nullptr);
      EXPECT_EQ(lines->Param, s->param);
      EXPECT_EQ(lines->HelpCtx, s->helpCtx);
      // Nine cells ending one column short of the right edge: columns 70 to 78 of 80, on row 49
      // when the height is 50 and row 24 when it is 25.
      EXPECT_EQ(HeapView()->GetBounds(), TRect(70, s->height - 1, 79, s->height));
      // Opens the Options menu with Lines highlighted, so the next step can read both the item and
      // its hint on the screen.
      vt->FeedKey(kbAltO);
    });
    steps.push_back([this, s] {
      SCOPED_TRACE(s->height);
      const auto shown = vt->Find("Lines");
      ASSERT_TRUE(shown.has_value());
      EXPECT_NE(vt->Row(shown->second).find(s->param), std::string::npos)
          << vt->Row(shown->second);
      EXPECT_NE(StatusRow().find(s->hint), std::string::npos) << StatusRow();
      vt->FeedKey(kbEsc);
    });
  }
  Run(80, 50, steps);
}

// Below 43 rows the screen is the whole terminal and Lines is disabled; from 43 rows on Lines
// switches, and a resize keeps the mode chosen while the terminal can show it. The status line
// and the heap view stay on the last row throughout.
TEST_F(ShellCommands, LinesFollowsTheTerminalAndKeepsTheModeChosen) {
  struct Step {
    int rows;        // the terminal is resized to this first (0: not resized)
    bool lines;      // then Lines is chosen
    int height;      // the screen's rows after both
    bool enabled;    // cmLines
    const char* param;
  };
  // The mode chosen survives a stay below 43 rows. After Lines picks 25, shrinking to 30 shows all
  // 30 rows and growing to 60 returns to 25. After Lines picks the tall mode at 60, shrinking to
  // 32 and growing to 50 gives 50. Below 43 rows the item reads "   25" whatever was chosen.
  const Step table[] = {
      {0, false, 30, false, "   25"},  {43, false, 43, true, "43/50"},
      {0, true, 25, true, "   25"},    {50, false, 25, true, "   25"},
      {30, false, 30, false, "   25"}, {60, false, 25, true, "   25"},
      {0, true, 60, true, "43/50"},    {32, false, 32, false, "   25"},
      {50, false, 50, true, "43/50"},
  };
  Steps steps;
  for (const Step& step : table) {
    // The resize, the command and the check are separate steps, so each change has been processed
    // before the next begins.
    if (step.rows != 0) steps.push_back([this, step] { vt->SetSize(80, step.rows); });
    if (step.lines) steps.push_back(Command(cmLines));
    steps.push_back([this, step] {
      SCOPED_TRACE(std::to_string(vt->Rows()) + " rows" + (step.lines ? ", Lines" : ""));
      EXPECT_EQ(app->Size.y, step.height);
      EXPECT_EQ(TView::CommandEnabled(cmLines), step.enabled);
      EXPECT_EQ(Item(cmLines)->Param, step.param);
      EXPECT_EQ(StatusLine->GetBounds(), TRect(0, step.height - 1, 80, step.height));
      EXPECT_EQ(HeapView()->GetBounds(), TRect(70, step.height - 1, 79, step.height));
      EXPECT_TRUE(StatusRow().starts_with(" F1 Help")) << StatusRow();
    });
  }
  Run(80, 30, steps);
}

// The figure comes from a fixed source, so what is drawn does not depend on the allocator.
TEST_F(ShellCommands, HeapViewToggleShowsTheFigureAndRewritesItsItem) {
  // The heap view reads this variable through a reference installed by the setup function before
  // the loop starts; changing it in a step changes the next figure drawn.
  int64_t freeHeap = 654321;
  Run(
      80, 25,
      {
          [&] {
            ASSERT_NE(HeapView(), nullptr);
            EXPECT_FALSE(HeapView()->GetState(sfVisible));
            EXPECT_EQ(HeapView()->GetBounds(), TRect(70, 24, 79, 25));
            EXPECT_EQ(Item(cmHeapView)->Param, "Off");
            EXPECT_EQ(Item(cmHeapView)->HelpCtx, hcHeapViewShow);
          },
          Command(cmHeapView),
          [&] {
            EXPECT_TRUE(HeapView()->GetState(sfVisible));
            EXPECT_EQ(Item(cmHeapView)->Param, " On");
            EXPECT_EQ(Item(cmHeapView)->HelpCtx, hcHeapViewHide);
            // The figure is right-aligned in the nine cells: three blanks and six digits.
            EXPECT_EQ(vt->Row(24).substr(70, 9), "   654321");
            freeHeap = 7;
          },
          // The idle pass draws the new figure.
          [&] { EXPECT_EQ(vt->Row(24).substr(70, 9), "        7"); },
          Command(cmHeapView),
          [&] {
            EXPECT_FALSE(HeapView()->GetState(sfVisible));
            EXPECT_EQ(Item(cmHeapView)->Param, "Off");
            EXPECT_EQ(Item(cmHeapView)->HelpCtx, hcHeapViewShow);
            // Once the view is hidden, the blank end of the status line shows through again.
            EXPECT_EQ(vt->Row(24).substr(70, 9), std::string(9, ' '));
          },
      },
      [&](TScriptedShell&) { HeapView()->FreeHeap = [&] { return freeHeap; }; });
}

// The message is put up at 25 lines, on row 24, and has to move to row 49 when the second cmLines
// brings back 50 lines.
TEST_F(ShellCommands, TheStatusMessageStaysOnTheLastLineAcrossALinesSwitch) {
  Run(80, 50, {
                  Command(cmLines),
                  [&] { app->ShowStatusMessage("Reading %s ...", "VARNEX.DSK"); },
                  [&] {
                    EXPECT_TRUE(vt->Row(24).starts_with("Reading VARNEX.DSK ...")) << vt->Row(24);
                  },
                  Command(cmLines),
                  [&] {
                    EXPECT_TRUE(vt->Row(49).starts_with("Reading VARNEX.DSK ...")) << vt->Row(49);
                    app->HideStatusMessage();
                    EXPECT_EQ(app->StatusMessage, nullptr);
                  },
                  [&] { EXPECT_TRUE(vt->Row(49).starts_with(" F1 Help")) << vt->Row(49); },
              });
}

TEST_F(ShellCommands, DraggingADialogShowsTheMoveAndResizeText) {
  TDialog* d = nullptr;
  std::vector<std::string> statusRows;
  Run(80, 25,
      {
          [&] {
            auto dialog = std::make_unique<TDialog>(TRect(10, 3, 50, 13), "D");
            dialog->HelpCtx = hcAboutDialog;
            // A focused control with a help context of its own: dragging still wins.
            auto line = std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10);
            line->HelpCtx = hcChDirInput;
            dialog->Insert(std::move(line));
            d = Desktop->Insert(std::move(dialog));
          },
          [&] {
            EXPECT_TRUE(StatusRow().starts_with(" F1 Help ")) << StatusRow();
            // The move text is on the screen only while the drag runs its own event loop, between
            // two steps of the script. The hook runs on that loop's idle passes as well, so it can
            // catch those rows.
            app->idleHook = [&] { statusRows.push_back(StatusRow()); };
            vt->FeedKey(kbCtrlF5);
            vt->WaitForFrame();
            vt->FeedKey(kbRight);
            vt->FeedKey(kbEnter);
          },
          [] {},  // the drag's own loop took the settling pass
          [&] {
            app->idleHook = nullptr;
            // One kbRight moved the dialog from column 10 to 11, and kbEnter ended the drag with
            // that position kept.
            EXPECT_EQ(d->Origin.x, 11);
            EXPECT_TRUE(StatusRow().starts_with(" F1 Help ")) << StatusRow();
            // One matching row is enough, because the hook also records passes before and after
            // the drag, when the ordinary text is shown.
            bool moveText = false;
            for (const std::string& row : statusRows) {
              moveText = moveText || row.starts_with(" \u2191\u2193\u2192\u2190 Move ");
            }
            EXPECT_TRUE(moveText) << ::testing::PrintToString(statusRows);
            d->Close();
          },
      });
}

TEST_F(ShellCommands, AltSpaceOpensTheSystemMenuAndCtrlCIsOnlyAKey) {
  Run(80, 25, {
                  [&] { vt->FeedBytes("\x1b "); },
                  [&] {
                    EXPECT_TRUE(vt->Find("About...").has_value()) << vt->Text();
                    EXPECT_TRUE(vt->Find("Clear Desktop").has_value());
                  },
                  Keys({kbEsc, kbEsc}),
                  [&] {
                    // Drops whatever the earlier keys left, so the single entry expected next can
                    // only come from Ctrl-C.
                    app->unhandled.clear();
                    vt->FeedBytes("\x03");
                  },
                  [&] {
                    EXPECT_EQ(app->unhandled, (std::vector<uint16_t>{TShellApp::kKeyEntry}));
                    // EndState is still 0 while the loop has not been told to stop; quitting would
                    // have set it to cmQuit.
                    EXPECT_EQ(app->EndState, 0) << "Ctrl-C does not end the program";
                  },
              });
}

}  // namespace
