// TColorSelector: the foreground or background colour grid of the colour dialog.
#include "framework/dialogs/color_selector.h"

#include <algorithm>

#include "framework/dialogs/color_group.h"
#include "framework/objects/stream.h"
#include "framework/views/group.h"
#include "framework/views/keys.h"

namespace {

// Draws a grid of colours and turns clicks, drags and arrow keys into a choice that is broadcast
// to the owner. Drawing, mouse and keys share one numbering, row * kRowLength + column, limited by
// MaxColor, so a change to the grid's shape touches them together. An incoming cmColorSet only
// updates Color and redraws, without a broadcast of its own.
constexpr int kRowLength = 4;  // colours in a row
constexpr int kCellWidth = 3;  // characters per colour
constexpr char kColorIcon = '\xDB';
constexpr char kMark = '\x08';

}  // namespace

TColorSelector::TColorSelector(const TRect& bounds, uint8_t selType)
    : TView(bounds), SelType(selType) {
  Options |= ofSelectable | ofFirstClick | ofFramed;
  EventMask |= evBroadcast;
}

TColorSelector::TColorSelector(TStream& s) : TView(s) {
  Color = s.ReadU8();
  SelType = s.ReadU8();
}

void TColorSelector::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU8(Color);
  s.WriteU8(SelType);
}

int TColorSelector::MaxColor() const {
  // The lower limit of 1 keeps the result at 0 or more even without rows. Four rows offer 16
  // colours, so the result is 15, or 7 for a background selector.
  int offered = std::clamp(Size.y * kRowLength, 1, 16);
  return (SelType == csBackground ? std::min(offered, 8) : offered) - 1;
}

void TColorSelector::Draw() {
  uint8_t background = static_cast<uint8_t>(GetColor(6));
  TDrawBuffer b;
  for (int row = 0; row < Size.y; ++row) {
    b.MoveChar(0, ' ', background, Size.x);
    for (int col = 0; col < kRowLength; ++col) {
      int k = row * kRowLength + col;
      // What lies past the last colour keeps the blanks laid down by MoveChar.
      if (k > MaxColor()) break;
      for (int i = 0; i < kCellWidth; ++i) {
        b[col * kCellWidth + i] = TCell{static_cast<uint8_t>(kColorIcon), static_cast<uint8_t>(k)};
      }
      if (k == Color) {
        // The mark in the cell's own colour, or black on light gray on the black cell.
        b[col * kCellWidth + 1] = TCell{static_cast<uint8_t>(kMark), static_cast<uint8_t>(k == 0 ? 0x70 : k)};
      }
    }
    WriteLine(0, row, Size.x, 1, b);
  }
}

void TColorSelector::ColorChanged() {
  uint16_t command = SelType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged;
  Message(Owner, evBroadcast, command, static_cast<int32_t>(Color));
}

void TColorSelector::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  int maxColor = MaxColor();
  switch (event.what) {
    case evMouseDown: {
      // Kept so that dragging off the cells brings back the colour chosen before the click.
      uint8_t oldColor = Color;
      do {
        if (MouseInView(event.mouse.where)) {
          TPoint mouse = MakeLocal(event.mouse.where);
          int k = mouse.y * kRowLength + mouse.x / kCellWidth;
          // Without the test on x, a click in column 12 of the first row would give 12 / 3 = 4,
          // the first cell of the next row.
          Color = static_cast<uint8_t>(mouse.x < kRowLength * kCellWidth && k <= maxColor ? k : oldColor);
        } else {
          Color = oldColor;
        }
        // Broadcast on each pass of the loop, so the listeners follow the drag and not just its
        // end.
        ColorChanged();
        DrawView();
      } while (MouseEvent(event, evMouseMove));
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      int c = Color;
      switch (event.keyDown.keyCode) {
        case kbLeft: c = c > 0 ? c - 1 : maxColor; break;
        case kbRight: c = c < maxColor ? c + 1 : 0; break;
        // Up from the top row goes to the bottom of the column to the left: with maxColor 15, 1
        // becomes 1 + 15 - 4 = 12. Colour 0 goes to the last one.
        case kbUp: c = c >= kRowLength ? c - kRowLength : (c == 0 ? maxColor : c + maxColor - kRowLength); break;
        // The reverse of Up: with maxColor 15, 12 becomes 12 - 15 + 4 = 1, the top of the next
        // column, and 15 wraps to 0.
        case kbDown: c = c <= maxColor - kRowLength ? c + kRowLength : (c == maxColor ? 0 : c - maxColor + kRowLength); break;
        default: return;
      }
      // Color can start above maxColor, since cmColorSet may bring a background half of 15 to a
      // selector that ends at 7. Left then gives 14, which is cut to 7.
      Color = static_cast<uint8_t>(std::clamp(c, 0, maxColor));
      ColorChanged();
      DrawView();
      ClearEvent(event);
      break;
    }
    case evBroadcast:
      if (event.message.command == cmColorSet) {
        uint8_t attr = event.message.infoByte;
        // Attribute 1Eh gives 1 to a background selector and 14 to a foreground one.
        Color = SelType == csBackground ? static_cast<uint8_t>(attr >> 4) : static_cast<uint8_t>(attr & 0x0F);
        DrawView();
      }
      break;
    default:
      break;
  }
}
