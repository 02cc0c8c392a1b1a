// TView::DragView: moving and resizing a view with the mouse or the keyboard.
#include <algorithm>

#include "framework/views/keys.h"
#include "framework/views/view.h"

namespace {
// The upper bound is applied first, so lo wins when the bounds cross: Range(5, 10, 3) gives 10.
int Range(int v, int lo, int hi) { return std::max(std::min(v, hi), lo); }
}  // namespace

// Clamps the size before the position, because the position bounds below depend on s. With limits
// 0 to 80 and a width of 10, p.x may run from -9 to 79; dmLimitLoX raises the low end to 0 and
// dmLimitHiX lowers the high end to 70.
void TView::MoveGrow(TPoint p, TPoint s, uint8_t mode, const TRect& limits, TPoint minSize,
                     TPoint maxSize) {
  s.x = Range(s.x, minSize.x, maxSize.x);
  s.y = Range(s.y, minSize.y, maxSize.y);
  // At least one column and row of the view stays inside the limits.
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
  // Applied after the low limits, so the far edge wins when the view is larger than the limits:
  // width 90 in 0 to 80 gives p.x = -10.
  if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
  if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
  Locate(TRect(p, p + s));
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The offset is taken once, so the grabbed cell stays under the pointer: Origin.x 5 grabbed
      // at 8 gives -3, and a pointer at 20 asks for column 17.
      TPoint offset = Origin - event.mouse.where;
      do {
        MoveGrow(event.mouse.where + offset, Size, mode, limits, minSize, maxSize);
      } while (MouseEvent(event, evMouseMove));
    } else {
      TPoint offset = Size - event.mouse.where;
      do {
        MoveGrow(Origin, event.mouse.where + offset, mode, limits, minSize, maxSize);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    KeyDrag(event, mode, limits, minSize, maxSize);
  }
  SetState(sfDragging, false);
  ClearEvent(event);
}

void TView::KeyDrag(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                    TPoint maxSize) {
  TRect saved = GetBounds();
  for (;;) {
    GetEvent(event);
    if (event.what & evCommand) {
      // The session is ending: keep the view where it is and let the command through.
      PutEvent(event);
      return;
    }
    if (event.what != evKeyDown) continue;
    if (event.keyDown.keyCode == kbEnter) return;
    if (event.keyDown.keyCode == kbEsc) {
      Locate(saved);
      return;
    }
    // Each key starts from the view's current place, so presses against a limit do not pile up.
    TPoint p = Origin;
    TPoint s = Size;
    bool shift = (event.keyDown.shiftState & (kbLeftShift | kbRightShift)) != 0;
    // Shift picks resizing, its absence moving; a change the mode does not allow leaves p and s as
    // they were.
    auto change = [&](int dx, int dy) {
      if ((mode & dmDragMove) && !shift) {
        p += TPoint{dx, dy};
      } else if ((mode & dmDragGrow) && shift) {
        s += TPoint{dx, dy};
      }
    };
    switch (event.keyDown.keyCode & 0xFF00) {
      case kbLeft: change(-1, 0); break;
      case kbRight: change(1, 0); break;
      case kbUp: change(0, -1); break;
      case kbDown: change(0, 1); break;
      case kbCtrlLeft: change(-8, 0); break;
      case kbCtrlRight: change(8, 0); break;
      case kbHome: p.x = limits.a.x; break;
      case kbEnd: p.x = limits.b.x - s.x; break;
      case kbPgUp: p.y = limits.a.y; break;
      case kbPgDn: p.y = limits.b.y - s.y; break;
      default: continue;
    }
    MoveGrow(p, s, mode, limits, minSize, maxSize);
  }
}
