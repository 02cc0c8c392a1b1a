// THeapView: a gadget on the status line's right end that shows the free heap memory in decimal,
// right-aligned in colour 2 (the application palette's). It listens to broadcasts and, on every
// cmIdleUpdate, draws itself again only when the figure differs from the one last drawn
// (OldMem), so an idle program writes nothing to the terminal. The idle pass that follows every
// event is all it needs: only the work of an event changes the free heap, so the program never
// wakes for it. It follows all four edges of its owner, so it stays on the last line across a
// change of the screen lines. The figure comes from FreeHeap, the C library's free heap unless
// another source is put there.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/views/view.h"

class THeapView : public TView {
 public:
  explicit THeapView(const TRect& bounds);

  // The figure last drawn; 0 until the first Draw.
  int64_t OldMem = 0;
  // Where the figure comes from.
  std::function<int64_t()> FreeHeap;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Draws the view again when the free heap differs from OldMem.
  virtual void Update();
};
