// vxdemo: the demo application on the real terminal. VXDEMO_CRASH=1 adds the File menu's
// "Crash" item.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal.h"
#include "platform/tty_terminal.h"
#include "tests/demo/demo_app.h"

int main() {
  std::unique_ptr<platform::TtyTerminal> terminal = platform::TtyTerminal::CreateFor("vxdemo");
  if (!terminal) return 1;
  platform::SetActiveTerminal(terminal.get());
  const char* crash = std::getenv("VXDEMO_CRASH");
  {
    TDemoApp app(crash != nullptr && std::strcmp(crash, "1") == 0);
    app.Run();
  }
  platform::SetActiveTerminal(nullptr);
  return 0;
}
