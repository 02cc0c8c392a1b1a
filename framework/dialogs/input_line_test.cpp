// TInputLine in a running dialog: editing keys, selection, limits, scrolling, mouse, focus and
// the data record.
#include "framework/dialogs/input_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/dialog_testing.h"
#include "framework/views/keys.h"

namespace {

// Drives an input line through the virtual terminal and checks its public fields, the cells on the
// screen and the data record. A test builds its dialog with MakeLine, describes the input as a
// list of Press values made by K (key), S (key with Shift) and T (typed text), and hands them to
// Run, which feeds and then pumps them. The fields and the screen are looked at after that,
// because the feeding alone does not have to reach the line. MakeLine replaces the dialog and line
// pointers, so tests that loop over cases remove the old dialog at the end of a pass.
struct Press {
  uint16_t key = 0;
  uint8_t shift = 0;
  const char* text = nullptr;  // typed text instead of a key
};
Press K(uint16_t key) { return Press{key, 0, nullptr}; }
Press S(uint16_t key) { return Press{key, kbLeftShift, nullptr}; }
Press T(const char* text) { return Press{0, 0, text}; }

class InputLineTest : public DialogTest {
 protected:
  // A dialog with one line of the given width and maximum length, holding text (all selected,
  // as SetData leaves it), and a second line to tab to.
  TInputLine* MakeLine(int width, int maxLen, const std::string& text) {
    MakeDialog(5, 3, 60, 10);
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 2 + width, 3), maxLen));
    other = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 4, 20, 5), 20));
    Show();
    // Builds the data record by hand: a length byte, the text, and zeros up to MaxLen + 1 bytes.
    // For "abc" with MaxLen 20 that is 3, the letters and 17 zeros.
    std::string rec(1, static_cast<char>(text.size()));
    rec += text;
    rec.resize(static_cast<size_t>(line->DataSize()), '\0');
    line->SetData(RecordBytes(rec));
    Pump();
    return line;
  }
  void Run(const std::vector<Press>& presses) {
    for (const Press& p : presses) {
      // A press with text ignores its key and shift fields.
      if (p.text != nullptr) {
        vt.FeedText(p.text);
      } else {
        vt.FeedKey(p.key, p.shift);
      }
    }
    Pump();
  }
  // Cuts the line's own cells, arrow cells included, out of its screen row.
  std::string ShownText() const {
    const TPoint at = line->MakeGlobal(TPoint{0, 0});
    return vt.Cp437Row(at.y).substr(static_cast<size_t>(at.x), static_cast<size_t>(line->Size.x));
  }

  TInputLine* line = nullptr;
  TInputLine* other = nullptr;
};

// A case starts with the whole text selected and the cursor at its end, which is why plain typing
// replaces everything and many cases begin with Home or End to drop the selection.
TEST_F(InputLineTest, KeysEditTheText) {
  const struct {
    const char* name;
    const char* initial;
    int maxLen;
    std::vector<Press> presses;
    const char* data;
    // Without a selection both ends equal the cursor. Two steps of Ctrl-Left in "one two three" go
    // from 13 to 8 and 4, and the typed "_" leaves the cursor at 5. In the shrinking case three
    // steps right and one back leave 0 to 2 selected.
    int curPos, selStart, selEnd;
  } cases[] = {
      {"typing replaces the selected text", "abc", 20, {T("xy")}, "xy", 2, 2, 2},
      {"Home, Right and typing insert", "abc", 20, {K(kbHome), K(kbRight), T("Z")}, "aZbc", 2, 2, 2},
      {"Left from the end", "abc", 20, {K(kbLeft), T("-")}, "ab-c", 3, 3, 3},
      {"Left at the start stays", "ab", 20, {K(kbHome), K(kbLeft), K(kbLeft)}, "ab", 0, 0, 0},
      {"Right at the end stays", "ab", 20, {K(kbRight), K(kbRight)}, "ab", 2, 2, 2},
      {"Backspace deletes before the cursor", "abc", 20, {K(kbEnd), K(kbBack)}, "ab", 2, 2, 2},
      {"Backspace at the start does nothing", "abc", 20, {K(kbHome), K(kbBack)}, "abc", 0, 0, 0},
      {"Backspace deletes the selection", "abc", 20, {K(kbBack)}, "", 0, 0, 0},
      {"Del deletes under the cursor", "abc", 20, {K(kbHome), K(kbDel)}, "bc", 0, 0, 0},
      {"Del at the end does nothing", "abc", 20, {K(kbEnd), K(kbDel)}, "abc", 3, 3, 3},
      {"Ins switches to overwrite", "abcd", 20, {K(kbHome), K(kbIns), T("XY")}, "XYcd", 2, 2, 2},
      {"overwrite at the end appends", "ab", 20, {K(kbEnd), K(kbIns), T("cd")}, "abcd", 4, 4, 4},
      {"Ins twice inserts again", "ab", 20, {K(kbHome), K(kbIns), K(kbIns), T("X")}, "Xab", 1, 1, 1},
      {"Ctrl-Left goes to word starts", "one two three", 20, {K(kbCtrlLeft), K(kbCtrlLeft), T("_")},
       "one _two three", 5, 5, 5},
      {"Ctrl-Right goes past the blanks", "one  two", 20, {K(kbHome), K(kbCtrlRight), T("_")},
       "one  _two", 6, 6, 6},
      {"Shift+Left selects backwards", "abcd", 20, {K(kbEnd), S(kbLeft), S(kbLeft)}, "abcd", 2, 2, 4},
      {"Shift+Home then typing replaces", "abcd", 20, {K(kbLeft), S(kbHome), T("Z")}, "Zd", 1, 1, 1},
      {"Shift+Right then Shift+Left shrinks", "abcd", 20,
       {K(kbHome), S(kbRight), S(kbRight), S(kbRight), S(kbLeft)}, "abcd", 2, 0, 2},
      {"Shift+Ctrl-Right selects a word", "one two", 20, {K(kbHome), S(kbCtrlRight)}, "one two", 4, 0, 4},
      {"movement drops the selection", "abcd", 20, {K(kbHome), S(kbEnd), K(kbLeft)}, "abcd", 3, 3, 3},
      {"MaxLen is never exceeded", "", 5, {T("abcdefgh")}, "abcde", 5, 5, 5},
      {"inserting into a full line does nothing", "abcde", 5, {K(kbHome), T("X")}, "abcde", 0, 0, 0},
      {"overwriting a full line works", "abcde", 5, {K(kbHome), K(kbIns), T("XY")}, "XYcde", 2, 2, 2},
      {"pasted text inserts", "ab", 20, {K(kbEnd), K(kbLeft), T("\x1b[200~x y\x1b[201~")}, "ax yb", 4, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new line for each case also puts it back into insert mode, so an Ins from the case before
    // has no effect.
    MakeLine(30, c.maxLen, c.initial);
    Run(c.presses);
    EXPECT_EQ(line->Data, c.data);
    EXPECT_EQ(line->CurPos, c.curPos);
    EXPECT_EQ(line->SelStart, c.selStart);
    EXPECT_EQ(line->SelEnd, c.selEnd);
    // Takes the dialog out of the desktop before freeing it, so that the desktop keeps no pointer
    // to a deleted view.
    Desktop->Delete(dialog);
    delete dialog;
  }
}

TEST_F(InputLineTest, InsAndOverwriteShowInTheCursorShape) {
  MakeLine(20, 20, "abc");
  // One cell for the left arrow, then the three characters before the cursor.
  const TPoint at = line->MakeGlobal(TPoint{1 + 3, 0});
  EXPECT_TRUE(vt.Cursor().visible);
  EXPECT_EQ(vt.Cursor().x, at.x);
  EXPECT_EQ(vt.Cursor().y, at.y);
  EXPECT_EQ(vt.Cursor().shape, platform::CursorShape::Underline);
  Run({K(kbIns)});
  EXPECT_EQ(vt.Cursor().shape, platform::CursorShape::Block);
  Run({K(kbIns)});
  EXPECT_EQ(vt.Cursor().shape, platform::CursorShape::Underline);
}

TEST_F(InputLineTest, LongTextScrollsWithArrowsAtTheEdges) {
  // Width 10: eight columns of text between the arrow cells.
  MakeLine(10, 40, "");
  // The cursor ends at 16 and eight text columns are free, so the view scrolls to 16 - 8 = 8, the
  // "i". The cursor itself then stands in the right arrow cell, which is blank as no text follows.
  Run({T("abcdefghijklmnop")});
  EXPECT_EQ(ShownText(), "\x11ijklmnop ");  // scrolled left; cursor after the last letter
  Run({K(kbHome)});
  EXPECT_EQ(ShownText(), " abcdefgh\x10");
  Run({K(kbEnd), K(kbLeft), K(kbLeft)});
  // The cursor is at 14, still inside the visible part, so moving it back does not scroll.
  EXPECT_EQ(line->FirstPos, 8);
  // Nine steps right from the start: up to 8 the cursor fits with FirstPos 0, and the ninth
  // scrolls by one.
  Run({K(kbHome), K(kbRight), K(kbRight), K(kbRight), K(kbRight), K(kbRight), K(kbRight),
       K(kbRight), K(kbRight), K(kbRight)});
  // The literal is split because "b" would be read as another digit of the hex escape.
  EXPECT_EQ(ShownText(), "\x11" "bcdefghi\x10");
}

TEST_F(InputLineTest, LinesTooNarrowForTextKeepTheCursorInTheirText) {
  // Both widths are less than the two arrow cells, so there is no column left for text.
  for (int width : {0, 1}) {
    SCOPED_TRACE(width);
    MakeLine(width, 20, "abc");
    Run({T("de"), K(kbLeft), K(kbEnd)});
    EXPECT_EQ(line->Data, "de");
    EXPECT_EQ(line->CurPos, 2);
    // With no text column the first position follows the cursor to the end, but must not pass it.
    EXPECT_EQ(line->FirstPos, 2);
    Destroy(dialog);
  }
}

TEST_F(InputLineTest, TheSelectionIsDrawnOnlyWhileFocused) {
  MakeLine(20, 20, "abcdef");
  Run({K(kbHome), S(kbRight), S(kbRight)});
  const TPoint at = line->MakeGlobal(TPoint{0, 0});
  // Column 0 is the arrow cell, so the selected characters 0 and 1 are in columns 1 and 2, and
  // column 3 shows the first one outside the selection.
  const uint8_t selected = vt.Attr(at.x + 1, at.y);
  const uint8_t plain = vt.Attr(at.x + 3, at.y);
  EXPECT_NE(selected, plain);
  EXPECT_EQ(vt.Attr(at.x + 2, at.y), selected);
  Run({K(kbTab)});
  EXPECT_EQ(dialog->Current, other);
  // The same two cells that differed before must now have one colour.
  EXPECT_EQ(vt.Attr(at.x + 1, at.y), vt.Attr(at.x + 3, at.y));
}

TEST_F(InputLineTest, FocusFromTabSelectsTheWholeText) {
  MakeLine(20, 20, "abc");
  std::string rec = std::string(1, '\x05') + "hello";
  // The record for a MaxLen of 20 has 21 bytes.
  rec.resize(21);
  other->SetData(RecordBytes(rec));
  // End drops the selection in the first line, so the one found there after Shift-Tab must come
  // from regaining the focus.
  Run({K(kbEnd), K(kbTab)});
  ASSERT_EQ(dialog->Current, other);
  EXPECT_EQ(other->SelStart, 0);
  EXPECT_EQ(other->SelEnd, 5);
  Run({T("x")});
  EXPECT_EQ(other->Data, "x");
  Run({K(kbShiftTab)});
  EXPECT_EQ(dialog->Current, line);
  EXPECT_EQ(line->SelEnd - line->SelStart, 3);
  // Losing the focus leaves no selection behind.
  EXPECT_EQ(other->SelEnd, other->SelStart);
}

TEST_F(InputLineTest, MouseSetsTheCursorDragsASelectionAndDoubleClickSelectsAll) {
  MakeLine(20, 20, "abcdefgh");
  const TPoint at = line->MakeGlobal(TPoint{0, 0});
  // Column 3 less the arrow cell is character index 2.
  vt.Click(at.x + 3, at.y);  // on the third character
  Pump();
  EXPECT_EQ(line->CurPos, 2);
  EXPECT_EQ(line->SelStart, line->SelEnd);

  // Lets time pass, so that the next press is not taken as the second half of a double click.
  vt.AdvanceTicks(20);
  vt.MousePress(at.x + 2, at.y);
  vt.MouseMove(at.x + 4, at.y);
  vt.MouseMove(at.x + 6, at.y);
  vt.MouseRelease(at.x + 6, at.y);
  Pump();
  // The press in column 2 sets the anchor at 1 and the release in column 6 the other end at 5.
  EXPECT_EQ(line->SelStart, 1);
  EXPECT_EQ(line->SelEnd, 5);
  EXPECT_EQ(line->CurPos, 5);

  vt.AdvanceTicks(20);
  vt.Click(at.x + 4, at.y);
  // No time passes between the two clicks, which makes them a double click.
  vt.Click(at.x + 4, at.y);
  Pump();
  EXPECT_EQ(line->SelStart, 0);
  EXPECT_EQ(line->SelEnd, 8);

  // A click focuses a line that is not focused.
  vt.AdvanceTicks(20);
  const TPoint o = other->MakeGlobal(TPoint{1, 0});
  vt.Click(o.x, o.y);
  Pump();
  EXPECT_EQ(dialog->Current, other);
}

TEST_F(InputLineTest, DataRecordIsMaxLenPlusOneBytes) {
  MakeLine(20, 6, "");
  EXPECT_EQ(line->DataSize(), 7u);
  Run({T("abc")});
  // The filler differs from zero, so the check shows that GetData also clears the bytes after the
  // text.
  std::string rec(7, '\xEE');
  line->GetData(RecordBytes(rec));
  EXPECT_EQ(rec, std::string("\x03" "abc\0\0\0", 7));

  // A record whose length byte says more than MaxLen gives only MaxLen characters.
  const std::string tooLong = "\xFF" "abcdef";
  // The length byte says 255 while six characters follow, so the text must be limited by MaxLen.
  line->SetData(RecordBytes(tooLong));
  EXPECT_EQ(line->Data, "abcdef");
  EXPECT_EQ(line->SelEnd, 6);

  // Text that came from elsewhere longer than MaxLen still fits the record.
  line->Data = "0123456789";
  line->GetData(RecordBytes(rec));
  EXPECT_EQ(rec, std::string("\x06" "012345", 7));
}

}  // namespace
