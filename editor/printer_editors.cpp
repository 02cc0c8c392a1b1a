// The editor of each command of the Select Printer dialog.
#include "editor/printer_editors.h"

#include "editor/chars_dialog.h"
#include "editor/feeder_dialog.h"
#include "editor/font_dialog.h"
#include "editor/mode_dialog.h"
#include "editor/others_dialog.h"
#include "editor/printer_commands.h"
#include "printers/printer.h"

// Picks the dialog by command and gives it one list of printer to edit in place, so printer must
// outlive the result. A null from a failed Create reaches the caller just as an unlisted command
// such as cmPrnCopy does.
std::unique_ptr<TView> MakePrinterEditor(uint16_t command, TPrinter& printer) {
  switch (command) {
    case cmPrnFonts: return TFontDialog::Create(printer.Fonts);
    case cmPrnModes: return TModeDialog::Create(printer.Modes);
    case cmPrnFeeders: return TFeederDialog::Create(printer.Feeders);
    case cmPrnChars: return TCharsDialog::Create(printer.Chars);
    case cmPrnOthers: return TOthersDialog::Create(printer.Others);
    default: return nullptr;
  }
}
