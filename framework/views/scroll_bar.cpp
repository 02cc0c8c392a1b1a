// TScrollBar: drawing, mouse and keys, parameters and the stored form.
#include "framework/views/scroll_bar.h"

#include <algorithm>

#include "framework/objects/stream.h"
#include "framework/views/group.h"
#include "framework/views/keys.h"

namespace {
constexpr std::array<char, 5> kVChars{'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
constexpr std::array<char, 5> kHChars{'\x11', '\x10', '\xB1', '\xFE', '\xB2'};
// Lines per notch of the mouse wheel, in arrow steps.
constexpr int kWheelSteps = 3;
}  // namespace

// A bar one column wide takes the vertical glyphs, follows its owner's right edge and stretches in
// height; any other follows the bottom edge and stretches in width.
TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  EventMask |= evMouseWheel;
  if (Size.x == 1) {
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    Chars = kVChars;
  } else {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    Chars = kHChars;
  }
}

// Reads in the order Store writes: view header, five 16-bit numbers, then the glyphs. The wheel
// bit is added whatever the header held.
TScrollBar::TScrollBar(TStream& s) : TView(s) {
  Value = s.ReadI16();
  Min = s.ReadI16();
  Max = s.ReadI16();
  PgStep = s.ReadI16();
  ArStep = s.ReadI16();
  s.Read(Chars.data(), Chars.size());
  EventMask |= evMouseWheel;
}

void TScrollBar::Store(TStream& s) const {
  TView::Store(s);
  s.WriteI16(static_cast<int16_t>(Value));
  s.WriteI16(static_cast<int16_t>(Min));
  s.WriteI16(static_cast<int16_t>(Max));
  s.WriteI16(static_cast<int16_t>(PgStep));
  s.WriteI16(static_cast<int16_t>(ArStep));
  s.Write(Chars.data(), Chars.size());
}

TPalette TScrollBar::GetPalette() const { return cpScrollBar; }

// Cells between the two arrows, 0 when there is room for the arrows only.
int TScrollBar::Length() const { return std::max((Vertical() ? Size.y : Size.x) - 2, 0); }

// Gives the thumb's cell, counted from the first arrow at 0, so 1..Length(). Adding range / 2
// rounds to the nearest cell: with Length() 8, range 0..100 and Value 50, (50 * 7 + 50) / 100 + 1
// = 5. The product is formed in 64 bits so that a wide range does not overflow it.
int TScrollBar::ThumbPos() const {
  int range = Max - Min;
  if (range <= 0 || Length() <= 1) return 1;
  long long v = static_cast<long long>(Value - Min) * (Length() - 1) + range / 2;
  return static_cast<int>(v / range) + 1;
}

void TScrollBar::Draw() { DrawPos(ThumbPos()); }

// Takes the thumb's cell as an argument and leaves Value alone, so a drag can show the thumb
// moving before any value is set.
void TScrollBar::DrawPos(int pos) {
  int total = std::min(Length() + 2, maxViewWidth);
  if (total < 2) return;
  TDrawBuffer b;
  auto page = static_cast<uint8_t>(GetColor(1));
  auto arrows = static_cast<uint8_t>(GetColor(2));
  b.MoveChar(0, Chars[0], arrows, 1);
  // With nothing to scroll, the bar gets a plain fill and no thumb.
  if (Max == Min) {
    b.MoveChar(1, Chars[4], page, total - 2);
  } else {
    b.MoveChar(1, Chars[2], page, total - 2);
    b.MoveChar(pos, Chars[3], static_cast<uint8_t>(GetColor(3)), 1);
  }
  b.MoveChar(total - 1, Chars[1], arrows, 1);
  if (Vertical()) {
    WriteBuf(0, 0, 1, total, b.Data());
  } else {
    WriteBuf(0, 0, total, 1, b.Data());
  }
}

// Numbers the parts from the base: +0 and +1 the arrows, +2 and +3 the page areas before and after
// the thumb. With Length() 8 and the thumb at 5, cell 3 gives base + 2 and cell 9 gives base + 1.
int TScrollBar::PartAt(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int pos = Vertical() ? local.y : local.x;
  int base = Vertical() ? sbUpArrow : sbLeftArrow;
  int thumb = ThumbPos();
  if (pos == 0) return base;
  if (pos >= Length() + 1) return base + 1;
  if (pos == thumb && Max != Min) return sbIndicator;
  return base + (pos < thumb ? 2 : 3);
}

// Reads the part number as bits: bit 1 picks page over arrow step, bit 0 picks forwards. This
// needs both bases to have their low two bits clear.
int TScrollBar::ScrollStep(int part) {
  int step = (part & 2) ? PgStep : ArStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      int part = PartAt(MakeLocal(event.mouse.where));
      if (part < 0) break;
      if (part != sbIndicator) {
        do {
          // The part is worked out afresh on each repeat, so paging stops once the thumb reaches
          // the pointer, and pauses while the pointer is off the pressed part.
          if (PartAt(MakeLocal(event.mouse.where)) == part) SetValue(Value + ScrollStep(part));
        } while (MouseEvent(event, evMouseAuto));
      } else {
        const int startPos = ThumbPos();
        int pos = startPos;
        do {
          TPoint local = MakeLocal(event.mouse.where);
          // Only the position along the bar counts, so the drag goes on when the pointer slips off
          // sideways.
          pos = std::clamp(Vertical() ? local.y : local.x, 1, std::max(Length(), 1));
          DrawPos(pos);
        } while (MouseEvent(event, evMouseMove));
        // A thumb put back where it started keeps the value, which its cell only approximates.
        if (pos != startPos) {
          // Inverse of ThumbPos, also rounded: with Length() 8 and range 0..100, cell 4 gives (3 *
          // 100 + 3) / 7 = 43, which ThumbPos maps back to 4.
          const int span = Length() - 1;
          SetValue(span <= 0 ? Min
                             : Min + static_cast<int>((static_cast<long long>(pos - 1) * (Max - Min) +
                                                       span / 2) /
                                                      span));
        }
      }
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      SetValue(Value + event.mouse.wheel * kWheelSteps * ArStep);
      ClearEvent(event);
      break;
    case evKeyDown: {
      if (!GetState(sfVisible)) break;
      int part = -1;
      int value = Value;
      uint16_t key = event.keyDown.keyCode;
      if (Vertical()) {
        switch (key) {
          case kbUp: part = sbUpArrow; break;
          case kbDown: part = sbDownArrow; break;
          case kbPgUp: part = sbPageUp; break;
          case kbPgDn: part = sbPageDown; break;
          case kbCtrlPgUp: value = Min; break;
          case kbCtrlPgDn: value = Max; break;
          // Returns with the event uncleared, so other views can still use the key.
          default: return;
        }
      } else {
        switch (key) {
          case kbLeft: part = sbLeftArrow; break;
          case kbRight: part = sbRightArrow; break;
          case kbCtrlLeft: part = sbPageLeft; break;
          case kbCtrlRight: part = sbPageRight; break;
          case kbHome: value = Min; break;
          case kbEnd: value = Max; break;
          default: return;
        }
      }
      // Sent before the value changes, as with the mouse, so listeners hear of the click ahead of
      // cmScrollBarChanged.
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      if (part >= 0) value = Value + ScrollStep(part);
      SetValue(value);
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

// Every setter ends here, which keeps Min <= Value <= Max: a max below min is raised to min, and
// value 50 in a range 0..30 becomes 30. A range change alone redraws; only a new value is
// broadcast.
void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  if (max < min) max = min;
  value = std::clamp(value, min, max);
  int oldValue = Value;
  if (oldValue != value || Min != min || Max != max) {
    Value = value;
    Min = min;
    Max = max;
    DrawView();
    if (oldValue != value) ScrollDraw();
  }
  // The steps do not show in the picture, so changing them alone neither redraws nor broadcasts.
  PgStep = pgStep;
  ArStep = arStep;
}

void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }

void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }

void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }
