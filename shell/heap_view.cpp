// The heap view's figure and its refresh on the idle broadcast.
#include "shell/heap_view.h"

#include <algorithm>
#include <string>

#include "platform/free_heap.h"
#include "shell/shell_commands.h"

THeapView::THeapView(const TRect& bounds)
    : TView(bounds), FreeHeap([] { return static_cast<int64_t>(platform::FreeHeapBytes()); }) {
  EventMask |= evBroadcast;
  GrowMode = gfGrowAll;
}

void THeapView::Draw() {
  // One reading serves both the figure drawn and the later comparison, so Update compares with
  // what is really on the screen.
  OldMem = FreeHeap();
  const std::string figure = std::to_string(OldMem);
  const uint8_t color = static_cast<uint8_t>(GetColor(2));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.x);
  // Six digits in a width of 10 start at column 4; a figure wider than the view starts at 0.
  b.MoveStr(std::max(Size.x - static_cast<int>(figure.size()), 0), figure, color);
  WriteLine(0, 0, Size.x, 1, b);
}

void THeapView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmIdleUpdate) Update();
}

void THeapView::Update() {
  if (FreeHeap() != OldMem) DrawView();
}
