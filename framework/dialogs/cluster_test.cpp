// Check boxes and radio buttons in a running dialog: the column layout, keys, hot letters, mouse,
// disabled items, the help context and the data record.
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/radio_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/views/keys.h"

namespace {

// Drives check boxes and radio buttons through a virtual terminal inside a dialog that also holds
// an input line. Each test starts from MakeClusters, which builds and shows a fresh dialog and
// sets the three control pointers. Keys and mouse actions are queued first and take effect in
// Pump, so results are read after it. The table tests close the dialog after each case, so no
// marks or focus carry over to the next one.
class ClusterTest : public DialogTest {
 protected:
  // A line, check boxes of three items in two rows, radio buttons of five items in two rows.
  void MakeClusters() {
    MakeDialog(5, 3, 60, 12);
    // Insertion order is the Tab order: the line has the focus at first, one Tab reaches the boxes
    // and two reach the radio buttons.
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 30, 2), 20));
    // Two rows give the columns One, Two and Three. The longest text has 5 characters, but a
    // column is as wide as its own longest item plus 6, so the second column starts at 3 + 6 = 9.
    boxes = dialog->Insert(std::make_unique<TCheckBoxes>(
        TRect(2, 3, 30, 5), std::vector<std::string>{"~O~ne", "T~w~o", "~T~hree"}));
    boxes->HelpCtx = 10430;
    radio = dialog->Insert(std::make_unique<TRadioButtons>(
        TRect(2, 6, 50, 8), std::vector<std::string>{"~A~", "~B~", "~C~", "~D~", "~E~"}));
    Show();
  }
  void Run(const std::vector<uint16_t>& keys) {
    for (uint16_t k : keys) Key(k);
    Pump();
  }
  // Row y of v as shown on screen, cut to the view's width. One byte stands for one cell, so
  // screen columns serve as string offsets.
  std::string Row(TView* v, int y) const {
    const TPoint at = v->MakeGlobal(TPoint{0, y});
    return vt.Cp437Row(at.y).substr(static_cast<size_t>(at.x), static_cast<size_t>(v->Size.x));
  }
  // Desktop->Delete only takes the dialog out; the delete after it frees it. The control pointers
  // are valid again after the next MakeClusters.
  void Close() {
    Desktop->Delete(dialog);
    delete dialog;
  }

  TInputLine* line = nullptr;
  TCheckBoxes* boxes = nullptr;
  TRadioButtons* radio = nullptr;
};

TEST_F(ClusterTest, ItemsAreLaidOutInColumns) {
  MakeClusters();
  // The same field means different things: for the boxes 0b101 marks items 0 and 2, for the radio
  // buttons 3 is the number of the chosen item, D.
  boxes->Value = 0b101;
  radio->Value = 3;
  // Setting Value directly does not redraw the view, so the test asks for it.
  boxes->DrawView();
  radio->DrawView();
  Pump();
  EXPECT_EQ(Row(boxes, 0), " [X] One  [X] Three         ");
  EXPECT_EQ(Row(boxes, 1), " [ ] Two                    ");
  EXPECT_EQ(Row(radio, 0).substr(0, 21), " ( ) A  ( ) C  ( ) E ");
  EXPECT_EQ(Row(radio, 1).substr(0, 14), " ( ) B  (\x07) D ");
}

TEST_F(ClusterTest, CheckBoxKeys) {
  // value is the mask of marked boxes. With 'w', 'o' the first letter sets bit 1 and the second
  // bit 0, giving 0b011 with Sel ending on item 0.
  const struct {
    const char* name;
    std::vector<uint16_t> keys;
    uint32_t value;
    int sel;
    const char* lineText;
  } cases[] = {
      {"Space marks the selected box", {kbTab, ' '}, 0b001, 0, ""},
      {"Space twice clears it", {kbTab, ' ', ' '}, 0b000, 0, ""},
      {"Down then Space", {kbTab, kbDown, ' '}, 0b010, 1, ""},
      {"Up wraps to the last item", {kbTab, kbUp, ' '}, 0b100, 2, ""},
      {"Right goes to the next column", {kbTab, kbRight}, 0, 2, ""},
      {"Right past the last column goes to the next row", {kbTab, kbRight, kbRight}, 0, 1, ""},
      {"Left from the first item goes to the last column", {kbTab, kbLeft}, 0, 2, ""},
      {"Alt+letter from the line focuses and marks", {kbAltT}, 0b100, 2, ""},
      {"a plain letter while focused marks", {kbTab, 'w', 'o'}, 0b011, 0, ""},
      {"a plain letter in the line is typing", {'w'}, 0, 0, "w"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeClusters();
    Run(c.keys);
    EXPECT_EQ(boxes->Value, c.value);
    EXPECT_EQ(boxes->Sel, c.sel);
    EXPECT_EQ(line->Data, c.lineText);
    Close();
  }
}

TEST_F(ClusterTest, RadioButtonKeysChooseAsTheyMove) {
  // With columns A B, C D and E, Right runs 0, 2, 4, 1, 3, 0. Left is not its exact reverse: from
  // 0 it goes to 4, not 3.
  const struct {
    const char* name;
    std::vector<uint16_t> keys;
    uint32_t value;
  } cases[] = {
      {"Down chooses the next item", {kbDown}, 1},
      {"Up wraps to the last", {kbUp}, 4},
      {"Right goes a column", {kbRight, kbRight}, 4},
      {"Right from the last column, second row, wraps to the first", {kbDown, kbRight, kbRight}, 0},
      {"Right from a short last column goes to the next row", {kbRight, kbRight, kbRight}, 1},
      {"Left from the first row goes to the last column", {kbLeft}, 4},
      {"Left from the second row goes to the first row's end", {kbDown, kbLeft}, 4},
      {"Space keeps the choice", {kbDown, ' '}, 1},
      {"Alt+letter", {kbAltD}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeClusters();
    Run({kbTab, kbTab});
    // Stops here if the focus is elsewhere, as the case's keys would go to another control.
    ASSERT_EQ(dialog->Current, radio);
    Run(c.keys);
    EXPECT_EQ(radio->Value, c.value);
    EXPECT_EQ(radio->Sel, static_cast<int>(c.value));
    Close();
  }
}

TEST_F(ClusterTest, MouseChoosesTheItemReleasedOn) {
  MakeClusters();
  const TPoint three = boxes->MakeGlobal(TPoint{12, 0});  // in the second column
  vt.Click(three.x, three.y);
  Pump();
  EXPECT_EQ(dialog->Current, boxes);
  EXPECT_EQ(boxes->Value, 0b100u);
  EXPECT_EQ(boxes->Sel, 2);

  // Pressed on one item and released on another: nothing is marked.
  vt.AdvanceTicks(20);
  const TPoint one = boxes->MakeGlobal(TPoint{2, 0});
  const TPoint two = boxes->MakeGlobal(TPoint{2, 1});
  // The press is on One and the release on Two; neither bit flips, so Value keeps the mark on
  // Three.
  vt.MousePress(one.x, one.y);
  vt.MouseMove(two.x, two.y);
  vt.MouseRelease(two.x, two.y);
  Pump();
  EXPECT_EQ(boxes->Value, 0b100u);

  // Beyond the last item of a column nothing is hit.
  vt.AdvanceTicks(20);
  // Radio columns are 1 + 6 = 7 wide, so x 16 is in column 2; row 1 there would be item 2 * 2 + 1
  // = 5, and the last item is 4.
  const TPoint empty = radio->MakeGlobal(TPoint{16, 1});
  vt.Click(empty.x, empty.y);
  Pump();
  EXPECT_EQ(radio->Value, 0u);
  vt.AdvanceTicks(20);
  const TPoint e = radio->MakeGlobal(TPoint{15, 0});
  vt.Click(e.x, e.y);
  Pump();
  EXPECT_EQ(radio->Value, 4u);
}

TEST_F(ClusterTest, DisabledItemsAreSkippedAndCannotBeChosen) {
  MakeClusters();
  boxes->EnableMask = ~0b010u;
  // Down passes over item 1 and lands on item 2, which Space marks; Alt+W belongs to the disabled
  // item and changes nothing.
  Run({kbTab, kbDown, ' ', kbAltW});
  EXPECT_EQ(boxes->Sel, 2);
  EXPECT_EQ(boxes->Value, 0b100u);
  const TPoint two = boxes->MakeGlobal(TPoint{2, 1});
  vt.Click(two.x, two.y);
  Pump();
  EXPECT_EQ(boxes->Value, 0b100u);
  const TPoint one = boxes->MakeGlobal(TPoint{5, 0});
  const TPoint twoText = boxes->MakeGlobal(TPoint{5, 1});
  EXPECT_NE(vt.Attr(one.x, one.y), vt.Attr(twoText.x, twoText.y));
}

TEST_F(ClusterTest, HelpContextFollowsTheSelectedItem) {
  MakeClusters();
  EXPECT_EQ(boxes->GetHelpCtx(), 10430);
  Run({kbTab, kbDown});
  EXPECT_EQ(boxes->GetHelpCtx(), 10431);
  // The dialog reports the context of its focused control, here 10430 + Sel 1.
  EXPECT_EQ(dialog->GetHelpCtx(), 10431);
  EXPECT_EQ(radio->GetHelpCtx(), hcNoContext);  // no context stays none
}

TEST_F(ClusterTest, DataRecordIsTwoBytes) {
  MakeClusters();
  EXPECT_EQ(boxes->DataSize(), 2u);
  EXPECT_EQ(radio->DataSize(), 2u);
  boxes->Value = 0x10005;  // bits beyond the record stay out of it
  // The filler shows that both bytes are written, the zero high byte included.
  uint8_t rec[2] = {0xEE, 0xEE};
  boxes->GetData(rec);
  EXPECT_EQ(rec[0], 0x05);
  EXPECT_EQ(rec[1], 0x00);
  const uint8_t in[2] = {0x03, 0x00};
  // Loading a record also moves Sel to the chosen item.
  radio->SetData(in);
  EXPECT_EQ(radio->Value, 3u);
  EXPECT_EQ(radio->Sel, 3);
}

}  // namespace
