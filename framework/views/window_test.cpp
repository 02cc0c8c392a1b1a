// Windows: frame drawing, keyboard and mouse dragging, zoom, close, window commands.
#include "framework/views/window.h"

#include <gtest/gtest.h>

#include "framework/views/frame.h"
#include "framework/views/view_testing.h"

namespace {

// Row 0 is 20 cells: the corner, the close icon at columns 2 to 4, " Edit " at 7 to 12, the number
// at 13, the zoom icon at 15 to 17 and the other corner. The bottom row ends in two single-line
// cells, which mark the corner used for resizing.
TEST(WindowTest, FrameShowsTitleIconsAndActivity) {
  TTestRoot root(24, 8);
  auto* w = root.Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "Edit", 3));
  ASSERT_TRUE(w->GetState(sfActive));
  EXPECT_EQ(root.Row(0).substr(0, 20), "\xC9\xCD[\xFE]\xCD\xCD Edit 3\xCD[\x18]\xCD\xBB");
  EXPECT_EQ(root.Row(2).substr(0, 20), "\xBA                  \xBA");
  EXPECT_EQ(root.Row(5).substr(0, 20), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xC4\xD9");
  // Passive: single line, no icons, the number at the right.
  w->SetState(sfActive, false);
  // The title keeps its columns, but the number moves from column 13 to 17, where the zoom icon
  // was. The literal is split before the 3 because a hex escape would take that digit as part of
  // itself.
  EXPECT_EQ(root.Row(0).substr(0, 20), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4 Edit \xC4\xC4\xC4\xC4" "3\xC4\xBF");
  // Zoomed to the whole owner, the zoom icon changes.
  w->SetState(sfActive, true);
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 24, 8));
  EXPECT_NE(root.Row(0).find("[\x12]"), std::string::npos);
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 20, 6));
}

// Each case starts from a 20 by 8 window at (5,3) in a 60 by 20 owner. Five shifted Lefts would
// make it 15 wide, so the right edge stops at 5 + 16 = 21. End and PgDn put it against the far
// edges: 60 - 20 = 40 and 20 - 8 = 12.
TEST(WindowTest, KeyboardDragMovesWithArrowsResizesWithShiftAndEscRestores) {
  struct Case {
    std::vector<std::pair<uint16_t, uint8_t>> keys;
    TRect expected;
  };
  const uint8_t shift = kbLeftShift;
  const Case cases[] = {
      {{{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}}, TRect(7, 4, 27, 12)},
      {{{kbRight, shift}, {kbDown, shift}, {kbEnter, 0}}, TRect(5, 3, 26, 12)},
      {{{kbLeft, 0}, {kbLeft, shift}, {kbEsc, 0}}, TRect(5, 3, 25, 11)},
      {{{kbUp, 0}, {kbUp, 0}, {kbUp, 0}, {kbUp, 0}, {kbEnter, 0}}, TRect(5, 0, 25, 8)},  // top kept inside
      {{{kbLeft, shift}, {kbLeft, shift}, {kbLeft, shift}, {kbLeft, shift}, {kbLeft, shift},
        {kbEnter, 0}},
       TRect(5, 3, 21, 11)},  // no smaller than the minimum window size
      {{{kbEnd, 0}, {kbPgDn, 0}, {kbEnter, 0}}, TRect(40, 12, 60, 20)},
  };
  for (const Case& c : cases) {
    TTestRoot root(60, 20);
    auto* w = root.Insert(std::make_unique<TWindow>(TRect(5, 3, 25, 11), "W", 0));
    // The keys are queued before the command because the drag reads its events inside HandleEvent
    // and returns only when Enter or Esc ends it.
    for (auto [key, sh] : c.keys) root.Key(key, sh);
    TEvent e;
    e.what = evCommand;
    e.message.command = cmResize;
    w->HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(w->GetBounds(), c.expected) << c.keys.size();
    EXPECT_FALSE(w->GetState(sfDragging));
    // The ending key is last in each list, so an empty queue shows that the drag neither stopped
    // early nor left a key for the next reader.
    EXPECT_TRUE(root.queue.empty());
  }
}

// Notes the help context the status line would show each time an event is taken.
class THelpWatchingRoot : public TTestRoot {
 public:
  using TTestRoot::TTestRoot;
  // The context is noted before the event is fetched, so each entry is what the user would see
  // while the drag waits.
  void GetEvent(TEvent& event) override {
    seen.push_back(GetHelpCtx());
    TTestRoot::GetEvent(event);
  }
  std::vector<uint16_t> seen;
};

// The field's own context, 10405, must be reported before and after the drag but not during it.
// Two queued keys mean two reads, hence two entries.
TEST(WindowTest, ADraggedWindowShowsTheDraggingHelpContextWhateverIsFocusedInIt) {
  THelpWatchingRoot root(60, 20);
  auto newW = std::make_unique<TWindow>(TRect(5, 3, 25, 11), "W", 0);
  auto newField = std::make_unique<TView>(TRect(1, 1, 10, 2));
  newField->Options |= ofSelectable;
  newField->HelpCtx = 10405;
  newW->Insert(std::move(newField));
  auto* w = root.Insert(std::move(newW));
  ASSERT_EQ(root.GetHelpCtx(), 10405);
  root.Key(kbRight);
  root.Key(kbEnter);
  TEvent e;
  e.what = evCommand;
  e.message.command = cmResize;
  w->HandleEvent(e);
  EXPECT_EQ(root.seen, (std::vector<uint16_t>{hcDragging, hcDragging}));
  EXPECT_EQ(root.GetHelpCtx(), 10405);
}

// The moves are queued first, and the button press then starts the drag. From (10,3) to (14,7) is
// +4,+4, which takes the origin from (5,3) to (9,7).
TEST(WindowTest, MouseDragsByTheTopLineAndResizesByTheCorner) {
  TTestRoot root(60, 20);
  auto* w = root.Insert(std::make_unique<TWindow>(TRect(5, 3, 25, 11), "W", 0));
  root.Mouse(evMouseMove, 12, 6);
  root.Mouse(evMouseMove, 14, 7);
  root.Mouse(evMouseUp, 14, 7);
  TEvent e;
  e.what = evMouseDown;
  e.mouse.where = TPoint{10, 3};  // on the top line, away from the icons
  root.HandleEvent(e);
  EXPECT_EQ(w->GetBounds(), TRect(9, 7, 29, 15));

  root.Mouse(evMouseMove, 31, 16);
  root.Mouse(evMouseUp, 31, 16);
  e.what = evMouseDown;
  // The bounds end at (29,15) exclusive, so the corner cell is (28,14). Dragging it to (31,16)
  // adds 3 columns and 2 rows, and the origin stays.
  e.mouse.where = TPoint{28, 14};  // the lower-right corner
  root.HandleEvent(e);
  EXPECT_EQ(w->GetBounds(), TRect(9, 7, 32, 17));
}

// Refuses cmClose until allow is set and agrees to every other command, so one window can show
// both outcomes of a close.
class TStubborn : public TWindow {
 public:
  using TWindow::TWindow;
  bool Valid(uint16_t command) override { return command != cmClose || allow; }
  bool allow = false;
};

TEST(WindowTest, CloseAsksValidAndWindowCommandsFollowSelection) {
  TTestRoot root(60, 20);
  TView::SetCommands(TCommandSet::All());
  // The enabled commands are shared by all views. Starting with the window commands off shows that
  // selecting the window turns them on; the full set is put back at the end for later tests.
  TView::DisableCommands({cmClose, cmZoom, cmResize, cmNext, cmPrev});
  auto newW = std::make_unique<TStubborn>(TRect(0, 0, 20, 8), "W", 1);
  // Without wfGrow, cmResize is still expected to be enabled, because wfMove alone is enough for
  // it.
  newW->Flags = wfMove | wfClose;
  auto* w = root.Insert(std::move(newW));
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmResize));
  EXPECT_TRUE(TView::CommandEnabled(cmNext));
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));  // no wfZoom
  TEvent e;
  e.what = evCommand;
  e.message.command = cmClose;
  root.HandleEvent(e);
  EXPECT_EQ(root.IndexOf(w), 1);  // refused
  w->allow = true;
  e.what = evCommand;
  e.message.command = cmClose;
  root.HandleEvent(e);
  EXPECT_EQ(root.IndexOf(w), 0);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  DestroyPendingViews();
  TView::SetCommands(TCommandSet::All());
}

// The window inserted last starts as the current one. Selecting by number must also make the
// window the owner's first view, and a number that no window has must give a null answer.
TEST(WindowTest, SelectWindowNumBroadcastSelectsByNumber) {
  TTestRoot root(60, 20);
  auto* one = root.Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "1", 1));
  auto* two = root.Insert(std::make_unique<TWindow>(TRect(5, 2, 25, 10), "2", 2));
  EXPECT_EQ(root.Current, two);
  EXPECT_NE(Message(&root, evBroadcast, cmSelectWindowNum, int32_t{1}), nullptr);
  EXPECT_EQ(root.Current, one);
  EXPECT_EQ(root.First(), one);
  EXPECT_EQ(Message(&root, evBroadcast, cmSelectWindowNum, int32_t{7}), nullptr);
}

}  // namespace
