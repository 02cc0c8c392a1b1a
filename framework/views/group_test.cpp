// Event routing, focus order, modal execution, data records and the command set.
#include "framework/views/group.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/views/view_testing.h"

namespace {

// Appends its name to a log for every event it receives; clears events when told to.
class TRecorder : public TView {
 public:
  TRecorder(const TRect& r, char name, std::string& log) : TView(r), name_(name), log_(log) {
    EventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what == evNothing) return;
    log_ += name_;
    if (clears) ClearEvent(event);
  }
  bool clears = false;

 private:
  char name_;
  std::string& log_;
};

TEvent KeyEvent(uint16_t key) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = key;
  return e;
}

TEST(GroupTest, FocusedEventsGoThroughPreFocusedAndPostPhases) {
  std::string log;
  TTestRoot root(10, 2);
  auto* post = root.Insert(std::make_unique<TRecorder>(TRect(0, 0, 1, 1), 'C', log));
  auto* focused = root.Insert(std::make_unique<TRecorder>(TRect(1, 0, 2, 1), 'B', log));
  auto* pre = root.Insert(std::make_unique<TRecorder>(TRect(2, 0, 3, 1), 'A', log));
  root.Insert(std::make_unique<TRecorder>(TRect(3, 0, 4, 1), 'x', log));  // none of the three
  post->Options |= ofPostProcess;
  pre->Options |= ofPreProcess;
  focused->Options |= ofSelectable;
  focused->Select();
  EXPECT_EQ(log, "xABC");  // everyone hears cmReceivedFocus

  log.clear();
  TEvent e = KeyEvent('k');
  root.HandleEvent(e);
  EXPECT_EQ(log, "ABC");

  log.clear();
  focused->clears = true;
  e = KeyEvent('k');
  root.HandleEvent(e);
  EXPECT_EQ(log, "AB");
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(e.message.infoPtr, focused);

  // A disabled current view gets no keys; the post-process view still does.
  log.clear();
  focused->SetState(sfDisabled, true);
  e = KeyEvent('k');
  root.HandleEvent(e);
  EXPECT_EQ(log, "AC");

  // Broadcasts reach every subview, disabled ones included, front-most first.
  log.clear();
  focused->clears = false;
  e.what = evBroadcast;
  e.message.command = 500;
  root.HandleEvent(e);
  EXPECT_EQ(log, "xABC");
}

TEST(GroupTest, MouseEventsGoToTheFrontMostVisibleViewUnderThePointer) {
  std::string log;
  TTestRoot root(10, 3);
  root.Insert(std::make_unique<TRecorder>(TRect(0, 0, 6, 3), 'b', log));
  auto* front = root.Insert(std::make_unique<TRecorder>(TRect(4, 0, 8, 2), 'f', log));
  struct Case {
    int x, y;
    const char* expected;
  };
  const Case cases[] = {{5, 1, "f"}, {2, 1, "b"}, {7, 1, "f"}, {5, 2, "b"}, {9, 0, ""}};
  for (const Case& c : cases) {
    log.clear();
    TEvent e;
    e.what = evMouseDown;
    e.mouse.where = TPoint{c.x, c.y};
    root.HandleEvent(e);
    EXPECT_EQ(log, c.expected) << c.x << "," << c.y;
  }
  front->Hide();
  log.clear();
  TEvent e;
  e.what = evMouseDown;
  e.mouse.where = TPoint{5, 1};
  root.HandleEvent(e);
  EXPECT_EQ(log, "b");
}

TEST(GroupTest, TabOrderFollowsInsertionOrderAndSkipsUnselectableViews) {
  TTestRoot root(10, 2);
  TView* views[4];
  for (int i = 0; i < 4; ++i) {
    auto view = std::make_unique<TView>(TRect(i, 0, i + 1, 1));
    view->Options |= ofSelectable;
    views[i] = root.Insert(std::move(view));
  }
  // Subviews() is front-most first: the reverse of the insertion order.
  ASSERT_EQ(root.Subviews().size(), 4u);
  EXPECT_EQ(root.Subviews().front(), views[3]);
  EXPECT_EQ(root.Current, views[3]);  // the last inserted selectable view is current
  EXPECT_TRUE(views[3]->GetState(sfFocused));

  views[2]->SetState(sfDisabled, true);
  views[0]->Select();
  std::string order;
  for (int i = 0; i < 4; ++i) {
    root.SelectNext(false);
    for (int k = 0; k < 4; ++k) {
      if (root.Current == views[k]) order += static_cast<char>('0' + k);
    }
  }
  EXPECT_EQ(order, "1301");  // 2 is disabled; the ring wraps
  order.clear();
  for (int i = 0; i < 3; ++i) {
    root.SelectNext(true);
    for (int k = 0; k < 4; ++k) {
      if (root.Current == views[k]) order += static_cast<char>('0' + k);
    }
  }
  EXPECT_EQ(order, "031");
  // Only the current view holds the selection and the focus.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(views[k]->GetState(sfSelected), views[k] == root.Current) << k;
    EXPECT_EQ(views[k]->GetState(sfFocused), views[k] == root.Current) << k;
  }
  // Deleting the current view leaves no dangling current view behind.
  TView* gone = root.Current;
  root.Delete(gone);
  EXPECT_NE(root.Current, gone);
  EXPECT_EQ(root.IndexOf(gone), 0);
  delete gone;
}

TEST(GroupTest, TopSelectBringsTheViewToTheFront) {
  TTestRoot root(10, 2);
  TView* a = nullptr;
  TView* b = nullptr;
  for (TView** v : {&a, &b}) {
    auto view = std::make_unique<TView>(TRect(v == &a ? 0 : 1, 0, v == &a ? 1 : 2, 1));
    view->Options |= ofSelectable | ofTopSelect;
    *v = root.Insert(std::move(view));
  }
  a->Select();
  EXPECT_EQ(root.First(), a);
  EXPECT_EQ(root.Current, a);
  b->PutInFrontOf(nullptr);  // to the back
  EXPECT_EQ(root.Last(), b);
}

// A modal view that ends with a given command on Enter, and records the top view and whether
// the command it disabled looks disabled while it runs.
class TModal : public TGroup {
 public:
  explicit TModal(uint16_t result) : TGroup(TRect(0, 0, 4, 2)), result_(result) {}
  void HandleEvent(TEvent& event) override {
    TGroup::HandleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
      topWhileRunning = TopView();
      DisableCommands({cmZoom});
      EndModal(result_);
      ClearEvent(event);
    }
  }
  bool Valid(uint16_t command) override { return command != cmNo || ++refusals > 1; }
  TView* topWhileRunning = nullptr;
  int refusals = 0;

 private:
  uint16_t result_;
};

TEST(GroupTest, ExecViewRunsModallyAndRestoresTheCommandSet) {
  TTestRoot root(10, 3);
  TView::SetCommands(TCommandSet::All());
  TModal modal(cmYes);
  root.Key('a');
  root.Key(kbEnter);
  EXPECT_EQ(root.ExecView(&modal), cmYes);
  EXPECT_EQ(modal.topWhileRunning, &modal);
  EXPECT_EQ(modal.Owner, nullptr);  // inserted for the run only
  EXPECT_FALSE(modal.GetState(sfModal));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));  // the set is restored after the run
  EXPECT_EQ(TheTopView, nullptr);

  // EndModal with a command that Valid refuses keeps the view running.
  TModal picky(cmNo);
  root.Key(kbEnter);
  root.Key(kbEnter);
  EXPECT_EQ(root.ExecView(&picky), cmNo);
  EXPECT_EQ(picky.refusals, 2);
}

TEST(GroupTest, CommandSetDisablesOnlyCommandsBelow256) {
  TView::SetCommands(TCommandSet::All());
  TView::commandSetChanged = false;
  TView::DisableCommands({cmTile, cmCascade, 300});
  EXPECT_TRUE(TView::commandSetChanged);
  EXPECT_FALSE(TView::CommandEnabled(cmTile));
  EXPECT_FALSE(TView::CommandEnabled(cmCascade));
  EXPECT_TRUE(TView::CommandEnabled(300));
  EXPECT_TRUE(TView::CommandEnabled(cmQuit));
  TView::commandSetChanged = false;
  TView::DisableCommands({cmTile});  // no change
  EXPECT_FALSE(TView::commandSetChanged);
  TView::EnableCommands({cmTile});
  EXPECT_TRUE(TView::CommandEnabled(cmTile));
  EXPECT_TRUE(TView::commandSetChanged);
  TView::SetCommands(TCommandSet::All());
}

// A view holding the bytes of value as its data; one that overruns writes one byte more than
// its DataSize.
class TDataView : public TView {
 public:
  TDataView(int x, std::string value, bool overruns = false)
      : TView(TRect(x, 0, x + 1, 1)), value(std::move(value)), overruns(overruns) {}
  size_t DataSize() override { return value.size(); }
  void GetData(std::span<uint8_t> rec) override {
    std::memcpy(rec.data(), value.data(), value.size() + (overruns ? 1 : 0));
  }
  void SetData(std::span<const uint8_t> rec) override {
    value.assign(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  bool Valid(uint16_t) override { return value != "!"; }
  std::string value;
  bool overruns;
};


TEST(GroupTest, DataRecordsFollowTheInsertionOrder) {
  TTestRoot root(10, 1);
  auto* a = root.Insert(std::make_unique<TDataView>(0, "ab"));
  auto* b = root.Insert(std::make_unique<TDataView>(1, "c"));
  auto* c = root.Insert(std::make_unique<TDataView>(2, "def"));
  ASSERT_EQ(root.DataSize(), 6u);
  uint8_t rec[6];
  root.GetData(rec);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), 6), "abcdef");
  root.SetData(RecordBytes(std::string("uvwxyz")));
  EXPECT_EQ(a->value, "uv");
  EXPECT_EQ(b->value, "w");
  EXPECT_EQ(c->value, "xyz");
  EXPECT_TRUE(root.Valid(cmOK));
  b->value = "!";
  EXPECT_FALSE(root.Valid(cmOK));
}

// A view that writes past its slice would change its neighbour's bytes; a record of the wrong
// size would be read or written past its end. Both end the program with a message instead.
TEST(GroupDeathTest, RecordFaultsAreCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TTestRoot root(10, 1);
  root.Insert(std::make_unique<TDataView>(0, "ab"));
  auto* overrunning = root.Insert(std::make_unique<TDataView>(1, "c", true));
  root.Insert(std::make_unique<TDataView>(2, "def"));
  uint8_t rec[6];
  EXPECT_DEATH(root.GetData(rec), "data record fault: .*TDataView.*: 2 bytes where 1 belong");

  overrunning->overruns = false;
  uint8_t shortRec[5];
  EXPECT_DEATH(root.GetData(shortRec), "data record fault: .*TTestRoot.*: 5 bytes where 6 belong");
  EXPECT_DEATH(root.SetData(RecordBytes(std::string("uvwxyz!"))), "7 bytes where 6 belong");
  root.GetData(rec);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), 6), "abcdef");
}

}  // namespace
