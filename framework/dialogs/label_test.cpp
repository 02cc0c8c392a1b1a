// TLabel in a running dialog: focusing its linked control by hot letter and mouse, and lighting
// up while that control has the focus.
#include "framework/dialogs/label.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/dialogs/button.h"
#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/views/keys.h"

namespace {

// Runs a dialog with two input lines, a button and a label for each line, and checks where the
// focus goes and how the labels are drawn. MakeLabels inserts the controls before the labels,
// because a label is given the pointer to its control, and this also makes Tab go from the first
// line to the second and then to the button. The dialog owns the views, so the pointers are good
// until it is deleted.
class LabelTest : public DialogTest {
 protected:
  void MakeLabels() {
    MakeDialog(10, 3, 50, 12);
    first = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 2, 30, 3), 20));
    second = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 4, 30, 5), 20));
    button = dialog->Insert(std::make_unique<TButton>(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
    firstLabel = dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 11, 3), "~F~irst", first));
    secondLabel = dialog->Insert(std::make_unique<TLabel>(TRect(2, 4, 11, 5), "~S~econd", second));
    Show();
  }

  TInputLine* first = nullptr;
  TInputLine* second = nullptr;
  TButton* button = nullptr;
  TLabel* firstLabel = nullptr;
  TLabel* secondLabel = nullptr;
};

TEST_F(LabelTest, HotLettersAndClicksFocusTheLink) {
  const struct {
    const char* name;
    std::vector<uint16_t> keys;
    int clickLabel;  // 0 none, 1 first, 2 second
    int focused;  // 1 the first line, 2 the second
    // Tells a letter that was typed into the line from one that was taken as a hot letter.
    const char* secondText;
  } cases[] = {
      {"Alt+letter from the other line", {kbAltS}, 0, 2, ""},
      {"Alt+letter back again", {kbAltS, kbAltF}, 0, 1, ""},
      {"a plain letter while a button is focused", {kbTab, kbTab, 's'}, 0, 2, ""},
      {"a plain letter in a line is typing", {kbTab, 'f'}, 0, 2, "f"},
      {"a click on the label", {}, 2, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeLabels();
    for (uint16_t k : c.keys) Key(k);
    if (c.clickLabel != 0) {
      const TPoint at = (c.clickLabel == 1 ? firstLabel : secondLabel)->MakeGlobal(TPoint{3, 0});
      vt.Click(at.x, at.y);
    }
    Pump();
    // The labels themselves never become the current view.
    EXPECT_EQ(dialog->Current, c.focused == 1 ? first : second);
    EXPECT_EQ(second->Data, c.secondText);
    Desktop->Delete(dialog);
    delete dialog;
  }
}

TEST_F(LabelTest, TheLabelOfTheFocusedControlIsHighlighted) {
  MakeLabels();
  const TPoint a = firstLabel->MakeGlobal(TPoint{2, 0});  // the "i" after the hot letter
  const TPoint b = secondLabel->MakeGlobal(TPoint{2, 0});
  EXPECT_TRUE(firstLabel->Light);
  EXPECT_FALSE(secondLabel->Light);
  // The two colours are compared with each other instead of with fixed values, so the test does
  // not depend on the palette.
  const uint8_t lit = vt.Attr(a.x, a.y);
  const uint8_t unlit = vt.Attr(b.x, b.y);
  EXPECT_NE(lit, unlit);
  Key(kbTab);
  Pump();
  EXPECT_FALSE(firstLabel->Light);
  EXPECT_TRUE(secondLabel->Light);
  EXPECT_EQ(vt.Attr(a.x, a.y), unlit);
  EXPECT_EQ(vt.Attr(b.x, b.y), lit);
  // The label starts two columns left of the "i", and its 9 columns show the text after one blank,
  // without the hot letter marks.
  EXPECT_EQ(vt.Cp437Row(a.y).substr(static_cast<size_t>(a.x - 2), 9), " First   ");
}

TEST_F(LabelTest, ALinkThatCannotBeFocusedStaysAlone) {
  MakeLabels();
  // One label now has a link that cannot take the focus, and the next has none at all.
  second->SetState(sfDisabled, true);
  auto* lonely = dialog->Insert(std::make_unique<TLabel>(TRect(2, 6, 11, 7), "~L~onely", nullptr));
  Keys({kbAltS, kbAltL});
  const TPoint at = lonely->MakeGlobal(TPoint{1, 0});
  vt.Click(at.x, at.y);
  Pump();
  EXPECT_EQ(dialog->Current, first);
}

}  // namespace
