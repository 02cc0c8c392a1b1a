// MessageBox on the desktop: the formatted text, the title of each kind, the buttons and the
// command that comes back.
#include "framework/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/dialog_testing.h"
#include "framework/views/keys.h"

namespace {

TEST_F(DialogTest, MessageBoxReturnsTheChosenCommand) {
  const struct {
    const char* name;
    uint16_t options;
    std::vector<uint16_t> keys;
    uint16_t result;
  } cases[] = {
      {"Enter takes the first button", mfError | mfOKButton, {kbEnter}, cmOK},
      {"Esc cancels", mfWarning | mfOKButton, {kbEsc}, cmCancel},
      {"Yes by its letter", mfConfirmation | mfYesNoCancel, {kbAltY}, cmYes},
      {"No by its plain letter", mfConfirmation | mfYesNoCancel, {'n'}, cmNo},
      {"Tab to Cancel", mfConfirmation | mfYesNoCancel, {kbTab, kbTab, kbEnter}, cmCancel},
      {"OK and Cancel, Enter", mfInformation | mfOKCancel, {kbEnter}, cmOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint16_t k : c.keys) Key(k);
    Key(kbEsc);  // ends the box should the keys not
    EXPECT_EQ(MessageBox(*Desktop, "Question", {}, c.options), c.result);
    Pump();
    EXPECT_EQ(Desktop->Current, nullptr) << "the box is gone";
  }
}

TEST_F(DialogTest, MessageBoxShowsItsFormattedTextCentredOnTheDesktop) {
  const struct {
    uint16_t kind;
    const char* title;
  } kinds[] = {{mfWarning, "Warning"}, {mfError, "Error"}, {mfInformation, "Information"},
               {mfConfirmation, "Confirm"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.title);
    vt.WaitForFrame();
    Key(kbEsc);
    MessageBox(*Desktop, "Cannot find file (%s).", {"PRINTER.RES"}, k.kind | mfOKButton | mfCancelButton);
    // The screen as it was while the box was up: 40 x 9, centred on the 80 x 23 desktop that
    // starts on row 1.
    const auto title = vt.Find(k.title);
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->second, 1 + (23 - 9) / 2);
    const auto text = vt.Find("Cannot find file (PRINTER.RES).");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->first, (80 - 40) / 2 + 3);
    EXPECT_EQ(text->second, title->second + 2);
    // The two buttons side by side on the third line from the bottom, centred.
    const auto ok = vt.Find("OK");
    const auto cancel = vt.Find("Cancel");
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->second, title->second + 6);
    EXPECT_EQ(cancel->second, ok->second);
    EXPECT_EQ(cancel->first - ok->first, 12 + 2 - 4);
    Pump();
  }
}

TEST_F(DialogTest, MessageBoxRectUsesItsBoundsAndWrapsLongText) {
  vt.WaitForFrame();
  Key(kbEsc);
  MessageBoxRect(*Desktop, TRect(2, 2, 32, 12), "%s %d", {"a long message that needs more lines than one", 42},
                 mfInformation | mfOKButton);
  const auto first = vt.Find("a long message that needs");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->first, 2 + 3);
  EXPECT_EQ(first->second, 1 + 2 + 2);
  const auto second = vt.Find("more lines than one 42");
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->second, first->second + 1);
}

// A text longer than the four lines of the standard box makes the box taller, so that all of it
// is read above the buttons.
TEST_F(DialogTest, MessageBoxGrowsToShowALongTextWhole) {
  vt.WaitForFrame();
  Key(kbEsc);
  MessageBox(*Desktop, "%s is damaged: %s. It was left unchanged.",
             {"PRINTER.RES", "printer \"HP LaserJet 4 (PCL 5)\": the stored object at 702 has type "
                             "39321, not a printer record (20050)"},
             mfError | mfOKButton);
  const auto title = vt.Find("Error");
  const auto last = vt.Find("unchanged.");
  const auto ok = vt.Find("OK");
  ASSERT_TRUE(title && last && ok);
  EXPECT_LT(last->second, ok->second);
  EXPECT_EQ(ok->second - title->second, 6 + 1) << "five lines of text, one more than the standard box";
  EXPECT_EQ(title->second, 1 + (23 - 10) / 2) << "still centred";
}

}  // namespace
