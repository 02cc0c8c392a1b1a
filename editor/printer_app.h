// TPrinterApp: the program's application: the shell's application frame that opens the printer
// database PRINTER.RES in the current directory at start-up and on cmOpenDatabase (File > Open,
// F3) and puts the Select Printer dialog on the desktop. While a Select Printer dialog (exactly
// that class) is on the desktop, File > Open is disabled, so at most one exists.
//
// A database that cannot be opened leaves the program running without one; File > Open tries
// again. A missing file (a dangling symbolic link too) gives "Cannot find file (%s)." (message
// 31); one that is there but cannot be used (read-only file or file system, no permission, a
// directory, a named pipe, a device, a symbolic-link loop) message 44 with the file and the
// cause; a file that is not a valid database message 40 with the file and the problem; a file
// another program is writing message 41. None of these files is ever written.
#pragma once

#include "shell/shell_app.h"

class TPrinterApp : public TShellApp {
 public:
  TPrinterApp();

  void HandleEvent(TEvent& event) override;
  void Idle() override;

  static void OpenDatabase();
};
