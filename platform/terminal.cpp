// The terminal the framework draws on and reads from.
#include "platform/terminal.h"

namespace platform {
namespace {
Terminal* active = nullptr;
}

Terminal* ActiveTerminal() { return active; }
void SetActiveTerminal(Terminal* terminal) { active = terminal; }

}  // namespace platform
