// The dialog controls of vxdialogs end to end in tmux, by mouse and by keyboard: check boxes and
// radio buttons chosen by clicks, Space and arrows, a button released outside itself doing
// nothing, and OK taking the dialog's data record to the results window.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

std::unique_ptr<TmuxSession> StartDemoDialog() {
  std::unique_ptr<TmuxSession> s = StartProgram({VXDIALOGS_PATH}, "Alt-X Exit");
  if (!s) return nullptr;
  EXPECT_TRUE(s->SendKeys({"M-f"}));
  EXPECT_TRUE(s->WaitForText("Dialog..."));
  EXPECT_TRUE(s->SendKeys({"d"}));
  EXPECT_TRUE(s->WaitForText("Hint: type a name")) << s->Screen();
  return s;
}

void QuitDemo(TmuxSession& s) {
  ASSERT_TRUE(s.SendKeys({"M-x"}));
  std::optional<int> ended = s.WaitForExit();
  ASSERT_TRUE(ended) << s.Screen();
  EXPECT_EQ(*ended, 0);
}

TEST(VxdialogsControls, ClicksChooseItemsAndPressOK) {
  auto s = StartDemoDialog();
  ASSERT_TRUE(s);
  for (const char* item : {"Italic", "Right"}) {
    auto [x, y] = s->Find(item);
    ASSERT_GE(x, 0) << s->Screen();
    ASSERT_TRUE(s->Click(x, y));
  }
  EXPECT_TRUE(s->WaitForText("[X] Italic")) << s->Screen();
  EXPECT_TRUE(s->WaitForText("(\u2022) Right")) << s->Screen();

  // Pressed on Cancel and released away from it: nothing happens.
  auto [cx, cy] = s->Find("Cancel");
  ASSERT_GE(cx, 0) << s->Screen();
  ASSERT_TRUE(s->MousePress(cx, cy));
  ASSERT_TRUE(s->MouseDrag(cx, cy + 4));
  ASSERT_TRUE(s->MouseRelease(cx, cy + 4));
  auto [ox, oy] = s->Find("OK");
  ASSERT_GE(ox, 0) << s->Screen();
  ASSERT_TRUE(s->Click(ox, oy));
  EXPECT_TRUE(s->WaitForText("OK name=\"\" style=2 align=2")) << s->Screen();
  QuitDemo(*s);
}

TEST(VxdialogsControls, SpaceAndArrowsSetTheClustersAndEnterAccepts) {
  auto s = StartDemoDialog();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"Tab", "Space", "Down", "Space"}));
  ASSERT_TRUE(s->WaitForText("Hint: italic style")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Tab", "Down", "Down"}));
  ASSERT_TRUE(s->WaitForText("Hint: align right")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForText("OK name=\"\" style=3 align=2")) << s->Screen();
  QuitDemo(*s);
}

}  // namespace
}  // namespace e2e
