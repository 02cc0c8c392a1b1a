// TBackground: the pattern behind the desktop's windows.
#include "framework/app/background.h"

#include "framework/objects/stream.h"

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
  // The right and bottom edges follow the owner's, so the pattern still fills the desktop after a
  // resize.
  GrowMode = gfGrowHiX | gfGrowHiY;
}

// Reads in the order Store writes: the view header first, then the one pattern byte.
TBackground::TBackground(TStream& s) : TView(s), Pattern(static_cast<char>(s.ReadU8())) {}

void TBackground::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU8(static_cast<uint8_t>(Pattern));
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, static_cast<uint8_t>(GetColor(1)), Size.x);
  WriteLine(0, 0, Size.x, Size.y, b);
}

TPalette TBackground::GetPalette() const { return cpBackground; }
