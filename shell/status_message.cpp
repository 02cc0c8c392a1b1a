// The status message's bounds, grow mode and palette.
#include "shell/status_message.h"

TStatusMessage::TStatusMessage(const TRect& bounds, std::string_view text)
    : TStaticText(bounds, text) {
  GrowMode = gfGrowAll;
}

TPalette TStatusMessage::GetPalette() const { return TPalette("\x02\x02", 2); }
