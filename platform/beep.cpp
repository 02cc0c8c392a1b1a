// The error beep.
#include "platform/beep.h"

#include "platform/terminal.h"

namespace platform {

void Beep() {
  if (Terminal* terminal = ActiveTerminal()) terminal->Beep();
}

}  // namespace platform
