// The mouse settings shared by every terminal.
#include "platform/input_event.h"

namespace platform {

uint16_t DoubleDelay = 8;
uint16_t RepeatDelay = 8;
bool MouseReverse = false;

}  // namespace platform
