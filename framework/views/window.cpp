// TWindow: frame, title, number, zoom, close, the window commands and the stored form.
#include "framework/views/window.h"

#include "framework/objects/stream.h"
#include "framework/views/frame.h"
#include "framework/views/keys.h"

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  ZoomRect = GetBounds();
  // Virtual dispatch stops at TWindow during construction, so an InitFrame in a derived class is
  // not used here.
  Frame = Insert(InitFrame(GetExtent()));
}

// Fields are read in exactly the order Store writes them. Frame is a reference to a subview, so
// the group part has to be read first.
TWindow::TWindow(TStream& s) : TGroup(s) {
  Flags = s.ReadU8();
  ZoomRect.a.x = s.ReadI16();
  ZoomRect.a.y = s.ReadI16();
  ZoomRect.b.x = s.ReadI16();
  ZoomRect.b.y = s.ReadI16();
  Number = s.ReadI16();
  Palette = s.ReadI16();
  GetSubViewPtr(s, Frame);
  Title = s.ReadStr();
}

void TWindow::Store(TStream& s) const {
  TGroup::Store(s);
  s.WriteU8(Flags);
  s.WriteI16(static_cast<int16_t>(ZoomRect.a.x));
  s.WriteI16(static_cast<int16_t>(ZoomRect.a.y));
  s.WriteI16(static_cast<int16_t>(ZoomRect.b.x));
  s.WriteI16(static_cast<int16_t>(ZoomRect.b.y));
  s.WriteI16(Number);
  s.WriteI16(StoredPalette());
  PutSubViewPtr(s, Frame);
  s.WriteStr(Title);
}

std::unique_ptr<TFrame> TWindow::InitFrame(const TRect& bounds) {
  return std::make_unique<TFrame>(bounds);
}

std::string TWindow::GetTitle(int maxSize) {
  // A negative size cast to size_t would become huge and return the whole title.
  if (maxSize <= 0) return {};
  return Title.substr(0, static_cast<size_t>(maxSize));
}

void TWindow::Close() {
  if (Valid(cmClose)) {
    // Frame points to a subview that goes away with the window. After Destroy, callers must not
    // touch this object.
    Frame = nullptr;
    Destroy(this);
  }
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // A 40 by 15 window at (2,1) with max 80 by 25 saves (2,1)-(42,16) and fills (0,0)-(80,25); the
  // next call finds Size equal to max and restores the saved place.
  if (Size != max) {
    ZoomRect = GetBounds();
    Locate(TRect(TPoint{0, 0}, max));
  } else {
    Locate(ZoomRect);
  }
}

TPalette TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow:
      return cpCyanWindow;
    case wpGrayWindow:
      return cpGrayWindow;
    default:
      return cpBlueWindow;
  }
}

void TWindow::HandleEvent(TEvent& event) {
  // Subviews get the event first; one they clear no longer matches the tests below.
  TGroup::HandleEvent(event);
  auto addressed = [this, &event] {
    return event.message.infoPtr == nullptr || event.message.infoPtr == this;
  };
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmResize:
        if ((Flags & (wfMove | wfGrow)) != 0 && Owner != nullptr) {
          TPoint min, max;
          SizeLimits(min, max);
          // The wfMove and wfGrow bits are passed on as drag mode bits, so they must keep the
          // values of dmDragMove and dmDragGrow. The event is a command, not a mouse press, so
          // DragView takes the keyboard path.
          DragView(event, static_cast<uint8_t>(DragMode | (Flags & (wfMove | wfGrow))),
                   Owner->GetExtent(), min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) && addressed()) {
          // Cleared before Close, since the window may be gone once that returns.
          ClearEvent(event);
          if (!GetState(sfModal)) {
            Close();
          } else {
            // A modal window is not destroyed under its own Execute: it is cancelled.
            event.what = evCommand;
            event.message.command = cmCancel;
            PutEvent(event);
            ClearEvent(event);
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && addressed()) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoInt == Number && Number != wnNoNumber &&
             (Options & ofSelectable) != 0) {
    Select();
    ClearEvent(event);
  }
}

TCommandSet TWindow::WindowCommands() const {
  TCommandSet commands{cmNext, cmPrev};
  if (Flags & (wfGrow | wfMove)) commands += cmResize;
  if (Flags & wfClose) commands += cmClose;
  if (Flags & wfZoom) commands += cmZoom;
  return commands;
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  // The nested call carries sfActive, which matches neither test, so the recursion ends there.
  if (aState == sfSelected) SetState(sfActive, enable);
  // Commands follow exposure too, but only for the selected window: hiding an unselected one must
  // not switch off commands that another window has enabled.
  if (aState == sfSelected || (aState == sfExposed && GetState(sfSelected))) {
    SetCmdState(WindowCommands(), enable);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = minWinSize;
}
