// TFrame: drawing the border with title, icons and number, and the mouse on it.
#include "framework/views/frame.h"

#include <string>

#include "framework/objects/stream.h"
#include "framework/views/group.h"
#include "framework/views/window.h"

namespace {

// Code-page-437 line characters: corners top-left, top-right, bottom-left, bottom-right, then
// horizontal and vertical.
struct LineSet {
  char tl, tr, bl, br, h, v;
};
constexpr LineSet kSingle{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr LineSet kDouble{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

TFrame::TFrame(TStream& s) : TView(s) {}

TPalette TFrame::GetPalette() const { return cpFrame; }

// Composes each kind of line in one buffer and writes it before the next is built. The state picks
// the colours first; title, number and icons then go over the top line, so later writes win where
// they overlap.
void TFrame::Draw() {
  uint16_t cFrame;
  uint16_t cTitle;
  bool active = false;
  // Dragging is tested before activity and leaves active false, so a window being dragged shows a
  // single line without icons.
  if (GetState(sfDragging)) {
    cFrame = GetColor(0x0505);
    cTitle = GetColor(0x0005);
  } else if (!GetState(sfActive)) {
    cFrame = GetColor(0x0101);
    cTitle = GetColor(0x0002);
  } else {
    cFrame = GetColor(0x0503);
    cTitle = GetColor(0x0004);
    active = true;
  }
  const LineSet& ls = active ? kDouble : kSingle;
  // The low byte of the pair colours the line, the high byte the part of an icon between tildes.
  auto frameAttr = static_cast<uint8_t>(cFrame & 0xFF);
  auto iconAttr = static_cast<uint8_t>(cFrame >> 8);
  int w = Size.x;
  // With an owner that is not a window, the border is drawn without title, number or icons.
  auto* window = dynamic_cast<TWindow*>(Owner);
  uint8_t flags = window != nullptr ? window->Flags : 0;

  TDrawBuffer b;
  // Top line: corners, title, number, icons.
  b.MoveChar(0, ls.h, frameAttr, w);
  b.PutChar(0, ls.tl);
  b.PutChar(w - 1, ls.tr);
  if (window != nullptr) {
    std::string title = window->GetTitle(w - 10);
    if (!title.empty()) {
      int len = static_cast<int>(title.size()) + 2;
      // The title gets a blank on each side. For w = 40 and six characters, len is 8 and at is 16,
      // so the text covers columns 17 to 22.
      int at = (w - len) / 2;
      b.MoveChar(at, ' ', static_cast<uint8_t>(cTitle), len);
      b.MoveStr(at + 1, title, static_cast<uint8_t>(cTitle));
    }
    bool zoomIcon = active && (flags & wfZoom) != 0;
    if (window->Number != wnNoNumber && window->Number < 10) {
      // The zoom icon covers w - 5 to w - 3, so the number moves left to make room. Numbers of 10
      // and above are not shown, as there is one cell for a digit.
      int at = zoomIcon ? w - 7 : w - 3;
      b.MoveChar(at, static_cast<char>('0' + window->Number), frameAttr, 1);
    }
    if (active && (flags & wfClose)) b.MoveCStr(2, "[~\xFE~]", cFrame);
    if (zoomIcon) {
      TPoint min, max;
      window->SizeLimits(min, max);
      // Being zoomed is not a stored flag here: it means that the size equals the upper limit.
      bool zoomed = window->Size == max;
      b.MoveCStr(w - 5, zoomed ? "[~\x12~]" : "[~\x18~]", cFrame);
    }
  }
  WriteLine(0, 0, w, 1, b);

  // Sides with the interior blank.
  b.MoveChar(0, ' ', frameAttr, w);
  b.PutChar(0, ls.v);
  b.PutChar(w - 1, ls.v);
  WriteLine(0, 1, w, Size.y - 2, b);

  // Bottom line, with the resize corner of an active window that can grow.
  b.MoveChar(0, ls.h, frameAttr, w);
  b.PutChar(0, ls.bl);
  b.PutChar(w - 1, ls.br);
  if (active && (flags & wfGrow)) {
    b.MoveChar(w - 2, '\xC4', iconAttr, 1);
    b.MoveChar(w - 1, '\xD9', iconAttr, 1);
  }
  // In a frame one row high the top line stays instead of being overwritten by the bottom one.
  if (Size.y > 1) WriteLine(0, Size.y - 1, w, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(Owner);
  if (event.what != evMouseDown || window == nullptr) return;
  TPoint mouse = MakeLocal(event.mouse.where);
  bool active = GetState(sfActive);
  int w = Size.x;
  // Waits for the release; true when it happens on columns x1..x2 of the top line.
  auto released = [this, &event](int x1, int x2) {
    // MouseEvent refills event, so the tests after the loop look at the event that ended it, not
    // at the original press.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    if (event.what != evMouseUp) return false;
    TPoint at = MakeLocal(event.mouse.where);
    return at.y == 0 && at.x >= x1 && at.x <= x2;
  };
  auto send = [this, window, &event](uint16_t command) {
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = window;
    // The command must be queued before ClearEvent wipes the same event.
    PutEvent(event);
    ClearEvent(event);
  };
  auto drag = [this, window, &event](uint8_t mode) {
    TPoint min, max;
    window->SizeLimits(min, max);
    // A window without an owner is limited to its own present bounds.
    TRect limits = window->Owner != nullptr ? window->Owner->GetExtent() : window->GetBounds();
    window->DragView(event, window->DragMode | mode, limits, min, max);
    ClearEvent(event);
  };
  if (mouse.y == 0) {
    // Columns 2 to 4 are where Draw puts the close box. The press is cleared even when the button
    // is released elsewhere, so it does not turn into a move.
    if (active && (window->Flags & wfClose) && mouse.x >= 2 && mouse.x <= 4) {
      if (released(2, 4)) send(cmClose);
      ClearEvent(event);
    } else if (active && (window->Flags & wfZoom) &&
               ((mouse.x >= w - 5 && mouse.x <= w - 3) || event.mouse.doubleClick)) {
      // The double click is tested first because released would wait for the button and overwrite
      // event. It zooms from other columns of the top line too, except those taken by the close
      // box.
      if (event.mouse.doubleClick || released(w - 5, w - 3)) send(cmZoom);
      ClearEvent(event);
    } else if (window->Flags & wfMove) {
      drag(dmDragMove);
    }
  } else if (active && (window->Flags & wfGrow) && mouse.x >= w - 2 && mouse.y >= Size.y - 1) {
    // The two columns match the two corner cells that Draw marks.
    drag(dmDragGrow);
  }
}

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Draw chooses colours, line style and icons by these two states, so a change to either needs a
  // redraw.
  if (aState & (sfActive | sfDragging)) DrawView();
}
