// TDialog running modally and modelessly: the keys and commands that end it, validation, the
// palettes, the order of the Tab key, and the data record of its controls.
#include "framework/dialogs/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/radio_buttons.h"
#include "framework/dialogs/register_dialogs.h"
#include "framework/dialogs/static_text.h"
#include "framework/objects/memory_stream.h"
#include "framework/views/frame.h"
#include "framework/views/keys.h"
#include "framework/views/register_views.h"

namespace {

// Runs dialogs on the virtual desktop and checks how they end, how they are coloured, how they
// keep their size, and how Tab order and data records follow the insertion order of the controls.
// The modal tests queue their input first and then call Run, because ExecView returns only when
// the dialog has ended. The other tests show or insert a dialog, or just construct one, and
// inspect it directly.
constexpr uint16_t cmApply = 120;

// A control that refuses every command but cmCancel while Refuse is set.
class TPicky : public TInputLine {
 public:
  using TInputLine::TInputLine;
  bool Refuse = true;
  // Stands in for the input line's own check: with Refuse off every command passes, with it on
  // only cmCancel does.
  bool Valid(uint16_t command) override { return !Refuse || command == cmCancel; }
};

class DialogRunTest : public DialogTest {
 protected:
  void MakeYesNoDialog() {
    // Builds the dialog without showing it; ExecView puts it on the desktop later.
    MakeDialog(10, 3, 56, 10);
    auto newLine = std::make_unique<TPicky>(TRect(2, 2, 30, 3), 20);
    // TPicky refuses by default, so the ordinary cases need this to let OK, Yes and No end the
    // dialog.
    newLine->Refuse = false;
    line = dialog->Insert(std::move(newLine));
    // The order matters: Shift-Tab from the line wraps to Apply, and a second one reaches Cancel.
    const struct {
      const char* title;
      uint16_t command;
      uint8_t flags;
    } buttons[] = {{"O~K~", cmOK, bfDefault}, {"~Y~es", cmYes, bfNormal}, {"~N~o", cmNo, bfNormal},
                   {"Cancel", cmCancel, bfNormal}, {"~A~pply", cmApply, bfNormal}};
    // Five buttons 10 wide fill columns 2 to 51 of the 56 available.
    int x = 2;
    for (const auto& b : buttons) {
      dialog->Insert(std::make_unique<TButton>(TRect(x, 6, x + 10, 8), b.title, b.command, b.flags));
      x += 10;
    }
    // Puts the focus on the first control, the line, from which the tests count their Tabs and
    // type their text.
    dialog->SelectNext(false);
  }
  uint16_t Run() {
    const uint16_t result = Desktop->ExecView(dialog);
    // Handles input left over once the dialog has ended, such as the spare Esc, so that it cannot
    // reach the next case.
    Pump();
    return result;
  }

  TPicky* line = nullptr;
};

TEST_F(DialogRunTest, KeysAndButtonsThatEndAModalDialog) {
  // In the focused Cancel case Enter presses the focused button, not the default OK. Apply's
  // command does not end a modal dialog, so there the result comes from the Esc that follows.
  const struct {
    const char* name;
    std::vector<uint16_t> keys;
    uint16_t result;
  } cases[] = {
      {"Esc", {kbEsc}, cmCancel},
      {"Enter presses the default button", {kbEnter}, cmOK},
      {"Yes", {kbAltY}, cmYes},
      {"No", {kbAltN}, cmNo},
      {"a focused Cancel button", {kbShiftTab, kbShiftTab, kbEnter}, cmCancel},
      {"Apply does not end it", {kbAltA, kbEsc}, cmCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeYesNoDialog();
    for (uint16_t k : c.keys) Key(k);
    Key(kbEsc);  // ends the dialog should the keys not
    EXPECT_EQ(Run(), c.result);
    // After the run the dialog is off the desktop but still exists, so its controls can be read.
    EXPECT_EQ(dialog->Owner, nullptr);
  }
}

TEST_F(DialogRunTest, TheCloseBoxCancels) {
  MakeYesNoDialog();
  // Without an owner the dialog cannot give screen coordinates, so its origin is added by hand and
  // the desktop converts the sum. Column 3 of the top row lies on the close box.
  const TPoint box = Desktop->MakeGlobal(dialog->Origin + TPoint{3, 0});  // not inserted yet
  vt.Click(box.x, box.y);
  Key(kbEnter);  // would give cmOK should the click be lost
  EXPECT_EQ(Run(), cmCancel);
}

TEST_F(DialogRunTest, AnInvalidControlKeepsTheDialogOpenButCancelCloses) {
  MakeYesNoDialog();
  line->Refuse = true;
  EXPECT_FALSE(dialog->Valid(cmOK));
  EXPECT_TRUE(dialog->Valid(cmCancel));
  vt.FeedText("abc");
  Keys({kbEnter, kbAltY});  // both refused: the dialog runs on
  // This letter reaches the line only if the dialog is still running with its focus unchanged, so
  // "abcd" below proves that both commands were refused.
  vt.FeedText("d");
  Key(kbEsc);
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(line->Data, "abcd");
}

TEST_F(DialogTest, EachPaletteColoursTheControls) {
  const struct {
    int16_t palette;
    TPalette dialogPalette;
  } cases[] = {{dpBlueDialog, cpBlueDialog}, {dpCyanDialog, cpCyanDialog}, {dpGrayDialog, cpGrayDialog}};
  const TPalette app = DefaultAppPalette(apColor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.palette);
    MakeDialog(10, 3, 40, 8);
    // Set before Show, so that the first drawing already uses this palette.
    dialog->Palette = c.palette;
    dialog->Insert(std::make_unique<TStaticText>(TRect(2, 2, 20, 3), "Text"));
    Show();
    const TPoint at = Screen(2, 2);
    // Static text is entry 6 of the dialog palette.
    const auto entry = static_cast<uint8_t>(c.dialogPalette[5]);
    EXPECT_EQ(vt.Attr(at.x, at.y), static_cast<uint8_t>(app[entry - 1]));
    Desktop->Delete(dialog);
    delete dialog;
  }
}

// Controls do not follow a dialog's size, so a screen that shrinks for a while must not squeeze
// the dialog: once the screen is back, the dialog and its controls are as they were.
TEST_F(DialogTest, AShrinkingScreenLeavesTheDialogWhole) {
  MakeDialog(10, 3, 58, 16);
  dialog->Insert(std::make_unique<TButton>(TRect(14, 12, 24, 14), "O~K~", cmOK, bfDefault));
  Show();
  const TRect before = dialog->GetBounds();
  // The dialog starts at column 10 and is 58 wide and 16 high, so row 15 is its bottom border.
  const std::string bottom = vt.Cp437Row(Screen(0, 15).y).substr(10, 58);
  const std::string buttonRow = vt.Cp437Row(Screen(0, 12).y).substr(10, 58);
  // The first two sizes are too small for a dialog reaching column 68 and row 19; the last one has
  // room for all of it, so the rows can be compared after the loop.
  for (const TPoint& size : {TPoint{50, 15}, TPoint{30, 8}, TPoint{80, 25}}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    vt.SetSize(size.x, size.y);
    Pump();
    EXPECT_EQ(dialog->GetBounds(), before);
    // The frame is a view of its own and could be resized separately, so its size is checked as
    // well.
    EXPECT_EQ(dialog->Frame->Size, before.b - before.a);
  }
  EXPECT_EQ(vt.Cp437Row(Screen(0, 15).y).substr(10, 58), bottom);
  EXPECT_EQ(vt.Cp437Row(Screen(0, 12).y).substr(10, 58), buttonRow);
}

TEST_F(DialogTest, NewDialogsAreGrayMovableAndClosable) {
  TDialog d(TRect(0, 0, 30, 8), "New");
  EXPECT_EQ(d.Palette, dpGrayDialog);
  // Compared as a whole, so an additional flag would fail too.
  EXPECT_EQ(d.Flags, wfMove | wfClose);
  EXPECT_EQ(d.Number, wnNoNumber);
}

// Tab visits the selectable controls in insertion order, Shift-Tab backwards, and a dialog read
// from its stored form (front-most first) keeps that order.
TEST_F(DialogTest, TabFollowsTheInsertionOrderAlsoAfterStoring) {
  // The stream finds types by their registered ids, so both registrations must come before the
  // dialog is stored and read.
  RegisterViews();
  RegisterDialogs();
  TDialog built(TRect(10, 3, 60, 18), "Order");
  // HelpCtx serves as a tag that is stored with the view: pointers differ after loading, the tags
  // do not. Selectable controls get 1 to 5, the label and the static text 100 and 101.
  auto add = [&built](std::unique_ptr<TView> v, uint16_t help) {
    v->HelpCtx = help;
    return built.Insert(std::move(v));
  };
  TView* first = add(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10), 1);
  add(std::make_unique<TLabel>(TRect(2, 1, 10, 2), "~F~irst", first), 100);
  add(std::make_unique<TStaticText>(TRect(22, 1, 40, 2), "not selectable"), 101);
  add(std::make_unique<TButton>(TRect(22, 2, 32, 4), "~B~utton", cmApply, bfNormal), 2);
  add(std::make_unique<TCheckBoxes>(TRect(2, 5, 20, 7), std::vector<std::string>{"~O~ne", "~T~wo"}),
      3);
  add(std::make_unique<TInputLine>(TRect(2, 8, 20, 9), 10), 4);
  add(std::make_unique<TRadioButtons>(TRect(22, 8, 40, 10), std::vector<std::string>{"~X~", "~Y~"}),
      5);

  TMemoryStream s;
  s.Put(&built);
  // Goes back to the start, as reading begins at the stream's current position.
  s.Seek(0);
  auto loaded = GetAs<TDialog>(s);
  ASSERT_TRUE(loaded);
  dialog = nullptr;
  TDialog* d = Desktop->Insert(std::move(loaded));
  d->SelectNext(false);
  Pump();
  // Reads the field rather than GetHelpCtx, which for clusters would add Sel to the tag.
  auto current = [d] { return d->Current != nullptr ? d->Current->HelpCtx : 0; };
  EXPECT_EQ(current(), 1);
  std::vector<uint16_t> forwards, backwards;
  // Five Tabs make one full round from control 1 back to it, so the backward round starts from the
  // same place. A 100 or 101 in either list would mean that an unselectable view took the focus.
  for (int i = 0; i < 5; ++i) {
    Key(kbTab);
    Pump();
    forwards.push_back(static_cast<uint16_t>(current()));
  }
  for (int i = 0; i < 5; ++i) {
    Key(kbShiftTab);
    Pump();
    backwards.push_back(static_cast<uint16_t>(current()));
  }
  EXPECT_EQ(forwards, (std::vector<uint16_t>{2, 3, 4, 5, 1}));
  EXPECT_EQ(backwards, (std::vector<uint16_t>{5, 4, 3, 2, 1}));
}

TEST_F(DialogTest, DataRecordConcatenatesTheControlsInInsertionOrder) {
  MakeDialog(10, 3, 50, 12);
  auto* name = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 4));
  dialog->Insert(std::make_unique<TLabel>(TRect(2, 1, 10, 2), "~N~ame", name));
  auto* boxes = dialog->Insert(
      std::make_unique<TCheckBoxes>(TRect(2, 4, 20, 6), std::vector<std::string>{"~A~", "~B~"}));
  dialog->Insert(std::make_unique<TButton>(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
  auto* radio = dialog->Insert(std::make_unique<TRadioButtons>(
      TRect(22, 4, 40, 7), std::vector<std::string>{"~X~", "~Y~", "~Z~"}));
  Show();
  // The line takes a length byte plus its limit of 4 characters, each cluster two bytes; the label
  // and the button add nothing.
  ASSERT_EQ(dialog->DataSize(), 5u + 2u + 2u);
  // The explicit length 9 is needed because the text contains zero bytes, at which a plain C
  // string would end.
  const std::string in("\x02hi\0\0" "\x03\x00" "\x02\x00", 9);
  dialog->SetData(RecordBytes(in));
  EXPECT_EQ(name->Data, "hi");
  EXPECT_EQ(boxes->Value, 3u);
  EXPECT_EQ(radio->Value, 2u);
  EXPECT_EQ(radio->Sel, 2);

  // Moves the cursor behind "hi", so that the typed character is appended.
  Key(kbEnd);
  vt.FeedText("!");
  Keys({kbTab, ' ', kbAltX});  // the first box off, the first radio button chosen
  Pump();
  // The filler shows that the line's unused text byte is written as zero. Space takes the boxes
  // from 3 to 2, and Alt+X sets the radio value to 0.
  std::string out(9, '\xEE');
  dialog->GetData(RecordBytes(out));
  EXPECT_EQ(out, std::string("\x03hi!\0" "\x02\x00" "\x00\x00", 9));
}

}  // namespace
