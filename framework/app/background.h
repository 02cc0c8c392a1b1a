// TBackground: the desktop's backdrop, the whole view filled with Pattern (B1h, a medium shade)
// in colour 1.
//
// Stored form (id 30): the view header; Pattern (one byte).
#pragma once

#include "framework/views/view.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);
  explicit TBackground(TStream& s);

  uint16_t ObjType() const override { return 30; }
  void Store(TStream& s) const override;

  char Pattern;

  void Draw() override;
  TPalette GetPalette() const override;
};
