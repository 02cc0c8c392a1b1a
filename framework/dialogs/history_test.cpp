// The history store (order, uniqueness, overflow, byte layout, damaged blocks) and the history
// button with its pop-up list in the virtual terminal.
#include "framework/dialogs/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/app/dialog_testing.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/history_window.h"
#include "framework/dialogs/input_line.h"
#include "framework/objects/memory_stream.h"
#include "framework/views/keys.h"

namespace {

// Checks the history store first through its free functions and then through the history button of
// a running dialog. The store is global to the program, so each test starts it afresh with
// InitHistory, either itself or through the fixture's SetUp. Entries reads one list back through
// the public calls, while StoredBytes and LoadBytes pass the whole store through a memory stream,
// so that exact bytes can be compared and damaged ones fed in. The dialog tests send keys and
// clicks to the virtual terminal, pump the events, and then look at the line, the list and the
// current view.
std::vector<std::string> Entries(uint8_t id) {
  std::vector<std::string> out;
  for (int i = 0; i < HistoryCount(id); ++i) out.push_back(HistoryStr(id, i));
  return out;
}

// The buffer gets its size from what was written. After writing, the stream stands at its end, so
// it must be rewound before the bytes can be read back.
std::string StoredBytes() {
  TMemoryStream s;
  StoreHistory(s);
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  return bytes;
}

// Rewinds after writing, so that LoadHistory starts at the size field and not at the end of the
// stream.
void LoadBytes(const std::string& bytes) {
  TMemoryStream s;
  s.Write(bytes.data(), bytes.size());
  s.Seek(0);
  LoadHistory(s);
}

using Strings = std::vector<std::string>;

TEST(HistoryStore, ListsAreNewestFirstUniqueAndSeparate) {
  InitHistory();
  HistoryAdd(1, "alpha");
  HistoryAdd(1, "beta");
  HistoryAdd(2, "other");
  HistoryAdd(1, "");
  HistoryAdd(1, "alpha");
  EXPECT_EQ(Entries(1), (Strings{"alpha", "beta"})) << "re-adding moves to the front, once";
  EXPECT_EQ(Entries(2), (Strings{"other"}));
  // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(HistoryStr(1, 2), "");
  EXPECT_EQ(HistoryStr(1, -1), "");
  ClearHistory();
  EXPECT_EQ(HistoryCount(1), 0);
  EXPECT_EQ(HistoryUsed(), 0);
}

TEST(HistoryStore, FullBlockDropsTheOldestEntries) {
  // Two records of 2 + 4 bytes take 12 of the 16 bytes. The third needs 6 and finds 4 free, so the
  // record at the end, "aaaa", has to go although it belongs to the same list as the new one.
  InitHistory(16);
  HistoryAdd(1, "aaaa");  // 6 bytes each
  HistoryAdd(2, "bbbb");
  HistoryAdd(1, "cccc");
  EXPECT_EQ(Entries(1), (Strings{"cccc"})) << "the oldest record went";
  EXPECT_EQ(Entries(2), (Strings{"bbbb"}));
  // This record would take 2 + 15 = 17 bytes, one more than the block has.
  HistoryAdd(3, std::string(15, 'x'));
  EXPECT_EQ(HistoryCount(3), 0) << "a record larger than the block is not added";
  // The refused text must not have pushed out any record on the way.
  EXPECT_EQ(HistoryCount(1) + HistoryCount(2), 2);
}

TEST(HistoryStore, StoredFormIsSizeEndMarkAndRecords) {
  InitHistory(12);
  HistoryAdd(1, "ab");
  HistoryAdd(2, "c");
  // The literal is split because a hex escape would take a following "c" or "a" as another digit.
  // The length 16 is given because the text holds zero bytes: 4 for the two size fields and 12 for
  // the block. The records take 3 + 4 = 7 bytes, which is the end mark, and 5 zeros fill the rest.
  const std::string expected{"\x0C\x00\x07\x00"
                             "\x02\x01"
                             "c"
                             "\x01\x02"
                             "ab"
                             "\x00\x00\x00\x00\x00",
                             16};
  EXPECT_EQ(StoredBytes(), expected);

  // The default size differs from 12, so the size checked below must come from the loaded bytes.
  InitHistory();
  LoadBytes(expected);
  EXPECT_EQ(HistorySize(), 12);
  EXPECT_EQ(Entries(1), (Strings{"ab"}));
  EXPECT_EQ(Entries(2), (Strings{"c"}));
  EXPECT_EQ(StoredBytes(), expected) << "same bytes back";
}

TEST(HistoryStore, DamagedBlocksKeepOnlyWholeRecords) {
  struct Case {
    const char* name;
    std::string bytes;
    Strings entries;
    uint16_t used;
  };
  // In the second case the record at offset 4 claims 2 + 5 bytes where 2 are left before the end
  // mark, so the used size falls back to 4. In the third the bad record comes first, so the whole
  // record behind it is lost too.
  const Case cases[] = {
      {"end mark past the block", std::string("\x06\x00\xFF\x00\x01\x02xy\x00\x00", 10), {"xy"}, 4},
      {"record running past the end mark",
       std::string("\x08\x00\x06\x00\x01\x02xy\x01\x05zz", 12), {"xy"}, 4},
      {"zero-length record", std::string("\x06\x00\x06\x00\x01\x00\x01\x02xy", 10), {}, 0},
      {"block cut short", std::string("\x08\x00\x04\x00\x01\x02xy", 8), {}, 0},
      {"no bytes at all", std::string(), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitHistory();
    // Must be gone after the load, even when the load fails.
    HistoryAdd(1, "stale");
    LoadBytes(c.bytes);
    EXPECT_EQ(Entries(1), c.entries);
    EXPECT_EQ(HistoryUsed(), c.used);
    HistoryAdd(1, "new");
    // The text "new" needs 2 + 3 = 5 bytes. The size left by a failed load is not fixed here, so
    // the expected result follows from it. In the first case the block has 6 bytes with 4 used, so
    // "xy" makes way for the new entry.
    EXPECT_EQ(HistoryStr(1, 0), HistorySize() >= 5 ? "new" : "");
  }
}

// The dialog owns the inserted views and the pointers here merely refer to them. The line is
// inserted before the history button, which needs its address.
class HistoryTest : public DialogTest {
 protected:
  void SetUp() override {
    InitHistory();
    MakeDialog(5, 3, 40, 14);
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 30));
    history = dialog->Insert(std::make_unique<THistory>(TRect(20, 2, 23, 3), line, 7));
    other = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 5, 20, 6), 30));
    button = dialog->Insert(std::make_unique<TButton>(TRect(2, 10, 12, 12), "~G~o", 150, bfNormal));
    Show();
  }
  void Type(std::string_view text) { vt.FeedText(text); }

  TInputLine* line = nullptr;
  THistory* history = nullptr;
  TInputLine* other = nullptr;
  TButton* button = nullptr;
};

TEST_F(HistoryTest, LosingTheFocusOrPressingAButtonRecordsTheText) {
  Type("first");
  Key(kbTab);
  Pump();
  EXPECT_EQ(Entries(7), (Strings{"first"}));
  Key(kbShiftTab);
  // Coming back to the line selects its whole text, so the typing replaces "first" instead of
  // adding to it.
  Type("second");
  Key(kbAltG);
  Pump();
  EXPECT_EQ(Entries(7), (Strings{"second", "first"}));
  EXPECT_EQ(HistoryCount(0), 0) << "other lines have no history id";
}

TEST_F(HistoryTest, DownOpensTheListAndEnterTakesTheEntry) {
  HistoryAdd(7, "one");
  HistoryAdd(7, "two");
  Type("three");
  // The list: three (the line's text), two, one; the focus starts on "two".
  Keys({kbDown, kbDown, kbEnter});
  Pump();
  EXPECT_EQ(line->Data, "one");
  EXPECT_EQ(line->SelStart, 0);
  EXPECT_EQ(line->SelEnd, 3) << "the chosen text is selected";
  // Opening the list recorded "three". Taking "one" does not move it to the front.
  EXPECT_EQ(Entries(7), (Strings{"three", "two", "one"}));
  EXPECT_EQ(Desktop->Current, dialog) << "the pop-up is gone";
}

TEST_F(HistoryTest, EscapeAndClicksOutsideLeaveTheLineAlone) {
  HistoryAdd(7, "kept");
  // The line is empty, so opening the list records nothing and "kept" stays the one entry.
  Keys({kbDown, kbEsc});
  Pump();
  EXPECT_EQ(line->Data, "");
  // The button opens the list too; a click far from it closes it.
  TPoint button = history->MakeGlobal(TPoint{1, 0});
  vt.Click(button.x, button.y);
  vt.Click(70, 22);
  Pump();
  EXPECT_EQ(line->Data, "");
  EXPECT_EQ(Desktop->Current, dialog);
}

// Takes a copy of the screen on F2 while the pop-up runs (it sits in the pop-up window).
class TScreenPeek : public TView {
 public:
  // The view has no area, so it covers nothing of the pop-up it looks at. Both references must
  // outlive it.
  TScreenPeek(platform::VirtualTerminal& vt, std::string& out)
      : TView(TRect(0, 0, 0, 0)), vt_(vt), out_(out) {
    EventMask = evKeyDown;
    // Lets this view see F2 before the focused list viewer does.
    Options |= ofPreProcess;
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbF2) {
      out_.clear();
      for (int y = 0; y < vt_.Rows(); ++y) out_ += vt_.Cp437Row(y) + "\n";
      ClearEvent(event);
    }
  }

 private:
  platform::VirtualTerminal& vt_;
  std::string& out_;
};

class TPeekingHistory : public THistory {
 public:
  TPeekingHistory(const TRect& r, TInputLine* link, platform::VirtualTerminal& vt, std::string& out)
      : THistory(r, link, 7), vt_(vt), out_(out) {}
  // Lets the base class build the real window and adds the peeking view to it, so the list under
  // test is unchanged.
  std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds) override {
    std::unique_ptr<THistoryWindow> w = THistory::InitHistoryWindow(bounds);
    w->Insert(std::make_unique<TScreenPeek>(vt_, out_));
    return w;
  }

 private:
  platform::VirtualTerminal& vt_;
  std::string& out_;
};

TEST_F(HistoryTest, ThePopUpShowsTheEntriesOverTheLine) {
  HistoryAdd(7, "older");
  HistoryAdd(7, "newer");
  std::string shown;
  // The button stands two rows below the line it is linked to, which shows that the pop-up is
  // placed by the line and not by the button.
  auto* peeking =
      dialog->Insert(std::make_unique<TPeekingHistory>(TRect(20, 7, 23, 8), other, vt, shown));
  TPoint at = other->MakeGlobal(TPoint{0, 0});
  TPoint button = peeking->MakeGlobal(TPoint{1, 0});
  vt.Click(button.x, button.y);
  // The pop-up must have been drawn before F2 copies the screen.
  vt.WaitForFrame();
  Keys({kbF2, kbEsc});
  Pump();
  std::vector<std::string> rows;
  // The copy ends every row with a line feed, so the last row is found as well.
  for (size_t start = 0, end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(shown.substr(start, end - start));
  }
  // Stops the test here when no copy was taken, since the indexing below would run outside the
  // vector.
  ASSERT_GT(rows.size(), static_cast<size_t>(at.y + 1));
  // The window's frame is on the row above the line; the newest entry on the line's own row.
  EXPECT_EQ(rows[static_cast<size_t>(at.y)].find("newer"), static_cast<size_t>(at.x + 1));
  // The window starts one column left of the line, at at.x - 1, so the text begins two columns
  // inside it.
  EXPECT_EQ(rows[static_cast<size_t>(at.y + 1)].find("older"), static_cast<size_t>(at.x + 1));
  EXPECT_EQ(other->Data, "");
}

}  // namespace
