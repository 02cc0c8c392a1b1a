// ReplaceByHelpCtx on a dialog in the virtual terminal: for each replaceable class what passes
// to the new control, its place in the ring, the label link and the focus; the cases that
// change nothing.
#include "shell/replace_by_help_ctx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_box.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/radio_buttons.h"
#include "framework/dialogs/static_text.h"
#include "framework/objects/string_collection.h"
#include "framework/views/scroll_bar.h"

namespace {

// Each control gets a context of its own, so a test chooses its target by HelpCtx alone; 999, used
// below, belongs to none.
enum : uint16_t {
  hcList = 100,
  hcButton = 101,
  hcChecks = 102,
  hcRadios = 103,
  hcInput = 104,
  hcText = 105,
  hcBar = 106,
};

// A dialog shaped like a stored design: every control has its own help context and a label.
class Replace : public DialogTest {
 protected:
  void SetUp() override {
    MakeDialog(5, 2, 60, 20);
    bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(30, 2, 31, 8)));
    bar->HelpCtx = hcBar;
    // Value 3 and maximum 9 differ from what a replaced list leaves, so a bar that was not reset
    // would show up.
    bar->SetParams(3, 0, 9, 5, 1);
    list = dialog->Insert(std::make_unique<TListViewer>(TRect(2, 2, 30, 8), 2, nullptr, bar));
    list->HelpCtx = hcList;
    // Framing and a top item of 4 mark the old viewer: the options must pass over, the top item
    // must go back to 0.
    list->Options |= ofFramed;
    list->TopItem = 4;
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 1, 12, 2), "~L~ist", list));
    button = dialog->Insert(std::make_unique<TButton>(TRect(40, 2, 50, 4), "O~K~", cmOK, bfDefault));
    button->HelpCtx = hcButton;
    checks = dialog->Insert(std::make_unique<TCheckBoxes>(TRect(2, 9, 30, 11),
                                                      std::vector<std::string>{"~F~irst", "~S~econd"}));
    checks->HelpCtx = hcChecks;
    // Bit 1 marks the second box, and the cursor is on it too; for the radio buttons below, Value
    // 1 is the number of the second button.
    checks->Value = 2;
    checks->Sel = 1;
    radios = dialog->Insert(std::make_unique<TRadioButtons>(TRect(32, 9, 58, 11),
                                                        std::vector<std::string>{"~O~ne", "~T~wo"}));
    radios->HelpCtx = hcRadios;
    radios->Value = 1;
    radios->Sel = 1;
    input = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 13, 30, 14), 20));
    input->HelpCtx = hcInput;
    input->Data = "abcdefgh";
    // Four different positions, so that a mix-up between two of them fails a test.
    input->CurPos = 6;
    input->FirstPos = 2;
    input->SelStart = 3;
    input->SelEnd = 5;
    inputLabel = dialog->Insert(std::make_unique<TLabel>(TRect(2, 12, 12, 13), "~N~ame", input));
    text = dialog->Insert(std::make_unique<TStaticText>(TRect(2, 16, 30, 17), "Stored text"));
    text->HelpCtx = hcText;
    Show();
  }

  // Finds the label by its link and not by its text, which shows that Relink moved the link;
  // nullptr when no label names the control.
  TLabel* LabelOf(const TView* control) {
    for (TView* v : dialog->Subviews()) {
      if (auto* l = dynamic_cast<TLabel*>(v); l != nullptr && l->Link == control) return l;
    }
    return nullptr;
  }

  // The dialog owns these controls. After a replacement the fixture's pointer to the old one
  // dangles, so tests take its index, bounds and state before the call.
  TScrollBar* bar = nullptr;
  TListViewer* list = nullptr;
  TButton* button = nullptr;
  TCheckBoxes* checks = nullptr;
  TRadioButtons* radios = nullptr;
  TInputLine* input = nullptr;
  TLabel* inputLabel = nullptr;
  TStaticText* text = nullptr;
};

// The new control sits where the old one was, with its bounds and help context.
void ExpectInPlace(TGroup& dialog, TView* replaced, int index, const TRect& bounds,
                   uint16_t helpCtx) {
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(dialog.IndexOf(replaced), index);
  EXPECT_EQ(replaced->Owner, &dialog);
  EXPECT_EQ(replaced->GetBounds(), bounds);
  EXPECT_EQ(replaced->HelpCtx, helpCtx);
}

TEST_F(Replace, AListViewerPassesItsScrollBarsOptionsAndColumns) {
  const int index = dialog->IndexOf(list);
  const TRect bounds = list->GetBounds();
  const uint16_t options = list->Options;
  // The 1 by 1 bounds and the single column differ from the old viewer's 28 by 6 and two columns,
  // so equal values afterwards must have been taken over.
  auto box = std::make_unique<TListBox>(TRect(0, 0, 1, 1), 1, nullptr);
  box->HelpCtx = hcList;
  auto items = std::make_unique<TStringCollection>(4, 4);
  for (const char* s : {"a", "b", "c"}) items->Insert(std::make_unique<std::string>(s));
  // The list goes in before the replacement, as Range is read then: three items give the maximum 2
  // expected below.
  box->NewList(std::move(items));
  TListBox* replaced = ReplaceByHelpCtx(*dialog, std::move(box));
  ExpectInPlace(*dialog, replaced, index, bounds, hcList);
  EXPECT_EQ(replaced->VScrollBar, bar);
  EXPECT_EQ(replaced->HScrollBar, nullptr);
  EXPECT_EQ(replaced->Options, options);
  EXPECT_EQ(replaced->NumCols, 2);
  EXPECT_EQ(replaced->TopItem, 0);
  EXPECT_EQ(bar->Value, 0);
  EXPECT_EQ(bar->Min, 0);
  EXPECT_EQ(bar->Max, 2);
  // The old viewer runs from y 2 to y 8, a height of 6, so the page step is 6 - 1.
  EXPECT_EQ(bar->PgStep, 5);
  EXPECT_EQ(bar->ArStep, 1);
  EXPECT_EQ(LabelOf(replaced)->Text, "~L~ist");
  Pump();
  EXPECT_TRUE(vt.Find("a").has_value());
}

TEST_F(Replace, AListWithoutItemsLeavesTheScrollBarMaximumAtMinusOne) {
  // Without NewList the range is 0, and 0 - 1 gives the maximum of -1, below the minimum of 0.
  auto box = std::make_unique<TListBox>(TRect(0, 0, 1, 1), 1, nullptr);
  box->HelpCtx = hcList;
  ASSERT_NE(ReplaceByHelpCtx(*dialog, std::move(box)), nullptr);
  EXPECT_EQ(bar->Max, -1);
  EXPECT_EQ(bar->Value, 0);
  Pump();  // drawing such a bar is fine
}

TEST_F(Replace, AButtonPassesTitleCommandAndDefaultFlag) {
  const int index = dialog->IndexOf(button);
  const TRect bounds = button->GetBounds();
  // Title, command and flag all differ from the stored button's, so none of the three can match by
  // chance.
  auto b = std::make_unique<TButton>(TRect(0, 0, 1, 1), "other", 999, bfNormal);
  b->HelpCtx = hcButton;
  TButton* replaced = ReplaceByHelpCtx(*dialog, std::move(b));
  ExpectInPlace(*dialog, replaced, index, bounds, hcButton);
  EXPECT_EQ(replaced->Title, "O~K~");
  EXPECT_EQ(replaced->Command, cmOK);
  EXPECT_TRUE(replaced->Flags & bfDefault);
  EXPECT_TRUE(replaced->AmDefault);
}

TEST_F(Replace, ClustersPassValueAndSelectionAndTheirItemsWhenTheNewOneHasNone) {
  // The first case hands in no items and gets copies of the old two; the second brings three,
  // which are kept though the old cluster had two.
  struct Case {
    const char* name;
    TCluster* old;
    uint16_t helpCtx;
    std::vector<std::string> ownItems, items;
  } cases[] = {
      {"check boxes, no own items", checks, hcChecks, {}, {"~F~irst", "~S~econd"}},
      {"radio buttons, own items", radios, hcRadios, {"~A~", "~B~", "~C~"}, {"~A~", "~B~", "~C~"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int index = dialog->IndexOf(c.old);
    const TRect bounds = c.old->GetBounds();
    // Saved by value, as c.old is destroyed inside the call.
    const uint32_t value = c.old->Value;
    const int sel = c.old->Sel;
    // Check boxes also replace the radio buttons: CanReplace asks only that the new control be a
    // TCluster.
    auto n = std::make_unique<TCheckBoxes>(TRect(0, 0, 1, 1), c.ownItems);
    n->HelpCtx = c.helpCtx;
    TCluster* replaced = ReplaceByHelpCtx(*dialog, std::move(n));
    ExpectInPlace(*dialog, replaced, index, bounds, c.helpCtx);
    EXPECT_EQ(replaced->Value, value);
    EXPECT_EQ(replaced->Sel, sel);
    std::vector<std::string> items;
    for (int i = 0; i < replaced->Strings.Count(); ++i) items.push_back(*replaced->Strings.At(i));
    EXPECT_EQ(items, c.items);
  }
}

TEST_F(Replace, AnInputLinePassesItsPositionsWithinTheNewText) {
  button->Select();  // a focused line would select its whole text on losing the focus
  const int index = dialog->IndexOf(input);
  const TRect bounds = input->GetBounds();
  // With 10 characters every position fits. With 4, CurPos 6 and SelEnd 5 are cut to 4, while
  // FirstPos 2 and SelStart 3 lie inside already.
  struct Case {
    const char* name;
    std::string data;
    int curPos, firstPos, selStart, selEnd;
  } cases[] = {
      {"the text is long enough", "0123456789", 6, 2, 3, 5},
      {"a shorter text keeps them on it", "0123", 4, 2, 3, 4},
  };
  TInputLine* old = input;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second round replaces the line put in by the first, which works because that line is
    // exactly a TInputLine. Setting the fields afresh gives both rounds the same start.
    old->Data = "abcdefgh";
    old->CurPos = 6;
    old->FirstPos = 2;
    old->SelStart = 3;
    old->SelEnd = 5;
    auto line = std::make_unique<TInputLine>(TRect(0, 0, 1, 1), 40);
    line->HelpCtx = hcInput;
    line->Data = c.data;
    TInputLine* replaced = ReplaceByHelpCtx(*dialog, std::move(line));
    ExpectInPlace(*dialog, replaced, index, bounds, hcInput);
    // The old line was made with 20, so 40 shows that the maximum length is not taken over.
    EXPECT_EQ(replaced->MaxLen, 40);
    EXPECT_EQ(replaced->Data, c.data);
    EXPECT_EQ(replaced->CurPos, c.curPos);
    EXPECT_EQ(replaced->FirstPos, c.firstPos);
    EXPECT_EQ(replaced->SelStart, c.selStart);
    EXPECT_EQ(replaced->SelEnd, c.selEnd);
    // The label must follow through both replacements; a link left on a destroyed line would be
    // caught here.
    EXPECT_EQ(inputLabel->Link, replaced);
    old = replaced;
  }
}

TEST_F(Replace, AStaticTextPassesOnlyItsPlace) {
  const int index = dialog->IndexOf(text);
  const TRect bounds = text->GetBounds();
  auto n = std::make_unique<TStaticText>(TRect(0, 0, 1, 1), "Text made in code");
  n->HelpCtx = hcText;
  TStaticText* replaced = ReplaceByHelpCtx(*dialog, std::move(n));
  ExpectInPlace(*dialog, replaced, index, bounds, hcText);
  EXPECT_EQ(replaced->Text, "Text made in code");
  Pump();
  EXPECT_TRUE(vt.Find("Text made in code").has_value());
  // The stored text must be gone from the screen as well as from the ring, so its place has to be
  // drawn again.
  EXPECT_FALSE(vt.Find("Stored text").has_value());
}

TEST_F(Replace, TheFocusedControlStaysFocusedAndAnotherKeepsTheFocusWhereItWas) {
  // Selecting first makes the input line current, so its replacement has to be selected in turn.
  input->Select();
  Pump();
  auto line = std::make_unique<TInputLine>(TRect(0, 0, 1, 1), 20);
  line->HelpCtx = hcInput;
  TInputLine* replaced = ReplaceByHelpCtx(*dialog, std::move(line));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(dialog->Current, replaced);
  EXPECT_TRUE(replaced->GetState(sfFocused));
  Pump();
  EXPECT_TRUE(inputLabel->Light) << "the relinked label shows its control focused";

  // The button is not the current control, so this replacement must skip Select and leave the
  // focus on the input line.
  auto b = std::make_unique<TButton>(TRect(0, 0, 1, 1), "x", 0, bfNormal);
  b->HelpCtx = hcButton;
  TButton* other = ReplaceByHelpCtx(*dialog, std::move(b));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(dialog->Current, replaced);
  EXPECT_TRUE(replaced->GetState(sfFocused));
  EXPECT_FALSE(other->GetState(sfFocused));
}

TEST_F(Replace, OfTwoControlsWithTheSameContextTheFirstIsReplaced) {
  auto* second = dialog->Insert(std::make_unique<TStaticText>(TRect(32, 16, 58, 17), "Second"));
  second->HelpCtx = hcText;
  second->PutInFrontOf(nullptr);  // to the back: after the first in subview order
  auto n = std::make_unique<TStaticText>(TRect(0, 0, 1, 1), "New");
  n->HelpCtx = hcText;
  TStaticText* replaced = ReplaceByHelpCtx(*dialog, std::move(n));
  ASSERT_NE(replaced, nullptr);
  // Both texts share the context, so the bounds tell which one was replaced.
  EXPECT_EQ(replaced->GetBounds(), TRect(2, 16, 30, 17));
  EXPECT_EQ(second->Owner, dialog);
  EXPECT_EQ(second->Text, "Second");
}

TEST_F(Replace, NothingChangesWithoutAControlThatCanBeReplaced) {
  struct Case {
    const char* name;
    std::unique_ptr<TView> view;
  } cases[] = {
      {"no control has the context", std::make_unique<TStaticText>(TRect(0, 0, 1, 1), "x")},
      {"a scroll bar is not replaceable", std::make_unique<TScrollBar>(TRect(0, 0, 1, 5))},
      {"a button cannot take an input line's place",
       std::make_unique<TButton>(TRect(0, 0, 1, 1), "x", 0, bfNormal)},
      {"a static text cannot take a button's place",
       std::make_unique<TStaticText>(TRect(0, 0, 1, 1), "x")},
      {"no view", nullptr},
  };
  // The views reach different refusals: no match for 999, a class that CanReplace does not list,
  // then two mismatched pairs. The last case has no view to give a context and returns at the null
  // test.
  cases[0].view->HelpCtx = 999;
  cases[1].view->HelpCtx = hcBar;
  cases[2].view->HelpCtx = hcInput;
  cases[3].view->HelpCtx = hcButton;
  // A copy of the pointers in subview order: equality means that nothing was added, removed or
  // moved.
  const std::vector<TView*> before = dialog->Subviews();
  TView* current = dialog->Current;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceByHelpCtx(*dialog, std::move(c.view)), nullptr);
    EXPECT_EQ(dialog->Subviews(), before);
    EXPECT_EQ(dialog->Current, current);
  }
}

}  // namespace
