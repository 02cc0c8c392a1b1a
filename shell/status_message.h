// TStatusMessage: a line of text that covers the status line while the application shows a
// message there (reading or writing the desktop file). It takes the status line's bounds,
// follows all four edges of its owner, so it stays on the last line when the screen lines
// change, and draws in the status line's normal colour (both palette entries map to entry 2 of
// the owner's palette).
#pragma once

#include <string_view>

#include "framework/dialogs/static_text.h"

class TStatusMessage : public TStaticText {
 public:
  TStatusMessage(const TRect& bounds, std::string_view text);

  TPalette GetPalette() const override;
};
