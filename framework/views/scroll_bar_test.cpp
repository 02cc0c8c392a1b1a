// Scroll bars: arrows, page areas and the thumb by mouse, keys, the wheel, the broadcasts.
#include "framework/views/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/views/view_testing.h"

namespace {

// Records the scroll-bar broadcasts that reach the group, with the value at that moment.
class TListener : public TView {
 public:
  // The default EventMask of TView holds evMouseDown, evKeyDown and evCommand but not evBroadcast,
  // so the broadcast class is added here.
  explicit TListener(const TRect& r) : TView(r) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.what != evBroadcast) return;
    // Other broadcasts carry other things in infoPtr (a focus change carries the view concerned),
    // so bar may be dereferenced only once the command is known to be cmScrollBarChanged.
    auto* bar = static_cast<TScrollBar*>(event.message.infoPtr);
    if (event.message.command == cmScrollBarChanged) changed.push_back(bar->Value);
    if (event.message.command == cmScrollBarClicked) ++clicked;
  }
  std::vector<int> changed;
  int clicked = 0;
};

struct Fixture {
  // A vertical bar in column 0, rows 0-11 (arrows on rows 0 and 11, ten cells between), values
  // 0..90, page step 10; its thumb at value 45 sits on row 6.
  Fixture() : root(10, 12) {
    listener = root.Insert(std::make_unique<TListener>(TRect(5, 0, 6, 1)));
    bar = root.Insert(std::make_unique<TScrollBar>(TRect(0, 0, 1, 12)));
    bar->SetParams(45, 0, 90, 10, 1);
    // SetParams has just moved Value from 0 to 45, which is a change and is broadcast; clearing
    // leaves only what the test itself causes.
    listener->changed.clear();
  }
  // Queues the follow-up events, then hands the press straight to the root. The order matters: a
  // view that tracks the mouse pulls its next events through GetEvent while HandleEvent is still
  // running, as TView::MouseEvent does, so they must be waiting before that call starts.
  void Press(int y, const std::vector<std::pair<uint16_t, int>>& then = {}) {
    for (auto [what, row] : then) root.Mouse(what, 0, row);
    TEvent e;
    e.what = evMouseDown;
    e.mouse.where = TPoint{0, y};
    e.mouse.buttons = 1;
    root.HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
  }
  TTestRoot root;
  // Insert is given a unique_ptr, so these raw pointers are for access only and are not deleted
  // here.
  TListener* listener;
  TScrollBar* bar;
};

TEST(ScrollBarTest, DrawsArrowsPageAreaAndThumb) {
  Fixture f;
  std::string column;
  // The cast to char lets cells above 0x7F compare equal to the bytes of the literal, whether char
  // is signed or not.
  for (int y = 0; y < 12; ++y) column += static_cast<char>(f.root.screen.At(0, y).ch);
  EXPECT_EQ(column, "\x1E\xB1\xB1\xB1\xB1\xB1\xFE\xB1\xB1\xB1\xB1\x1F");
  f.bar->SetParams(0, 0, 0, 1, 1);  // nothing to scroll: no thumb
  column.clear();
  for (int y = 0; y < 12; ++y) column += static_cast<char>(f.root.screen.At(0, y).ch);
  EXPECT_EQ(column, "\x1E\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\x1F");
}

TEST(ScrollBarTest, MouseOnArrowsPagesAndThumb) {
  struct Case {
    const char* what;
    int row;
    std::vector<std::pair<uint16_t, int>> then;
    std::vector<int> changes;
  };
  // Each case starts at 45 with the thumb on row 6. Row 2 is above the thumb, so a page step gives
  // 45 - 10 = 35; row 9 is below it and gives 55. A repeat on row 6 is off the arrow and adds
  // nothing, so two repeats yield one extra step. A drag passing row 8 on its way to row 15,
  // beyond the bar, reports 90 once and no value in between.
  const Case cases[] = {
      {"up arrow", 0, {{evMouseUp, 0}}, {44}},
      {"down arrow", 11, {{evMouseUp, 11}}, {46}},
      {"down arrow held", 11, {{evMouseAuto, 11}, {evMouseAuto, 11}, {evMouseUp, 11}}, {46, 47, 48}},
      {"held, repeats stop off the arrow", 11, {{evMouseAuto, 6}, {evMouseAuto, 11}, {evMouseUp, 11}},
       {46, 47}},
      {"page up", 2, {{evMouseUp, 2}}, {35}},
      {"page down", 9, {{evMouseUp, 9}}, {55}},
      {"thumb dragged to the end", 6, {{evMouseMove, 8}, {evMouseMove, 15}, {evMouseUp, 15}}, {90}},
      {"thumb dragged to the top", 6, {{evMouseMove, 1}, {evMouseUp, 1}}, {0}},
      {"thumb released where it was", 6, {{evMouseUp, 6}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.Press(c.row, c.then);
    EXPECT_EQ(f.listener->changed, c.changes);
    // One press counts as one click, however many steps its repeats cause.
    EXPECT_EQ(f.listener->clicked, 1);
    EXPECT_TRUE(f.root.queue.empty());
  }
}

TEST(ScrollBarTest, KeysAndWheelStepWithinTheRange) {
  struct Case {
    uint16_t key;
    int start;
    int expected;
  };
  // The last two cases hit the limits: Up at 0 stays at 0, and PgDn at 85 would reach 95 but stops
  // at Max, 90.
  const Case cases[] = {
      {kbUp, 45, 44},       {kbDown, 45, 46},     {kbPgUp, 45, 35},   {kbPgDn, 45, 55},
      {kbCtrlPgUp, 45, 0},  {kbCtrlPgDn, 45, 90}, {kbUp, 0, 0},       {kbPgDn, 85, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Fixture f;
    f.bar->SetValue(c.start);
    f.listener->changed.clear();
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = c.key;
    f.bar->HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(f.bar->Value, c.expected);
    // A key that cannot move the value is still consumed, but sends no broadcast.
    EXPECT_EQ(f.listener->changed.size(), c.start == c.expected ? 0u : 1u);
  }
  Fixture f;
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = kbLeft;  // not a key of a vertical bar
  f.bar->HandleEvent(e);
  EXPECT_EQ(e.what, evKeyDown);
  e.what = evMouseWheel;
  e.mouse.where = TPoint{0, 4};
  e.mouse.wheel = 1;
  f.root.HandleEvent(e);
  // A wheel value of 1 moves three arrow steps: 45 + 3 * 1 = 48.
  EXPECT_EQ(f.bar->Value, 48);
}

TEST(ScrollBarTest, BarsLongerThanTheLongestLineDrawUpToItsEnd) {
  const int length = maxViewWidth + 200;
  const struct {
    const char* name;
    TPoint size;
    TPoint step;  // from one cell of the bar to the next
  } cases[] = {
      {"horizontal", {length, 1}, {1, 0}},
      {"vertical", {1, length}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestRoot root(c.size.x, c.size.y);
    auto* bar = root.Insert(std::make_unique<TScrollBar>(TRect(0, 0, c.size.x, c.size.y)));
    bar->SetParams(0, 0, 0, 1, 1);  // nothing to scroll: no thumb
    auto cell = [&](int i) { return root.screen.At(i * c.step.x, i * c.step.y); };
    EXPECT_EQ(cell(0).ch, static_cast<uint8_t>(bar->Chars[0]));
    // Index maxViewWidth - 2 is the last cell but one of the longest line, so it still shows the
    // pad character; index maxViewWidth is the first cell beyond that line.
    EXPECT_EQ(cell(maxViewWidth - 2).ch, static_cast<uint8_t>(bar->Chars[4]));
    EXPECT_TRUE(cell(maxViewWidth) == TCell{}) << "past the line: untouched";
  }
}

}  // namespace
