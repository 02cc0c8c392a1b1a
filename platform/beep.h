// The error beep: BEL on the active terminal.
#pragma once

namespace platform {

// Sounds the bell on the active terminal; nothing when there is none.
void Beep();

}  // namespace platform
