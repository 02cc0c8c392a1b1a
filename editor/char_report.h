// TCharReport: the line under the character chart that shows the character last announced by
// the chart (cmCharFocused) as character, decimal and hexadecimal number, 32 columns:
// "  Char: A Decimal:  65 Hex: 41  ". ShownChar is 0 until the first announcement. The view
// takes broadcasts only when its owner adds evBroadcast to its EventMask.
#pragma once

#include <cstdint>
#include <string>

#include "framework/views/view.h"

class TCharReport : public TView {
 public:
  explicit TCharReport(const TRect& bounds) : TView(bounds) {}

  void Draw() override;
  void HandleEvent(TEvent& event) override;

  // The report line for a character.
  static std::string Text(uint32_t ch);

  uint32_t ShownChar = 0;
};
