// Drawing through the owner chain: clipping, shadows, framed boxes, exposure, locking, palettes,
// cursor.
#include <gtest/gtest.h>

#include "framework/views/group.h"
#include "framework/views/view_testing.h"
#include "framework/views/view_write.h"

namespace {

TEST(ViewDrawTest, FrontViewsClipAndCastShadows) {
  TTestRoot root(12, 6);
  auto* back = root.Insert(std::make_unique<TFill>(TRect(0, 0, 12, 6), '.', 0x17));
  auto* front = root.Insert(std::make_unique<TFill>(TRect(2, 1, 6, 3), '#', 0x70));
  front->SetState(sfShadow, true);
  back->DrawView();
  EXPECT_EQ(root.Row(0), "............");
  EXPECT_EQ(root.Row(1), "..####......");
  EXPECT_EQ(root.Row(2), "..####......");
  EXPECT_EQ(root.Row(3), "............");
  // Shadow: two columns right of the rows below the first, and the row below shifted by two.
  struct Cell {
    int x, y;
    uint8_t attr;
  };
  const Cell cells[] = {{6, 1, 0x17}, {6, 2, 0x08}, {7, 2, 0x08}, {8, 2, 0x17}, {3, 3, 0x17},
                        {4, 3, 0x08}, {7, 3, 0x08}, {8, 3, 0x17}, {2, 1, 0x70}, {5, 2, 0x70}};
  for (const Cell& c : cells) EXPECT_EQ(root.screen.At(c.x, c.y).attr, c.attr) << c.x << "," << c.y;
  EXPECT_EQ(root.screen.At(6, 2).ch, '.');  // a shadow darkens, it does not hide

  // Hiding the front view draws what lay under it and under its shadow.
  front->Hide();
  EXPECT_EQ(root.Row(1), "............");
  EXPECT_EQ(root.screen.At(4, 3).attr, 0x17);
  EXPECT_EQ(root.screen.At(6, 2).attr, 0x17);
  // Moving a view redraws its old place.
  front->Show();
  front->MoveTo(8, 3);
  EXPECT_EQ(root.Row(1), "............");
  EXPECT_EQ(root.Row(3), "........####");
}

TEST(ViewDrawTest, WritesStayInsideEveryOwner) {
  TTestRoot root(12, 5);
  root.Insert(std::make_unique<TFill>(TRect(0, 0, 12, 5), '.', 0x07));
  auto* inner = root.Insert(std::make_unique<TGroup>(TRect(3, 1, 8, 4)));
  auto* child = inner->Insert(std::make_unique<TFill>(TRect(2, 1, 9, 6), 'x', 0x07));
  child->DrawView();
  EXPECT_EQ(root.Row(0), "............");
  EXPECT_EQ(root.Row(1), "............");
  EXPECT_EQ(root.Row(2), ".....xxx....");
  EXPECT_EQ(root.Row(3), ".....xxx....");
  EXPECT_EQ(root.Row(4), "............");
  // A view of a hidden group draws nothing.
  inner->Hide();
  child->ch = 'y';
  child->DrawView();
  EXPECT_EQ(root.Row(2), "............");
}

TEST(ViewDrawTest, FramedViewDrawsABoxThatViewsBehindItLeaveAlone) {
  TTestRoot root(10, 6);
  auto* back = root.Insert(std::make_unique<TFill>(TRect(0, 0, 10, 6), '.', 0x17));
  auto* framed = root.Insert(std::make_unique<TFill>(TRect(2, 1, 6, 3), '#', 0x70));
  framed->Options |= ofFramed;
  root.Insert(std::make_unique<TFill>(TRect(4, 3, 5, 4), '*', 0x70));
  framed->DrawView();
  back->DrawView();
  EXPECT_EQ(root.Row(0), ".\xDA\xC4\xC4\xC4\xC4\xBF...");
  EXPECT_EQ(root.Row(1), ".\xB3####\xB3...");
  EXPECT_EQ(root.Row(2), ".\xB3####\xB3...");
  EXPECT_EQ(root.Row(3), ".\xC0\xC4\xC4*\xC4\xD9...");  // a view in front covers the box
  EXPECT_EQ(root.Row(4), "..........");
  // The box takes the owner's first colour; the root has no palette, so index 1 is attribute 1.
  EXPECT_EQ(root.screen.At(1, 0).attr, 0x01);
  EXPECT_EQ(root.screen.At(6, 2).attr, 0x01);
  // Hiding the framed view, or moving it, draws again what lay under its box.
  framed->Hide();
  EXPECT_EQ(root.Row(0), "..........");
  EXPECT_EQ(root.Row(3), "....*.....");
  framed->Show();
  framed->MoveTo(5, 2);
  EXPECT_EQ(root.Row(0), "..........");
  EXPECT_EQ(root.Row(1), "....\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(root.Row(4), "....\xC0\xC4\xC4\xC4\xC4\xD9");
}

TEST(ViewDrawTest, LockedGroupDrawsOnceWhenUnlocked) {
  TTestRoot root(4, 1);
  auto* v = root.Insert(std::make_unique<TFill>(TRect(0, 0, 4, 1), 'a', 0x07));
  root.Lock();
  v->ch = 'b';
  v->DrawView();
  EXPECT_EQ(root.Row(0), "aaaa");
  root.Unlock();
  EXPECT_EQ(root.Row(0), "bbbb");
}

class TPaletteGroup : public TGroup {
 public:
  using TGroup::TGroup;
  TPalette GetPalette() const override { return TPalette("\x17\x20\x3F", 3); }
};

class TPaletteView : public TView {
 public:
  using TView::TView;
  TPalette GetPalette() const override { return TPalette("\x03\x01\x00\x09", 4); }
};

TEST(ViewDrawTest, ColoursMapThroughEveryPaletteUpToTheRoot) {
  TTestRoot root(4, 4);
  auto* group = root.Insert(std::make_unique<TPaletteGroup>(TRect(0, 0, 4, 4)));
  auto* view = group->Insert(std::make_unique<TPaletteView>(TRect(0, 0, 1, 1)));
  // No palette: indices pass to the owner.
  auto* plain = group->Insert(std::make_unique<TView>(TRect(0, 0, 1, 1)));
  EXPECT_EQ(view->GetColor(1), 0x3F);
  EXPECT_EQ(view->GetColor(2), 0x17);
  EXPECT_EQ(view->GetColor(0x0201), 0x173F);
  EXPECT_EQ(plain->GetColor(2), 0x20);
  EXPECT_EQ(view->GetColor(0), errorAttr);  // no colour
  EXPECT_EQ(view->GetColor(3), errorAttr);  // entry 0 in the palette
  EXPECT_EQ(view->GetColor(4), errorAttr);  // 9 is past the owner's palette
  EXPECT_EQ(view->GetColor(5), errorAttr);  // past the view's own palette
}

TEST(ViewDrawTest, CursorShowsWhereTheFocusedViewHasItUnlessCovered) {
  TTestRoot root(10, 4);
  auto* group = root.Insert(std::make_unique<TGroup>(TRect(2, 1, 9, 4)));
  auto newField = std::make_unique<TView>(TRect(1, 1, 6, 2));
  newField->Options |= ofSelectable;
  auto* field = group->Insert(std::move(newField));
  field->SetCursor(3, 0);
  EXPECT_FALSE(FocusedCursor(&root).visible);  // cursor not shown yet
  field->ShowCursor();
  platform::CursorState c = FocusedCursor(&root);
  EXPECT_TRUE(c.visible);
  EXPECT_EQ(c.x, 6);
  EXPECT_EQ(c.y, 2);
  EXPECT_EQ(c.shape, platform::CursorShape::Underline);
  field->BlockCursor();
  EXPECT_EQ(FocusedCursor(&root).shape, platform::CursorShape::Block);
  // A view in front of the group over the cursor cell hides it.
  auto* cover = root.InsertBefore(std::make_unique<TView>(TRect(6, 2, 7, 3)), nullptr);
  EXPECT_TRUE(FocusedCursor(&root).visible);  // at the back, behind the group: no effect
  cover->MakeFirst();
  EXPECT_FALSE(FocusedCursor(&root).visible);
  // Outside the view's extent the cursor is hidden too.
  cover->Hide();
  field->SetCursor(5, 0);
  EXPECT_FALSE(FocusedCursor(&root).visible);
}

}  // namespace
