// TFrame: the border of a window. A single line while the window is passive, a double line while
// it is active, with the title centred on the top line, the close box [■] at the left and the
// zoom icon [↑] ([↕] when zoomed) at the right of an active window, the window number and a
// resize corner. Dragging the top line moves the window, dragging the lower-right corner resizes
// it; clicks on the icons send cmClose and cmZoom.
//
// Stored form (id 2): the view header only.
#pragma once

#include "framework/views/view.h"

inline constexpr uint16_t idFrame = 2;

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  explicit TFrame(TStream& s);

  uint16_t ObjType() const override { return idFrame; }

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
};
