// varnex: the main block. Opens the user-interface resources, writes the banner, registers every
// stored type, reads the message list and runs the application until Exit. Start-up failures
// are reported on standard output and end the program with exit status 0. A program that is not
// started on a terminal, or on one whose TERM cannot show it, says so on standard error and ends
// with status 1 before the banner, without touching the terminal.
#include <cstdio>
#include <memory>
#include <string>

#include "editor/printer_app.h"
#include "platform/self_path.h"
#include "platform/tty_terminal.h"
#include "printers/printer.h"
#include "shell/program_info.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"

namespace {

constexpr std::string_view kTitle = "Varnex";
constexpr std::string_view kVersion = "1.10";
constexpr std::string_view kMakerNotice = " - printer database editor, (c) the Varnex developers";

// --help and --version, answered before anything else runs (the terminal is not touched); any
// other argument is a usage error. Returns the exit status, or -1 when there are no arguments.
int CommandLine(int argc, char** argv) {
  if (argc < 2) return -1;
  const std::string_view arg = argv[1];
  if (argc == 2 && arg == "--version") {
    std::printf("varnex %s\n", std::string(kVersion).c_str());
    return 0;
  }
  const char* usage =
      "usage: varnex              edit PRINTER.RES, the printer database in the current directory\n"
      "       varnex --help | --version\n";
  if (argc == 2 && (arg == "--help" || arg == "-h")) {
    std::printf("varnex: the full-screen editor of printer databases.\n\n%s\n"
                "Start a database with varnex-db new PRINTER.RES; see varnex(1) and varnex-db(1).\n",
                usage);
    return 0;
  }
  std::fprintf(stderr, "varnex: unknown argument %s\n%s", argv[1], usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = CommandLine(argc, argv); status >= 0) return status;
  if (const platform::TError opened = OpenUiResources(platform::SelfPath()); !opened.Ok()) {
    std::fputs(opened.Message.c_str(), stdout);
    return 0;
  }
  if (!platform::TtyTerminal::CheckTerminalFor("varnex")) return 1;
  std::string banner = std::string(kTitle) + " " + std::string(kVersion) +
                       std::string(kMakerNotice) + "\n\r";
  std::fputs(banner.c_str(), stdout);
  ProgramTitle = kTitle;
  ProgramVersion = kVersion;
  // Every stored type of the user interface and of the printer records.
  if (!RegisterUiTypes() || !RegisterPrinters()) {
    std::fputs("varnex: two stored classes claim one stream type id\n", stderr);
    return 1;
  }
  if (!LoadStringTable() || !InterfaceResourcesPresent()) {
    std::fputs("Can not open the Resource files correctly !\n", stdout);
    return 0;
  }
  std::fflush(stdout);

  std::unique_ptr<platform::TtyTerminal> terminal = platform::TtyTerminal::CreateFor("varnex");
  if (!terminal) return 1;
  platform::SetActiveTerminal(terminal.get());
  {
    TPrinterApp app;
    app.Run();
  }
  platform::SetActiveTerminal(nullptr);
  return 0;
}
