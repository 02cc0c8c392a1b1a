// TBackground: the desktop's backdrop, the whole view filled with Pattern (B1h, a medium shade)
// in colour 1.
//
// Stored form (id 30): the view header; Pattern (one byte).
#pragma once

#include "framework/views/view.h"

inline constexpr uint16_t idBackground = 30;

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);
  explicit TBackground(TStream& s);

  uint16_t ObjType() const override { return idBackground; }
  void Store(TStream& s) const override;

  char Pattern;

  void Draw() override;
  TPalette GetPalette() const override;
};
