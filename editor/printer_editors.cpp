// The editor of each command of the Select Printer dialog. The font, mode, feeder, character
// and general-codes editors are not built yet: every command opens nothing.
#include "editor/printer_editors.h"

std::unique_ptr<TView> MakePrinterEditor(uint16_t, TPrinter&) { return nullptr; }
