// The application frame on the generated resource set, in the virtual terminal: the stored menu
// bar and status line take the first and the last line of whatever screen there is, and the status
// line shows the hint of the highlighted menu item, after every key of its definition.
#include "shell/shell_app.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/menus/menu_bar.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/string_list.h"
#include "framework/views/keys.h"
#include "platform/virtual_terminal.h"
#include "shell/shell_app_testing.h"
#include "shell/hint_status_line.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"

namespace {

using platform::VirtualTerminal;

using ScriptedApp = restest::TScripted<TShellApp>;

class ShellApp : public restest::ShellAppTest {
 protected:
  void Run(VirtualTerminal& vt, std::vector<std::function<void()>> steps) {
    platform::SetActiveTerminal(&vt);
    ScriptedApp app(std::move(steps));
    app.Run();
    EXPECT_TRUE(app.Finished());
  }
};

TEST_F(ShellApp, MenuBarAndStatusLineTakeTheFirstAndLastLine) {
  const struct {
    int columns, rows, statusRow;
  } screens[] = {{80, 25, 24}, {100, 30, 29}, {60, 20, 19}, {80, 60, 59}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.columns) + "x" + std::to_string(screen.rows));
    VirtualTerminal vt(screen.columns, screen.rows);
    Run(vt, {[&] {
          ASSERT_NE(MenuBar, nullptr);
          ASSERT_NE(StatusLine, nullptr);
          EXPECT_EQ(MenuBar->GetBounds(), TRect(0, 0, screen.columns, 1));
          EXPECT_EQ(StatusLine->GetBounds(),
                    TRect(0, screen.statusRow, screen.columns, screen.statusRow + 1));
          EXPECT_TRUE(vt.Row(0).starts_with("  \u2261  File  Options  Window  Help ")) << vt.Row(0);
          EXPECT_TRUE(vt.Row(screen.statusRow)
                          .starts_with(" F1 Help  Alt-X Exit  Alt-F3 Close  F10 Menu "))
              << vt.Row(screen.statusRow);
          auto* line = dynamic_cast<THintStatusLine*>(StatusLine);
          ASSERT_NE(line, nullptr);
          EXPECT_NE(line->Hints, nullptr);
        }});
  }
}

TEST_F(ShellApp, StatusLineShowsTheHintOfTheHighlightedItem) {
  VirtualTerminal vt(80, 25);
  auto keys = [&vt](std::vector<uint16_t> codes) {
    return [&vt, codes] {
      for (uint16_t k : codes) vt.FeedKey(k);
    };
  };
  auto status = [&vt](const std::string& expected) {
    return [&vt, expected] { EXPECT_TRUE(vt.Row(24).starts_with(expected)) << vt.Row(24); };
  };
  Run(vt, {
              keys({kbF10}),
              status(" F1 Help \u2502 System commands "),
              keys({kbDown}),
              [&] { EXPECT_TRUE(vt.Find("About...").has_value()); },
              status(" F1 Help \u2502 Show version and copyright information "),
              keys({kbRight, kbRight}),
              [&] { EXPECT_TRUE(vt.Find("Retrieve options...").has_value()); },
              status(" F1 Help \u2502 Display 43 lines by 80 columns (EGA) or 50 lines by 80 cols"),
              keys({kbDown, kbDown, kbDown}),
              status(" F1 Help \u2502 Display a heap-view at the right-bottom corner of the screen"),
              keys({kbDown}),
              status(" F1 Help \u2502 Save all the settings you've made in the Options menu "),
              keys({kbEsc, kbEsc}),
              status(" F1 Help  Alt-X Exit  Alt-F3 Close  F10 Menu "),
              [&] { EXPECT_EQ(vt.Row(24).find("\u2502"), std::string::npos) << vt.Row(24); },
          });
}

// Every hint of the resource set stands in a context whose definition shows one key; a hint for
// context 0 must follow all four keys of the desktop's definition, not the first.
TEST_F(ShellApp, TheHintFollowsTheLastKeyOfItsDefinition) {
  TMemoryStream hintStream;  // the list reads its strings from here; it outlives the application
  TStrListMaker hints;
  ASSERT_TRUE(hints.Put(0, "A hint on the desktop"));
  hintStream.Put(&hints);
  hintStream.Seek(0);
  VirtualTerminal vt(80, 25);
  Run(vt, {
              [&] {
                auto* line = dynamic_cast<THintStatusLine*>(StatusLine);
                ASSERT_NE(line, nullptr);
                line->Hints = GetAs<TStringList>(hintStream);
                line->DrawView();
              },
              [&] {
                EXPECT_TRUE(vt.Row(24).starts_with(
                    " F1 Help  Alt-X Exit  Alt-F3 Close  F10 Menu \u2502 A hint on the desktop "))
                    << vt.Row(24);
              },
          });
}

TEST_F(ShellApp, AltXEndsTheEventLoop) {
  VirtualTerminal vt(80, 25);
  platform::SetActiveTerminal(&vt);
  TShellApp app;
  vt.FeedKey(kbAltX);
  app.Run();
  EXPECT_EQ(app.EndState, cmQuit);
}

}  // namespace
