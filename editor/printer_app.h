// TPrinterApp: the program's application: the shell's application frame that opens the printer
// database PRINTER.RES in the current directory at start-up and on cmOpenDatabase (File > Open,
// F3) and puts the Select Printer dialog on the desktop. While a Select Printer dialog (exactly
// that class) is on the desktop, File > Open is disabled, so at most one exists.
//
// A database that cannot be opened leaves the program running without one; File > Open tries
// again. A missing, read-only or otherwise unopenable file gives "Cannot find file (%s)."
// (message 31), a file that is not a valid database message 40 with the file and the problem
// (the file is never written), a file another program is writing message 41.
#pragma once

#include <string_view>

#include "shell/shell_app.h"

class TPrinterApp : public TShellApp {
 public:
  TPrinterApp();

  void HandleEvent(TEvent& event) override;
  void Idle() override;

  static void OpenDatabase();
  // True for an existing entry of that name that is not a directory.
  static bool FileExists(std::string_view name);
};
