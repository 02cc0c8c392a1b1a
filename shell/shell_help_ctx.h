// The help contexts of the application shell: the buttons every dialog shares, the shell's own
// dialogs and the Options items whose hint follows their state. A help context keys the hint the
// status line shows for a view (the Hints list of the resources); the printer editor adds its
// own (editor/printer_help_ctx.h).
#pragma once

#include <cstdint>

enum : uint16_t {
  // The About box is stored with 10000 and its OK button with 105: their sum keys the hint.
  hcAboutOK = 105,
  hcAboutDialog = 10000,
  hcOKButton = 10101,
  hcCancelButton = 10102,
  hcChDirInput = 10120,
  hcChDirTree = 10121,
  hcChDirButton = 10122,
  hcRevertButton = 10123,
  hcChDirHelp = 10124,
  // The Lines item: in 43/50-line mode, in 25-line mode.
  hcLinesTall = 10214,
  hcLines25 = 10215,
  hcWindowList = 10270,
  hcWindowDelete = 10271,
  hcWindowHelp = 10272,
  hcHistoryList = 10317,
  hcHistoryOK = 10318,
  // The Heap view item: while the heap view is hidden, while it shows.
  hcHeapViewShow = 10330,
  hcHeapViewHide = 10331,
};
