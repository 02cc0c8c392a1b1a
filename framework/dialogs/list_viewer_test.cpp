// List viewer and list box behaviour in the virtual terminal: keys, mouse, wheel, scroll bars,
// columns, range changes, selection broadcasts, list ownership and the data record.
#include "framework/dialogs/list_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/dialog_testing.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/objects/string_collection.h"
#include "framework/views/keys.h"
#include "framework/views/scroll_bar.h"

namespace {

// Records the broadcasts cmListItemSelected that reach the dialog's subviews.
class TSelectionProbe : public TView {
 public:
  // The view has no size, so it covers no cell of the dialog, and its mask lets in broadcasts
  // only: keys and mouse events still go to the box under test.
  TSelectionProbe() : TView(TRect(0, 0, 0, 0)) { EventMask = evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
      senders.push_back(event.message.infoPtr);
    }
  }
  // One entry per selection, in order of arrival. Nothing clears it within a test, so later checks
  // count the earlier selections too.
  std::vector<void*> senders;
};

// Texts carry their index ("item 0", "item 1", ...), so a row on the screen tells which item it
// shows. The caller owns the result: moved into NewList it becomes the box's, lent with get() it
// stays the caller's.
std::unique_ptr<TCollectionOf<std::string>> Items(int count) {
  auto list = std::make_unique<TCollectionOf<std::string>>(10, 10);
  for (int i = 0; i < count; ++i) list->Insert(std::make_unique<std::string>("item " + std::to_string(i)));
  return list;
}

class ListViewerTest : public DialogTest {
 protected:
  // A dialog with a list box of rows x width cells at (2, 2) in numCols columns, a vertical scroll
  // bar beside it and count items; optionally a horizontal scroll bar under it.
  void Build(int count, int rows = 5, int numCols = 1, int width = 20, bool hBar = false) {
    MakeDialog(5, 2, width + 8, rows + 6);
    // The bar has to exist before the box, whose constructor takes the pointer. It stands in the
    // column just right of the box.
    vBar = dialog->Insert(std::make_unique<TScrollBar>(TRect(2 + width, 2, 3 + width, 2 + rows)));
    box = dialog->Insert(
        std::make_unique<TListBox>(TRect(2, 2, 2 + width, 2 + rows), numCols, vBar));
    if (hBar) {
      this->hBar =
          dialog->Insert(std::make_unique<TScrollBar>(TRect(2, 2 + rows, 2 + width, 3 + rows)));
      // The list box constructor takes a vertical bar only, so the horizontal one is attached
      // afterwards.
      box->HScrollBar = this->hBar;
      this->hBar->SetParams(0, 0, 10, 5, 1);
    }
    probe = dialog->Insert(std::make_unique<TSelectionProbe>());
    // The list is passed as a unique_ptr, so the box owns it and no test has to keep it alive.
    box->NewList(Items(count));
    Show();
    // Makes the box the dialog's current view, so that the keys a test sends reach it.
    box->Select();
    Pump();
  }
  // Screen text of list row y (the box's own coordinates).
  std::string BoxRow(int y) {
    // Cp437Row gives one byte per screen cell, so the global x serves directly as an index into
    // the row, and a divider compares as the single byte B3h.
    TPoint p = box->MakeGlobal(TPoint{0, y});
    return vt.Cp437Row(p.y).substr(static_cast<size_t>(p.x), static_cast<size_t>(box->Size.x));
  }
  // The text on list row y, without the blanks around it.
  std::string TextOnRow(int y) {
    std::string row = BoxRow(y);
    size_t first = row.find_first_not_of(' ');
    // A blank row must return here: substr with npos as its start would throw.
    if (first == std::string::npos) return {};
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
  }
  TPoint Cell(int x, int y) { return box->MakeGlobal(TPoint{x, y}); }

  TScrollBar* vBar = nullptr;
  // Stays nullptr unless Build is asked for the bar. Build's parameter of the same name hides it,
  // hence this->hBar there.
  TScrollBar* hBar = nullptr;
  TListBox* box = nullptr;
  TSelectionProbe* probe = nullptr;
};

struct KeyCase {
  const char* name;
  std::vector<uint16_t> keys;
  int focused;
  int topItem;
};

// The page scrolls only as far as the focus needs. Five times Down reaches item 5, one below the
// page 0..4, so TopItem becomes 1; Ctrl-PgDn focuses 19 and leaves 19 - 4 = 15 on top; PgUp from
// there goes to 14, above the page, which becomes the top.
TEST_F(ListViewerTest, KeysMoveTheFocusAndTheScrollBarFollows) {
  // 20 items on a page of 5 rows.
  const KeyCase cases[] = {
      {"down", {kbDown}, 1, 0},
      {"down past the page scrolls by one", {kbDown, kbDown, kbDown, kbDown, kbDown}, 5, 1},
      {"up at the top stays", {kbUp}, 0, 0},
      {"page down", {kbPgDn}, 5, 1},
      {"two pages down", {kbPgDn, kbPgDn}, 10, 6},
      {"end is the page's last item", {kbEnd}, 4, 0},
      {"ctrl-pgdn is the last item", {kbCtrlPgDn}, 19, 15},
      {"down at the end stays", {kbCtrlPgDn, kbDown}, 19, 15},
      {"home is the page's first item", {kbCtrlPgDn, kbHome}, 15, 15},
      {"page up from the end", {kbCtrlPgDn, kbPgUp}, 14, 14},
      {"ctrl-pgup is the first item", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
      {"page down past the end stops at the last", {kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn}, 19, 15},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new box for each case, so that the keys count from item 0 and not from where the last case
    // ended.
    Build(20);
    for (uint16_t k : c.keys) Key(k);
    Pump();
    EXPECT_EQ(box->Focused, c.focused);
    EXPECT_EQ(box->TopItem, c.topItem);
    EXPECT_EQ(vBar->Value, c.focused);
    EXPECT_EQ(TextOnRow(c.focused - c.topItem), "item " + std::to_string(c.focused));
  }
}

// Right and Left move by the 4 rows of a column, and the page moves by whole columns: focus 12
// lies past the page 0..11, so TopItem becomes 4, not 1. From 19, Right would reach 23 and is held
// at 19.
TEST_F(ListViewerTest, ColumnsRunDownwardsWithDividers) {
  // 3 columns of 4 rows in 24 cells: each column 9 wide, divider in its last cell.
  const KeyCase cases[] = {
      {"right goes one column on", {kbRight}, 4, 0},
      {"left comes back", {kbRight, kbLeft}, 0, 0},
      {"right past the page scrolls a column", {kbRight, kbRight, kbRight}, 12, 4},
      {"right at the last column clamps", {kbCtrlPgDn, kbRight}, 19, 8},
      {"page down is a whole page", {kbPgDn}, 12, 4},
      {"end is the page's last cell", {kbEnd}, 11, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build(20, 4, 3, 24);
    for (uint16_t k : c.keys) Key(k);
    Pump();
    EXPECT_EQ(box->Focused, c.focused);
    EXPECT_EQ(box->TopItem, c.topItem);
  }
  // Column width is 24 / 3 + 1 = 9, so the columns start at 0, 9 and 18. The third has only 6
  // cells left in the view: a blank and "item ", with the 9 cut off.
  Build(20, 4, 3, 24);
  // Row 1 shows items 1, 5, 9, each after a blank, with a divider closing each column; the last
  // column's divider falls just outside the view.
  EXPECT_EQ(BoxRow(1), " item 1 \xB3 item 5 \xB3 item ");
}

TEST_F(ListViewerTest, FocusedItemIsDrawnInTheFocusedColour) {
  Build(3);
  Key(kbDown);
  Pump();
  // Gray dialog list entries: normal 30h, focused 2Fh.
  EXPECT_EQ(vt.Attr(Cell(1, 1).x, Cell(1, 1).y), 0x2F);
  // Row 0 had the focus before the Down key, so this also checks that it is redrawn in the normal
  // colour.
  EXPECT_EQ(vt.Attr(Cell(1, 0).x, Cell(1, 0).y), 0x30);
}

TEST_F(ListViewerTest, MouseClickDragAndWheel) {
  Build(20);
  vt.Click(Cell(3, 3).x, Cell(3, 3).y);
  Pump();
  EXPECT_EQ(box->Focused, 3);
  EXPECT_TRUE(probe->senders.empty()) << "a single click only focuses";

  // Drag from row 0 to row 2, then hold below the list: auto-repeat scrolls on.
  vt.MousePress(Cell(3, 0).x, Cell(3, 0).y);
  vt.MouseMove(Cell(3, 2).x, Cell(3, 2).y);
  // The auto-repeat events are made by hand, at row 7, below the box's rows 0 to 4.
  platform::InputEvent held;
  held.kind = platform::InputEvent::MouseAuto;
  held.x = static_cast<int16_t>(Cell(3, 7).x);
  held.y = static_cast<int16_t>(Cell(3, 7).y);
  held.buttons = platform::mbLeftButton;
  vt.FeedEvent(held);
  vt.FeedEvent(held);
  vt.MouseRelease(Cell(3, 7).x, Cell(3, 7).y);
  Pump();
  // The drag focuses item 2 and each of the two repeats goes one further, to 4. That is the page's
  // last row, so nothing scrolls yet.
  EXPECT_EQ(box->Focused, 4);
  EXPECT_EQ(box->TopItem, 0);

  vt.Wheel(Cell(3, 1).x, Cell(3, 1).y, +1);
  Pump();
  // One wheel step moves the focus by three items, counted from the focus (4 + 3) and not from the
  // row under the mouse. The three steps back go 4, 1 and then stop at 0.
  EXPECT_EQ(box->Focused, 7);
  vt.Wheel(Cell(3, 1).x, Cell(3, 1).y, -1);
  vt.Wheel(Cell(3, 1).x, Cell(3, 1).y, -1);
  vt.Wheel(Cell(3, 1).x, Cell(3, 1).y, -1);
  Pump();
  EXPECT_EQ(box->Focused, 0);
}

TEST_F(ListViewerTest, DoubleClickAndSpaceSelect) {
  Build(20);
  vt.Click(Cell(3, 2).x, Cell(3, 2).y);
  vt.Click(Cell(3, 2).x, Cell(3, 2).y);
  Pump();
  EXPECT_EQ(box->Focused, 2);
  // ASSERT, because the next line reads the first entry. Two clicks on the same cell make one
  // broadcast, not two.
  ASSERT_EQ(probe->senders.size(), 1u);
  EXPECT_EQ(probe->senders[0], box);

  Key(kbDown);
  Key(kbSpace);
  Pump();
  EXPECT_EQ(box->Focused, 3);
  // One broadcast from the double click and one from Space; Down alone adds none.
  EXPECT_EQ(probe->senders.size(), 2u);
}

TEST_F(ListViewerTest, ScrollBarsDriveTheList) {
  Build(20, 5, 1, 20, true);
  // Here the bar leads and the list follows: item 12 becomes the page's last row, so TopItem is 12
  // - 4 = 8.
  vBar->SetValue(12);
  Pump();
  EXPECT_EQ(box->Focused, 12);
  EXPECT_EQ(box->TopItem, 8);
  // The down arrow of the vertical bar steps the focus.
  TPoint arrow = vBar->MakeGlobal(TPoint{0, vBar->Size.y - 1});
  vt.Click(arrow.x, arrow.y);
  Pump();
  EXPECT_EQ(box->Focused, 13);

  hBar->SetValue(3);
  Pump();
  EXPECT_EQ(box->TopItem, 9);
  // Row 0 shows item 9. Its text "item 9" without the first three characters is "m 9", still one
  // cell in from the left edge.
  EXPECT_EQ(BoxRow(0).substr(0, 6), " m 9  ") << "texts start at the horizontal bar's value";
}

TEST_F(ListViewerTest, RangeChangesKeepTheFocusInside) {
  Build(20);
  Key(kbCtrlPgDn);
  Pump();
  // Changes the viewer's Range only, not the collection. The focus drops from 19 to 9, and the
  // checks accept any TopItem from 5 to 9 that keeps it on the page.
  box->SetRange(10);
  EXPECT_EQ(box->Focused, 9);
  EXPECT_LE(box->TopItem, 9);
  EXPECT_GT(box->TopItem + box->Size.y, 9);
  EXPECT_EQ(vBar->Max, 9);
  EXPECT_EQ(vBar->Value, 9);

  // With no items the focus rests at 0 and the first row shows a placeholder text. Keys must then
  // neither move nor select.
  box->SetRange(0);
  Pump();
  EXPECT_EQ(box->Focused, 0);
  EXPECT_EQ(TextOnRow(0), "<empty>");
  Key(kbDown);
  Key(kbSpace);
  Pump();
  EXPECT_EQ(box->Focused, 0);
  EXPECT_TRUE(probe->senders.empty()) << "an empty list selects nothing";
}

// A string list that reports its destruction.
class TTrackedList : public TStringCollection {
 public:
  // The flag belongs to the caller and must outlive the list, since the destructor writes to it.
  explicit TTrackedList(bool* destroyed) : TStringCollection(4, 4), destroyed_(destroyed) {}
  ~TTrackedList() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST_F(ListViewerTest, OwnedListsAreDisposedBorrowedOnesAreNot) {
  Build(3);
  bool ownedGone = false;
  bool borrowedGone = false;
  auto owned = std::make_unique<TTrackedList>(&ownedGone);
  owned->Insert(std::make_unique<std::string>("b"));
  owned->Insert(std::make_unique<std::string>("a"));
  box->NewList(std::move(owned));
  EXPECT_EQ(box->Range, 2);
  // "b" went in first, yet item 0 is "a": the string collection keeps its items sorted.
  EXPECT_EQ(box->GetText(0, 10), "a");

  TTrackedList borrowed(&borrowedGone);
  borrowed.Insert(std::make_unique<std::string>("only"));
  // Given by pointer, so only borrowed. The list is a local variable, which the box must not
  // delete.
  box->NewList(&borrowed);
  EXPECT_TRUE(ownedGone) << "NewList disposes the list the box owned";
  EXPECT_EQ(box->Range, 1);

  box->NewList(Items(4));
  EXPECT_FALSE(borrowedGone);
  // The box disposes the four-item list it owns by now. The pointer is invalid from here on, so
  // BoxRow, Cell and the like cannot be used again.
  delete box;
  EXPECT_FALSE(borrowedGone) << "a borrowed list outlives the box";
}

TEST_F(ListViewerTest, DataRecordShowsTheListAndFocus) {
  Build(3);
  auto list = Items(8);
  TListBoxRec rec{list.get(), 6};
  // SetData and GetData work on the raw bytes of the record, so a wrong size has to stop the test
  // before them.
  ASSERT_EQ(box->DataSize(), sizeof rec);
  box->SetData(RecordBytes(rec));
  Pump();
  EXPECT_EQ(box->Range, 8);
  EXPECT_EQ(box->Focused, 6);
  EXPECT_EQ(TextOnRow(6 - box->TopItem), "item 6");

  Key(kbUp);
  Pump();
  TListBoxRec out;
  box->GetData(RecordBytes(out));
  // The record gets back the very list that was lent, not a copy, and the focus that Up moved from
  // 6 to 5.
  EXPECT_EQ(out.Items, list.get());
  EXPECT_EQ(out.Selection, 5);
  EXPECT_EQ(box->GetText(3, 4), "item") << "texts are cut to maxLen";
  EXPECT_EQ(box->GetText(99, 10), "");
}

}  // namespace
