// TListDialog and TEntryListBox on the stored editor designs: Ins and Del as New and Delete
// where the focused control leaves them alone, validation that focuses the bad control and beeps
// once, and the broadcast of every focus move of the list.
#include "editor/printer_help_ctx.h"
#include "editor/list_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/code_input_line.h"
#include "editor/editor_testing.h"
#include "editor/entry_list_box.h"
#include "editor/num_input_line.h"
#include "editor/printer_commands.h"
#include "framework/app/desktop.h"
#include "framework/views/keys.h"
#include "printers/prn_entry_list.h"

namespace {

// An entry editor stand-in: counts its hooks and the broadcasts of its list box.
class TCountingDialog : public TListDialog {
 public:
  using TListDialog::TListDialog;
  void NewItem() override { ++news; }
  void DeleteItem() override { ++deletes; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast && event.message.command == cmEntryFocused) {
      focused.push_back(FocusedItem() != nullptr ? FocusedItem()->Name : "<none>");
    }
    TListDialog::HandleEvent(event);
  }
  int news = 0;
  int deletes = 0;
  std::vector<std::string> focused;
};

class ListDialog : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    for (const char* name : {"Draft", "Elite", "Pica", "Roman"}) {
      fonts.Insert(std::make_unique<TPrnFont>(name, "", "", *Real48::FromDouble(10)));
    }
    std::unique_ptr<TCountingDialog> d = TShellDialog::Load<TCountingDialog>("PrnFont");
    ASSERT_NE(d, nullptr);
    list = d.get();
    box = TShellListBox::Create<TEntryListBox>(*d, hcFontList);
    ASSERT_NE(box, nullptr);
    d->ListBox = box;
    code = TShellInputLine::Create<TCodeInputLine>(*d, hcFontCode, 128);
    size = TShellInputLine::Create<TNumInputLine>(*d, hcFontSize, 7);
    ASSERT_NE(code, nullptr);
    ASSERT_NE(size, nullptr);
    Desktop->Insert(std::move(d));
    Pump();
  }
  void Give(TPrnEntryList* entries) {
    list->focused.clear();
    box->NewList(entries);
    list->List = entries;
  }
  void Press(uint16_t key) {
    vt.FeedKey(key);
    Pump();
  }

  TPrnEntryList fonts;
  TCountingDialog* list = nullptr;
  TEntryListBox* box = nullptr;
  TCodeInputLine* code = nullptr;
  TNumInputLine* size = nullptr;
};

TEST_F(ListDialog, EveryFocusMoveIsBroadcastOnce) {
  // NewList before List is set, as the editors do: the broadcast finds no focused entry.
  Give(&fonts);
  EXPECT_EQ(list->focused, std::vector<std::string>{"<none>"});
  list->focused.clear();
  box->Select();
  Press(kbDown);
  Press(kbDown);
  Press(kbUp);
  Press(kbCtrlPgDn);
  Press(kbDown);  // already on the last: no move
  Press(kbCtrlPgUp);
  Press(kbUp);  // already on the first
  EXPECT_EQ(list->focused, (std::vector<std::string>{"Elite", "Pica", "Elite", "Roman", "Draft"}));
  EXPECT_EQ(box->GetText(2, 20), "Pica");
  EXPECT_EQ(box->GetText(9, 20), "");
  // A click moves it too.
  list->focused.clear();
  const TPoint third = box->MakeGlobal({1, 2});
  vt.Click(third.x, third.y);
  Pump();
  EXPECT_EQ(list->focused, std::vector<std::string>{"Pica"});
  TPrnEntryList empty;
  Give(&empty);
  EXPECT_TRUE(list->focused.empty());
  EXPECT_EQ(list->FocusedItem(), nullptr);
  EXPECT_EQ(list->FocusedIndex(), -1);
}

TEST_F(ListDialog, InsAndDelAreNewAndDeleteOutsideTheInputLines) {
  Give(&fonts);
  box->Select();
  Press(kbIns);
  Press(kbDel);
  Press(kbDel);
  EXPECT_EQ(list->news, 1);
  EXPECT_EQ(list->deletes, 2);
  // In a code line they insert-toggle and delete a character.
  code->Select();
  vt.FeedText("ESC");
  Pump();
  Press(kbHome);
  Press(kbDel);
  Press(kbIns);
  EXPECT_EQ(code->Data, "SC");
  EXPECT_EQ(list->news, 1);
  EXPECT_EQ(list->deletes, 2);
  // The buttons send the same commands.
  Message(list, evCommand, cmPrnNew, nullptr);
  Message(list, evCommand, cmPrnDelete, nullptr);
  EXPECT_EQ(list->news, 2);
  EXPECT_EQ(list->deletes, 3);
}

TEST_F(ListDialog, AnInvalidControlIsFocusedWithOneBeep) {
  Give(&fonts);
  box->Select();
  EXPECT_TRUE(list->Valid(cmOK));
  EXPECT_EQ(vt.BellCount(), 0);
  size->Select();
  vt.FeedText("abc");
  Pump();
  box->Select();
  Pump();
  EXPECT_FALSE(list->Valid(cmOK));
  Pump();
  EXPECT_EQ(vt.BellCount(), 1);
  EXPECT_TRUE(size->GetState(sfFocused));
  EXPECT_EQ(size->Data, "abc");
  // Cancel is asked of every control too, and the number line accepts it.
  EXPECT_TRUE(list->Valid(cmCancel));
  EXPECT_EQ(vt.BellCount(), 1);
}

TEST_F(ListDialog, OKIsRefusedAndCancelClosesWhileTheNumberIsBad) {
  Give(&fonts);
  auto run = [this](std::initializer_list<uint16_t> keys) {
    TView* d = list;
    Desktop->Delete(d);
    size->Select();
    size->SetText("1,5");
    for (uint16_t k : keys) vt.FeedKey(k);
    const uint16_t result = Desktop->ExecView(d);
    Desktop->Insert(std::unique_ptr<TView>(d));  // Delete gave it back
    return result;
  };
  // Enter presses the default OK: refused, the line focused and one beep; Esc then cancels.
  EXPECT_EQ(run({kbEnter, kbEsc}), cmCancel);
  EXPECT_EQ(vt.BellCount(), 1);
  EXPECT_EQ(size->Data, "1,5");
}

}  // namespace
