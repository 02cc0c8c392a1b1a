// TButton in a running dialog: its face and shadow, pressing by mouse and keys, the default
// button that follows the focus, broadcasting, and the greyed state of a disabled command.
#include "framework/dialogs/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/views/keys.h"

namespace {

constexpr uint16_t cmApply = 120;

class ButtonTest : public DialogTest {
 protected:
  // An input line, then OK (default), Cancel and Apply buttons.
  void MakeButtons(uint8_t applyFlags = bfNormal) {
    MakeDialog(10, 3, 50, 12);
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 30, 3), 20));
    ok = dialog->Insert(std::make_unique<TButton>(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
    cancel = dialog->Insert(
        std::make_unique<TButton>(TRect(14, 8, 24, 10), "Cancel", cmCancel, bfNormal));
    apply = dialog->Insert(
        std::make_unique<TButton>(TRect(26, 8, 36, 10), "~A~pply", cmApply, applyFlags));
    Show();
  }
  std::string Cells(TView* v, int y) const {
    const TPoint at = v->MakeGlobal(TPoint{0, y});
    return vt.Cp437Row(at.y).substr(static_cast<size_t>(at.x), static_cast<size_t>(v->Size.x));
  }

  TInputLine* line = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  TButton* apply = nullptr;
};

TEST_F(ButtonTest, FaceTitleAndShadow) {
  MakeButtons();
  EXPECT_EQ(Cells(ok, 0), "    OK   \xDC");
  EXPECT_EQ(Cells(ok, 1), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  const TPoint at = ok->MakeGlobal(TPoint{0, 0});
  // The hot letter stands out from the face; the shadow and margin from both.
  const uint8_t face = vt.Attr(at.x + 4, at.y);
  EXPECT_NE(vt.Attr(at.x + 5, at.y), face);
  EXPECT_NE(vt.Attr(at.x, at.y), face);
  EXPECT_EQ(vt.Attr(at.x, at.y), vt.Attr(at.x + 9, at.y));

  // Pushed in: the face moves right by one and the shadow is gone.
  ok->DrawState(true);
  Pump();
  EXPECT_EQ(Cells(ok, 0), "     OK   ");
  EXPECT_EQ(Cells(ok, 1), "          ");

  // A left-justified title starts one cell into the face.
  ok->Flags |= bfLeftJust;
  ok->DrawView();
  Pump();
  EXPECT_EQ(Cells(ok, 0), "  OK     \xDC");
}

TEST_F(ButtonTest, KeysThatPressButtons) {
  const struct {
    const char* name;
    std::vector<uint16_t> keys;
    std::vector<uint16_t> commands;
  } cases[] = {
      {"Enter in the line presses the default button", {kbEnter}, {cmOK}},
      {"Alt+hot letter presses from anywhere", {kbAltA}, {cmApply}},
      {"a plain letter in the line is typing", {'a'}, {}},
      {"Tab to Cancel, Space presses it", {kbTab, kbTab, ' '}, {cmCancel}},
      {"the focused button takes over Enter", {kbTab, kbTab, kbEnter}, {cmCancel}},
      {"the plain hot letter works while a button is focused", {kbTab, 'a'}, {cmApply}},
      {"a plain letter works in either case", {kbTab, 'K'}, {cmOK}},
      {"back in the line, Enter is OK again", {kbTab, kbTab, kbShiftTab, kbShiftTab, kbEnter}, {cmOK}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeButtons();
    for (uint16_t k : c.keys) Key(k);
    Pump();
    EXPECT_EQ(dialog->commands, c.commands);
    Desktop->Delete(dialog);
    delete dialog;
  }
}

TEST_F(ButtonTest, TheDefaultRoleFollowsTheFocusedButton) {
  MakeButtons();
  EXPECT_TRUE(ok->AmDefault);
  Keys({kbTab, kbTab});
  Pump();
  ASSERT_EQ(dialog->Current, cancel);
  EXPECT_FALSE(ok->AmDefault);
  EXPECT_TRUE(cancel->AmDefault);
  Key(kbTab);
  Pump();
  EXPECT_FALSE(cancel->AmDefault);
  EXPECT_TRUE(apply->AmDefault);
  Key(kbTab);  // to the line: the default button is OK again
  Pump();
  EXPECT_TRUE(ok->AmDefault);
  EXPECT_FALSE(apply->AmDefault);
}

TEST_F(ButtonTest, MouseReleaseInsidePressesAndDraggingOutCancels) {
  MakeButtons();
  const TPoint at = apply->MakeGlobal(TPoint{3, 0});
  vt.Click(at.x, at.y);
  Pump();
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>{cmApply});
  EXPECT_EQ(dialog->Current, line) << "without bfGrabFocus a click leaves the focus";

  vt.AdvanceTicks(20);
  vt.MousePress(at.x, at.y);
  vt.MouseMove(at.x + 20, at.y + 3);
  vt.MouseRelease(at.x + 20, at.y + 3);
  Pump();
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>{cmApply});
  EXPECT_EQ(Cells(apply, 1).substr(2), std::string(8, '\xDF')) << "drawn raised again";

  // The shadow is not part of the button.
  vt.AdvanceTicks(20);
  const TPoint shadow = apply->MakeGlobal(TPoint{5, 1});
  vt.Click(shadow.x, shadow.y);
  Pump();
  EXPECT_EQ(dialog->commands.size(), 1u);
}

TEST_F(ButtonTest, GrabFocusAndBroadcastFlags) {
  MakeButtons(bfGrabFocus | bfBroadcast);
  const TPoint at = apply->MakeGlobal(TPoint{3, 0});
  vt.Click(at.x, at.y);
  Pump();
  EXPECT_EQ(dialog->Current, apply);
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_EQ(dialog->broadcasts, std::vector<uint16_t>{cmApply});
}

TEST_F(ButtonTest, ADisabledCommandGreysTheButtonUntilItIsEnabled) {
  TView::DisableCommands(TCommandSet{cmApply});
  MakeButtons();
  EXPECT_TRUE(apply->GetState(sfDisabled));
  const TPoint at = apply->MakeGlobal(TPoint{3, 0});
  const TPoint normalAt = cancel->MakeGlobal(TPoint{3, 0});
  EXPECT_NE(vt.Attr(at.x, at.y), vt.Attr(normalAt.x, normalAt.y));
  Key(kbAltA);
  vt.Click(at.x, at.y);
  Keys({kbTab, kbTab, kbTab});  // Tab passes over it: line, OK, Cancel, line
  Pump();
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_EQ(dialog->Current, line);

  TView::EnableCommands(TCommandSet{cmApply});
  Pump();  // the idle pass tells the views
  EXPECT_FALSE(apply->GetState(sfDisabled));
  EXPECT_EQ(vt.Attr(at.x, at.y), vt.Attr(normalAt.x, normalAt.y));
  Key(kbAltA);
  Pump();
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>{cmApply});
}

}  // namespace
