// TShellListBox: it takes a stored list viewer's place or is not made, and FirstActive runs once.
#include "shell/shell_list_box.h"

#include <gtest/gtest.h>

#include "framework/app/dialog_testing.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/views/scroll_bar.h"

namespace {

// The fixture builds a dialog with a scroll bar and a list viewer; each test puts a shell list box
// in the viewer's place by help context, then checks what the box took over or how often
// FirstActive ran, which this class counts.
class TCountingListBox : public TShellListBox {
 public:
  using TShellListBox::TShellListBox;
  void FirstActive() override { ++activated; }
  int activated = 0;
};

class ShellListBox : public DialogTest {
 protected:
  void SetUp() override {
    MakeDialog(5, 2, 40, 14);
    bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(30, 2, 31, 10)));
    auto* viewer = dialog->Insert(std::make_unique<TListViewer>(TRect(2, 2, 30, 10), 1, nullptr, bar));
    viewer->HelpCtx = 10470;
  }
  TScrollBar* bar = nullptr;
};

TEST_F(ShellListBox, TakesTheStoredViewersPlaceOrIsNotMade) {
  // No control has 10471, so nothing is replaced and the viewer is still there for the next call.
  EXPECT_EQ(TShellListBox::Create(*dialog, 10471), nullptr);
  TShellListBox* box = TShellListBox::Create(*dialog, 10470);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetBounds(), TRect(2, 2, 30, 10));
  EXPECT_EQ(box->VScrollBar, bar);
  // The bar ends at the last item's index, so zero items give 0 - 1 = -1.
  EXPECT_EQ(bar->Max, -1) << "no list yet";
  EXPECT_EQ(box->ListCount(), 0);
  EXPECT_FALSE(box->Activated);
  Show();
}

TEST_F(ShellListBox, FirstActiveRunsOnceWhenTheBoxFirstBecomesActive) {
  TCountingListBox* box = TShellListBox::Create<TCountingListBox>(*dialog, 10470);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->activated, 0);
  Show();  // the dialog becomes the active window
  EXPECT_EQ(box->activated, 1);
  EXPECT_TRUE(box->Activated);
  // Neither a second activation through the dialog nor one sent straight to the box may raise the
  // count.
  dialog->SetState(sfActive, false);
  dialog->SetState(sfActive, true);
  box->SetState(sfActive, true);
  EXPECT_EQ(box->activated, 1);
}

}  // namespace
