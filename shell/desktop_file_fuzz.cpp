// Fuzz target: any bytes as a desktop file, read into the shell application on a virtual terminal
// of 80 x 50. Whatever the bytes, reading ends, applies only what it could read whole, and leaves
// an application that still draws; the windows it brought are closed before the next input.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/app/background.h"
#include "framework/app/desktop.h"
#include "framework/objects/memory_stream.h"
#include "platform/virtual_terminal.h"
#include "shell/desktop_file.h"
#include "shell/register_shell.h"
#include "shell/shell_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::VirtualTerminal vt(80, 50);
  static std::unique_ptr<TShellApp> app = [] {
    RegisterUiTypes();
    platform::SetActiveTerminal(&vt);
    return std::make_unique<TShellApp>();
  }();
  TMemoryStream s;
  s.Write(data, size);
  s.Seek(0);
  ReadDesktop(s, *app);
  app->Redraw();
  while (Desktop->First() != Desktop->Background) {
    std::unique_ptr<TView> v(Desktop->First());
    Desktop->Delete(v.get());
  }
  DestroyPendingViews();
  return 0;
}
