// TColorSelector: a grid of colour cells, four in a row, three characters each; the chosen one
// carries a mark (08h). A foreground selector offers the 16 colours, a background selector the
// first 8 (as many as its rows hold, at most 16). Arrows move the choice with wrap-around, a click
// or drag picks the cell under the mouse. Each choice is broadcast to the owner
// (cmColorForegroundChanged or cmColorBackgroundChanged); cmColorSet sets the choice from an
// attribute.
//
// Stored form (id 21): the view header; Color (uint8); SelType (uint8: 0 background,
// 1 foreground).
#pragma once

#include <cstdint>

#include "framework/views/view.h"

enum : uint8_t { csBackground = 0, csForeground = 1 };

inline constexpr uint16_t idColorSelector = 21;

class TColorSelector : public TView {
 public:
  TColorSelector(const TRect& bounds, uint8_t selType);
  explicit TColorSelector(TStream& s);

  uint16_t ObjType() const override { return idColorSelector; }
  void Store(TStream& s) const override;

  uint8_t Color = 0;
  uint8_t SelType = csForeground;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // The highest colour the selector offers.
  int MaxColor() const;

 private:
  void ColorChanged();
};
