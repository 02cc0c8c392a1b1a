// TShellDialog on a resource file made for the test: loading by key (the checks and the error
// box), the loaded dialog as stored, the summed help context, FirstShown and FocusControl.
#include "shell/shell_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/app/desktop.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/resource_file.h"
#include "framework/objects/string_list.h"
#include "framework/views/keys.h"
#include "shell/mouse_dialog.h"
#include "shell/register_shell.h"
#include "shell/replace_by_help_ctx.h"
#include "shell/resource_access.h"
#include "shell/stored_bytes_testing.h"

namespace {

// The stored "Edit" dialog: an input line (10405) with its label, check boxes (10430) and an OK
// button (105), the check boxes current, help context 0.
std::unique_ptr<TDialog> EditDialog(uint16_t helpCtx) {
  auto d = std::make_unique<TDialog>(TRect(10, 3, 60, 15), "Edit");
  d->HelpCtx = helpCtx;
  auto* ok = d->Insert(std::make_unique<TButton>(TRect(20, 9, 30, 11), "O~K~", cmOK, bfDefault));
  ok->HelpCtx = 105;
  auto* checks =
      d->Insert(std::make_unique<TCheckBoxes>(TRect(3, 6, 30, 8), std::vector<std::string>{"~A~", "~B~"}));
  checks->HelpCtx = 10430;
  auto* line = d->Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), 20));
  line->HelpCtx = 10405;
  line->Data = "typed";
  d->Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~N~ame", line));
  d->SetCurrent(checks, normalSelect);
  return d;
}

// A dialog whose FirstShown counts its runs.
class TCountingDialog : public TShellDialog {
 public:
  using TShellDialog::TShellDialog;
  void FirstShown() override { ++shown; }
  int shown = 0;
};

// An input line that counts how often it gains and loses the focus.
class TFocusProbe : public TInputLine {
 public:
  TFocusProbe() : TInputLine(TRect(0, 0, 1, 1), 20) { HelpCtx = 10405; }
  void SetState(uint16_t aState, bool enable) override {
    if (aState == sfFocused) ++(enable ? gained : lost);
    TInputLine::SetState(aState, enable);
  }
  int gained = 0;
  int lost = 0;
};

class ShellDialog : public DialogTest {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    UiResFile = std::make_unique<TResourceFile>(std::make_unique<TMemoryStream>());
    ASSERT_TRUE(UiResFile->Put(EditDialog(0).get(), "Edit"));
    ASSERT_TRUE(UiResFile->Put(EditDialog(10000).get(), "About"));
    ASSERT_TRUE(UiResFile->Put(EditDialog(0xFFFF).get(), "Wrap"));
    TMouseOptionsDialog mouse(TRect(0, 0, 34, 12), "Mouse options");
    ASSERT_TRUE(UiResFile->Put(&mouse, "MouseOptions"));
    TStrListMaker strings;
    strings.Put(12, "Name:");
    ASSERT_TRUE(UiResFile->Put(&strings, "StringTable"));
    TWindow window(TRect(0, 0, 20, 8), "Window", wnNoNumber);
    ASSERT_TRUE(UiResFile->Put(&window, "Window"));
  }
  void TearDown() override { UiResFile.reset(); }

  // Loads key with Esc queued for the error box that may come; whether the box came.
  template <class T = TShellDialog>
  std::unique_ptr<T> LoadAnswering(const std::string& key, bool& boxShown) {
    vt.WaitForFrame();
    vt.FeedKey(kbEsc);
    const std::string message = "Resource not found: " + key + ".";
    std::unique_ptr<T> d = TShellDialog::Load<T>(key);
    boxShown = vt.Find(message).has_value() && vt.Find("Error").has_value();
    Pump();  // the Esc when no box took it
    return d;
  }
};

TEST_F(ShellDialog, KeysThatHoldNoPlainDialogShowTheErrorBoxAndLoadNothing) {
  for (const char* key : {"Missing", "edit", "EDIT", "MouseOptions", "StringTable", "Window", ""}) {
    SCOPED_TRACE(key);
    bool boxShown = false;
    EXPECT_EQ(LoadAnswering(key, boxShown), nullptr);
    EXPECT_TRUE(boxShown);
  }
}

TEST_F(ShellDialog, TheLoadedDialogIsOfTheDerivedClassExactlyAsStored) {
  bool boxShown = true;
  std::unique_ptr<TCountingDialog> d = LoadAnswering<TCountingDialog>("Edit", boxShown);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(boxShown);
  EXPECT_FALSE(d->Shown);
  EXPECT_EQ(StoredBytes(*d), StoredBytes(*EditDialog(0)));
  EXPECT_EQ(d->IndexOf(d->Current), 3) << "the check boxes stay current";
  auto* label = dynamic_cast<TLabel*>(d->At(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Link, d->At(2));
}

TEST_F(ShellDialog, TheHelpContextIsTheDialogsPlusTheCurrentControls) {
  struct Case {
    const char* key;
    int current;  // 1-based in the subviews, 0 for none
    uint16_t helpCtx;
  } cases[] = {
      {"Edit", 2, 10405},   {"Edit", 4, 105},    {"About", 4, 10105},
      {"Edit", 3, 10430},   {"About", 0, 10000}, {"Wrap", 4, 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.current));
    bool boxShown = false;
    std::unique_ptr<TShellDialog> d = LoadAnswering(c.key, boxShown);
    ASSERT_NE(d, nullptr);
    d->SetCurrent(d->At(c.current), normalSelect);
    EXPECT_EQ(d->GetHelpCtx(), c.helpCtx);
  }
  // A cluster adds its selected item; while dragged, the framework's rule holds.
  bool boxShown = false;
  std::unique_ptr<TShellDialog> d = LoadAnswering("About", boxShown);
  auto* checks = dynamic_cast<TCheckBoxes*>(d->Current);
  ASSERT_NE(checks, nullptr);
  checks->Sel = 1;
  EXPECT_EQ(d->GetHelpCtx(), 20431);
  d->SetState(sfDragging, true);
  EXPECT_EQ(d->GetHelpCtx(), hcDragging);
  d->SetState(sfDragging, false);
  d->SetCurrent(d->At(2), normalSelect);
  d->SetState(sfDragging, true);
  EXPECT_EQ(d->GetHelpCtx(), hcDragging);
}

TEST_F(ShellDialog, FirstShownRunsOnceWhenTheDialogIsFirstShown) {
  bool boxShown = false;
  std::unique_ptr<TCountingDialog> loaded = LoadAnswering<TCountingDialog>("Edit", boxShown);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->shown, 0);
  TCountingDialog* d = Desktop->Insert(std::move(loaded));
  EXPECT_EQ(d->shown, 1);
  EXPECT_TRUE(d->Shown);
  d->Hide();
  d->Show();
  d->Hide();
  d->Show();
  EXPECT_EQ(d->shown, 1);
  Desktop->Delete(d);
  std::unique_ptr<TCountingDialog>{d}.reset();
}

TEST_F(ShellDialog, FocusControlOnTheCurrentControlMakesItLoseAndRegainTheFocus) {
  bool boxShown = false;
  TShellDialog* d = Desktop->Insert(LoadAnswering("Edit", boxShown));
  ASSERT_NE(d, nullptr);
  TFocusProbe* probe = ReplaceByHelpCtx(*d, std::make_unique<TFocusProbe>());
  ASSERT_NE(probe, nullptr);
  probe->Data = "typed";
  d->FocusControl(probe);  // another control is current: the focus simply moves
  Pump();
  EXPECT_EQ(d->Current, probe);
  EXPECT_EQ(probe->gained, 1);
  EXPECT_EQ(probe->lost, 0);

  probe->SelStart = probe->SelEnd = probe->CurPos = 0;
  d->FocusControl(probe);
  Pump();
  EXPECT_EQ(d->Current, probe);
  EXPECT_TRUE(probe->GetState(sfFocused));
  EXPECT_EQ(probe->gained, 2);
  EXPECT_EQ(probe->lost, 1);
  // What the line does on gaining the focus ran again: its whole text is selected.
  EXPECT_EQ(probe->SelStart, 0);
  EXPECT_EQ(probe->SelEnd, 5);

  d->FocusControl(nullptr);
  EXPECT_EQ(d->Current, probe);
  Desktop->Delete(d);
  std::unique_ptr<TShellDialog>{d}.reset();
}

}  // namespace
