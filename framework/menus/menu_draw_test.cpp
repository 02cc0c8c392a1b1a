// The menu bar and a menu box drawn wider than the longest line a view draws: the cells up to
// that width show the view, the ones past it are left as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/menus/menu_bar.h"
#include "framework/menus/menu_box.h"
#include "framework/views/view_testing.h"

namespace {

TEST(MenuDraw, ABarAndABoxWiderThanTheLongestLineDrawUpToItsEnd) {
  const int width = maxViewWidth + 200;
  TTestRoot root(width, 4);
  root.Insert(std::make_unique<TMenuBar>(TRect(0, 0, width, 1),
                                         NewMenu(NewItem("~F~ile", "", 0, 100, 0))));
  // An item whose name alone makes the box wider than the longest line.
  std::unique_ptr<TMenu> menu =
      NewMenu(NewItem(std::string(maxViewWidth + 100, 'x'), "", 0, 100, 0));
  root.Insert(std::make_unique<TMenuBox>(TRect(0, 1, width, 4), menu.get(), nullptr));
  const struct {
    int y;
    std::string start;  // the first cells of the row
    char last;          // the last cell a line can hold
  } rows[] = {
      {0, "  File ", ' '},
      {1, " \xDA\xC4\xC4", '\xC4'},
      {2, " \xB3 xx", 'x'},
      {3, " \xC0\xC4\xC4", '\xC4'},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.y);
    const std::string row = root.Row(r.y);
    EXPECT_EQ(row.substr(0, r.start.size()), r.start);
    EXPECT_EQ(row[maxViewWidth - 1], r.last);
    EXPECT_TRUE(root.screen.At(maxViewWidth, r.y) == TCell{}) << "past the line: untouched";
  }
}

}  // namespace
