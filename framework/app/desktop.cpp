// TDesktop: window order commands, tiling and cascading.
#include "framework/app/desktop.h"

#include <cmath>
#include <vector>

#include "framework/app/background.h"
#include "framework/objects/stream.h"
#include "framework/views/window.h"

// Holds the windows in front of a background, changes their order on commands, and arranges them
// by tiling or cascading. The background is an ordinary subview owned by the group; the Background
// member only points at it, both as the back limit for cmPrev and, in a stream, as a subview
// number. Tile and Cascade take the same front-to-back list, check the room before moving
// anything, and place the views between Lock and Unlock.
TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = Insert(InitBackground(GetExtent()));
}

TDesktop::TDesktop(TStream& s) : TGroup(s) {
  // The number can only be resolved once the group has read its subviews, so the base constructor
  // comes first.
  GetSubViewPtr(s, Background);
  TileColumnsFirst = s.ReadU8() != 0;
}

void TDesktop::Store(TStream& s) const {
  TGroup::Store(s);
  PutSubViewPtr(s, Background);
  s.WriteU8(TileColumnsFirst ? 1 : 0);
}

std::unique_ptr<TBackground> TDesktop::InitBackground(const TRect& bounds) {
  return std::make_unique<TBackground>(bounds, defaultBackgroundPattern);
}

void TDesktop::HandleEvent(TEvent& event) {
  // The subviews get the event first; a command one of them has cleared is no longer evCommand
  // below.
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      // The focused view may refuse to let go, and then the order stays as it is; the command is
      // cleared even so.
      if (Valid(cmReleasedFocus)) SelectNext(false);
      break;
    case cmPrev:
      if (Valid(cmReleasedFocus) && Current != nullptr) Current->PutInFrontOf(Background);
      break;
    default:
      return;
  }
  ClearEvent(event);
}

namespace {
// The visible tileable subviews, front-most first.
std::vector<TView*> Tileable(const TGroup& g) {
  std::vector<TView*> views;
  for (TView* v : g.Subviews()) {
    if (v->GetState(sfVisible) && (v->Options & ofTileable)) views.push_back(v);
  }
  return views;
}
}  // namespace

void TDesktop::Tile(const TRect& r) {
  std::vector<TView*> views = Tileable(*this);
  int n = static_cast<int>(views.size());
  if (n == 0) return;
  // For 7 views: major 3, base 2, extra 1, so the lines hold 2, 2 and 3.
  int major = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  int base = n / major;
  int extra = n % major;  // the last `extra` lines get one view more
  int width = r.b.x - r.a.x;
  int height = r.b.y - r.a.y;
  int across = TileColumnsFirst ? height : width;
  int along = TileColumnsFirst ? width : height;
  // Even the fullest line must leave at least one cell for each view.
  if (across / major < 1 || along / (base + (extra > 0 ? 1 : 0)) < 1) {
    TileError();
    return;
  }
  Lock();
  int index = 0;
  for (int line = 0; line < major; ++line) {
    int count = base + (line >= major - extra ? 1 : 0);
    // Edges are computed from the whole length, so neighbours share them and rounding leaves no
    // gap: 80 cells in 3 lines split at 0, 26, 53 and 80.
    int a1 = across * line / major;
    int a2 = across * (line + 1) / major;
    for (int k = 0; k < count; ++k) {
      int b1 = along * k / count;
      int b2 = along * (k + 1) / count;
      TRect cell = TileColumnsFirst ? TRect(r.a.x + b1, r.a.y + a1, r.a.x + b2, r.a.y + a2)
                                    : TRect(r.a.x + a1, r.a.y + b1, r.a.x + a2, r.a.y + b2);
      views[static_cast<size_t>(index++)]->Locate(cell);
    }
  }
  Unlock();
}

void TDesktop::Cascade(const TRect& r) {
  std::vector<TView*> views = Tileable(*this);
  int n = static_cast<int>(views.size());
  if (n == 0) return;
  TPoint min, max;
  views.front()->SizeLimits(min, max);
  // The front-most view is the smallest, losing n - 1 cells each way: three views in 80 x 23 leave
  // it 78 x 21.
  if (r.b.x - r.a.x - (n - 1) < min.x || r.b.y - r.a.y - (n - 1) < min.y) {
    TileError();
    return;
  }
  Lock();
  // The back-most at the top-left corner, the front-most the furthest in.
  for (int i = 0; i < n; ++i) {
    // The list starts at the front, so it is read from its end.
    TView* v = views[static_cast<size_t>(n - 1 - i)];
    v->Locate(TRect(r.a.x + i, r.a.y + i, r.b.x, r.b.y));
  }
  Unlock();
}

void TDesktop::TileError() {}
