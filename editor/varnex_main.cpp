// varnex: the main block. Opens the user-interface resources, writes the banner, registers every
// stored type, reads the message list and runs the application until Exit. Start-up failures
// are reported on standard output and end the program with exit status 0; a program that is not
// started on a terminal says so on standard error and ends with status 1 without touching it.
#include <cstdio>
#include <memory>
#include <string>

#include "editor/printer_app.h"
#include "framework/app/register_app.h"
#include "framework/dialogs/dialog_registry.h"
#include "framework/menus/register_menus.h"
#include "framework/objects/object_types.h"
#include "framework/views/register_views.h"
#include "platform/self_path.h"
#include "platform/tty_terminal.h"
#include "printers/printer.h"
#include "shell/hint_status_line.h"
#include "shell/mouse_dialog.h"
#include "shell/program_info.h"
#include "shell/resource_access.h"

namespace {

constexpr std::string_view kTitle = "Varnex";
constexpr std::string_view kVersion = "1.10";
constexpr std::string_view kMakerNotice = " - printer database editor, (c) the Varnex developers";

// In the order the stored types build on each other: collections (with the string list), views,
// dialogs and the standard dialogs, menus, the hint status line, the printer records, the
// application types, the mouse dialog.
void RegisterTypes() {
  RegisterObjects();
  RegisterViews();
  RegisterDialogs();
  RegisterMenus();
  RegisterHintStatusLine();
  RegisterPrinters();
  RegisterApp();
  RegisterMouseDialog();
}

}  // namespace

int main() {
  std::string failure;
  if (!OpenUiResources(platform::SelfPath(), failure)) {
    std::fputs(failure.c_str(), stdout);
    return 0;
  }
  std::string banner = std::string(kTitle) + " " + std::string(kVersion) +
                       std::string(kMakerNotice) + "\n\r";
  std::fputs(banner.c_str(), stdout);
  ProgramTitle = kTitle;
  ProgramVersion = kVersion;
  RegisterTypes();
  if (!LoadStringTable() || !InterfaceResourcesPresent()) {
    std::fputs("Can not open the Resource files correctly !\n", stdout);
    return 0;
  }
  std::fflush(stdout);

  std::string error;
  std::unique_ptr<platform::TtyTerminal> terminal = platform::TtyTerminal::Create(error);
  if (!terminal) {
    std::fprintf(stderr, "varnex: %s\n", error.c_str());
    return 1;
  }
  platform::SetActiveTerminal(terminal.get());
  {
    TPrinterApp app;
    app.Run();
  }
  platform::SetActiveTerminal(nullptr);
  return 0;
}
