// TInputLine: editing, selection, scrolling, the data record and both stored layouts.
#include "framework/dialogs/input_line.h"

#include <algorithm>
#include <typeinfo>

#include "framework/objects/stream.h"
#include "framework/views/keys.h"

namespace {
// Edits one line of text held in Data, with the cursor, the scroll offset and the selection kept
// as character positions in it. HandleEvent passes mouse and key events to HandleMouse and
// HandleKey, which change those positions and the text; AdjustView then brings them back into
// range before Draw turns them into columns. The first and last columns are kept for the arrows,
// so text starts at column 1 and Size.x - 2 characters are visible. GetData and SetData exchange
// the text as a length byte followed by characters.
constexpr char kLeftArrow = '\x11';
constexpr char kRightArrow = '\x10';
// A Pascal string cannot be longer than this, whatever MaxLen says.
constexpr int kMaxText = 255;

bool Shifted(const TEvent& event) {
  return (event.keyDown.shiftState & (kbLeftShift | kbRightShift)) != 0;
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen) : TView(bounds), MaxLen(maxLen) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick | ofVersion20;
}

TInputLine::TInputLine(TStream& s) : TView(s) {
  MaxLen = s.ReadI16();
  CurPos = s.ReadI16();
  FirstPos = s.ReadI16();
  SelStart = s.ReadI16();
  SelEnd = s.ReadI16();
  Data = s.ReadStr();
  // A line that could hold no text at all has no data record to give either.
  if (s.Ok() && MaxLen < 0) s.Error(stReadError, static_cast<int16_t>(ObjType()));
  // The version bits of the loaded Options tell whether a validator field follows the text;
  // reading it from a first-version line would consume bytes of the next object.
  if ((Options & ofVersion) >= ofVersion20) {
    // No validator class exists: the stored validator can only be "none" (id 0). Any other id
    // is refused before anything is loaded.
    const uint16_t validator = s.ReadU16();
    if (validator != 0) s.Error(stGetError, static_cast<int16_t>(validator));
  } else {
    Options |= ofVersion20;
  }
}

void TInputLine::Store(TStream& s) const {
  TView::Store(s);
  s.WriteI16(static_cast<int16_t>(MaxLen));
  s.WriteI16(static_cast<int16_t>(CurPos));
  s.WriteI16(static_cast<int16_t>(FirstPos));
  s.WriteI16(static_cast<int16_t>(SelStart));
  s.WriteI16(static_cast<int16_t>(SelEnd));
  s.WriteStr(Data);
  // StoredLayout decides here, not Options, because loading has already raised Options to the
  // second version. The null object is written as id 0, which the loading constructor accepts.
  if (StoredLayout() >= ofVersion20) s.Put(nullptr);
}

// MaxLen 40 gives 41 bytes. The result is at least 1 even for a negative MaxLen, so the length
// byte has a place.
size_t TInputLine::DataSize() { return static_cast<size_t>(std::max(MaxLen, 0)) + 1; }

void TInputLine::GetData(std::span<uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  const size_t len = std::min({Data.size(), rec.size() - 1, static_cast<size_t>(kMaxText)});
  // Clears the whole record first, so that no bytes of an earlier, longer text remain behind the
  // new one.
  std::fill(rec.begin(), rec.end(), 0);
  rec[0] = static_cast<uint8_t>(len);
  std::copy_n(Data.begin(), len, rec.begin() + 1);
}

void TInputLine::SetData(std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  // A length byte larger than the record is cut to the room there is: 200 in an 11-byte record
  // takes 10 characters.
  const size_t len = std::min<size_t>(rec[0], rec.size() - 1);
  SetText(std::string_view(reinterpret_cast<const char*>(rec.data() + 1), len));
}

void TInputLine::SetText(std::string_view text) {
  Data.assign(text.substr(0, static_cast<size_t>(std::clamp(MaxLen, 0, kMaxText))));
  SelectAll(true);
}

// 1 passive, 2 active, 3 selected text, 4 arrows.
TPalette TInputLine::GetPalette() const { return TPalette("\x13\x13\x14\x15", 4); }

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return FirstPos > 0;
  // The 2 stands for the two arrow columns. In a view 10 wide with FirstPos 0, 8 characters fit (8
  // + 2 is not above 10), while 9 can scroll.
  return static_cast<int>(Data.size()) - FirstPos + 2 > Size.x;
}

void TInputLine::Draw() {
  // The fields are public and may have been changed directly; substr below throws when FirstPos
  // lies beyond the text, so they are clamped first.
  AdjustView();
  const bool focused = (State & sfFocused) != 0;
  const uint8_t color = static_cast<uint8_t>(GetColor(focused ? 2 : 1));
  const uint8_t arrows = static_cast<uint8_t>(GetColor(4));
  const int width = std::max(Size.x - 2, 0);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.x);
  b.MoveStr(1, std::string_view(Data).substr(static_cast<size_t>(FirstPos), width), color);
  if (CanScroll(1)) b.MoveChar(Size.x - 1, kRightArrow, arrows, 1);
  if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, arrows, 1);
  if (focused) {
    // Turns the selection into visible columns. With FirstPos 5 and a selection of 3 to 9, left is
    // 0 and right is 4, so columns 1 to 4 are coloured. Character 0 makes MoveChar change the
    // colour and keep the text.
    const int left = std::max(SelStart - FirstPos, 0);
    const int right = std::min(SelEnd - FirstPos, width);
    if (left < right) b.MoveChar(left + 1, 0, static_cast<uint8_t>(GetColor(3)), right - left);
  }
  WriteLine(0, 0, Size.x, Size.y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::AdjustView() {
  const int len = static_cast<int>(Data.size());
  // The order matters: SelStart is the lower bound for SelEnd and CurPos the upper bound for
  // FirstPos, so each must be in range before it is used. With Size.x 10 and CurPos 12, FirstPos
  // becomes at least 4, which puts the cursor in column 9, the last one.
  CurPos = std::clamp(CurPos, 0, len);
  SelStart = std::clamp(SelStart, 0, len);
  SelEnd = std::clamp(SelEnd, SelStart, len);
  // The cursor stays in view; a line too narrow to show any text starts its text at the cursor.
  FirstPos = std::clamp(std::max(FirstPos, CurPos - Size.x + 2), 0, CurPos);
}

void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? static_cast<int>(Data.size()) : 0;
  CurPos = SelEnd;
  FirstPos = std::max(0, CurPos - Size.x + 2);
  DrawView();
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // A change of sfActive matters only while the line is the selected view. Losing either state
  // clears the selection and returns the cursor to the start.
  if (aState == sfSelected || (aState == sfActive && (State & sfSelected))) SelectAll(enable);
}

void TInputLine::DeleteSelect() {
  if (SelStart < SelEnd) {
    Data.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
    CurPos = SelStart;
  }
  // Also runs without a selection, so callers can rely on an empty selection at the cursor
  // afterwards.
  SelStart = SelEnd = CurPos;
}

int TInputLine::MousePos(TEvent& event) {
  const TPoint p = MakeLocal(event.mouse.where);
  // Column 1 shows the character at FirstPos, hence the 1 taken off: column 5 with FirstPos 3 is
  // position 7.
  return std::clamp(p.x - 1 + FirstPos, 0, static_cast<int>(Data.size()));
}

void TInputLine::HandleMouse(TEvent& event) {
  if (event.mouse.doubleClick) {
    SelectAll(true);
    ClearEvent(event);
    return;
  }
  // The position of the press is one end of the selection for the whole drag, whichever way the
  // pointer goes.
  const int anchor = MousePos(event);
  do {
    const TPoint p = MakeLocal(event.mouse.where);
    // Held beyond an edge, the text scrolls towards the pointer.
    if (event.what == evMouseAuto) {
      if (p.x <= 0 && CanScroll(-1)) {
        --FirstPos;
      } else if (p.x >= Size.x - 1 && CanScroll(1)) {
        ++FirstPos;
      }
    }
    // Worked out after the scroll step, so a pointer held still at an edge goes on extending the
    // selection as FirstPos changes.
    CurPos = MousePos(event);
    SelStart = std::min(anchor, CurPos);
    SelEnd = std::max(anchor, CurPos);
    DrawView();
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  ClearEvent(event);
}

bool TInputLine::HandleKey(TEvent& event) {
  const int len = static_cast<int>(Data.size());
  const uint16_t key = event.keyDown.keyCode;
  int target = CurPos;  // where a movement key puts the cursor
  bool moves = true;
  switch (key) {
    case kbLeft:
      target = CurPos - 1;
      break;
    case kbRight:
      target = CurPos + 1;
      break;
    case kbHome:
      target = 0;
      break;
    case kbEnd:
      target = len;
      break;
    // Skips spaces to the left, then the word before them: in "one two" the cursor goes from 7 to
    // 4, and from 4 to 0.
    case kbCtrlLeft: {
      int i = CurPos;
      while (i > 0 && Data[static_cast<size_t>(i - 1)] == ' ') --i;
      while (i > 0 && Data[static_cast<size_t>(i - 1)] != ' ') --i;
      target = i;
      break;
    }
    case kbCtrlRight: {
      // Leaves the current word, then the spaces after it: in "one two" the cursor goes from 0 to
      // 4.
      int i = CurPos;
      while (i < len && Data[static_cast<size_t>(i)] != ' ') ++i;
      while (i < len && Data[static_cast<size_t>(i)] == ' ') ++i;
      target = i;
      break;
    }
    default:
      moves = false;
      break;
  }
  if (moves) {
    target = std::clamp(target, 0, len);
    if (Shifted(event)) {
      // The end of the selection away from the cursor stays where it is.
      const int anchor = SelStart == SelEnd ? CurPos : (CurPos == SelStart ? SelEnd : SelStart);
      // With 2 to 5 selected and the cursor at 2, the anchor is 5; Shift-Right moves the cursor to
      // 3 and leaves 3 to 5 selected.
      CurPos = target;
      SelStart = std::min(anchor, CurPos);
      SelEnd = std::max(anchor, CurPos);
    } else {
      CurPos = target;
      SelStart = SelEnd = CurPos;
    }
    return true;
  }
  switch (key) {
    case kbBack:
      // Without a selection the character before the cursor is selected first, so DeleteSelect
      // serves both cases. At position 0 nothing is deleted, but the key still counts as handled.
      if (SelStart == SelEnd && CurPos > 0) {
        SelStart = CurPos - 1;
        SelEnd = CurPos;
      }
      DeleteSelect();
      return true;
    case kbDel:
      if (SelStart == SelEnd && CurPos < len) {
        SelStart = CurPos;
        SelEnd = CurPos + 1;
      }
      DeleteSelect();
      return true;
    case kbIns:
      if (State & sfCursorIns) {
        NormalCursor();
      } else {
        BlockCursor();
      }
      return true;
    default:
      break;
  }
  const uint8_t ch = event.keyDown.charCode;
  // Control codes and keys without a character are refused, which leaves the event uncleared for
  // other views. The value is unsigned, so characters from 128 up are accepted.
  if (ch < ' ') return false;
  // Must be read before DeleteSelect empties the selection. In overwrite mode, typing over a
  // selection then removes only the selected text and not the character after it too.
  const bool replacesSelection = SelStart < SelEnd;
  DeleteSelect();
  if ((State & sfCursorIns) && !replacesSelection && CurPos < static_cast<int>(Data.size())) {
    Data.erase(static_cast<size_t>(CurPos), 1);
  }
  // The overwritten character is already gone, so overwriting also works in a full line. Inserting
  // into a full line adds nothing, yet the key is consumed.
  if (static_cast<int>(Data.size()) < std::min(MaxLen, kMaxText)) {
    Data.insert(static_cast<size_t>(CurPos), 1, static_cast<char>(ch));
    ++CurPos;
  }
  SelStart = SelEnd = CurPos;
  return true;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(State & sfSelected)) return;
  if (event.what == evMouseDown) {
    AdjustView();
    HandleMouse(event);
  } else if (event.what == evKeyDown) {
    // HandleKey indexes Data by CurPos and erases by the selection, so these must be in range
    // beforehand; the second call scrolls the moved cursor into view.
    AdjustView();
    if (HandleKey(event)) {
      AdjustView();
      DrawView();
      ClearEvent(event);
    }
  }
}
