// TColorDisplay: a sample of a colour, its Text repeated across the view in the attribute that
// Color points at (a byte of the palette being edited). The selectors' broadcasts change the
// foreground or background half of that byte. Without a colour the sample shows errorAttr.
//
// Stored form (id 23): the view header; Text (string). The colour is not stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/views/view.h"

inline constexpr uint16_t idColorDisplay = 23;

class TColorDisplay : public TView {
 public:
  TColorDisplay(const TRect& bounds, std::string_view text);
  explicit TColorDisplay(TStream& s);

  uint16_t ObjType() const override { return idColorDisplay; }
  void Store(TStream& s) const override;

  uint8_t* Color = nullptr;
  std::string Text;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Shows aColor (nullptr for none) and tells the owner's selectors (cmColorSet).
  void SetColor(uint8_t* aColor);
};
