// The stored designs of the name dialogs: the three entry-name dialogs and the two printer-name
// dialogs share one layout, a labelled name line over OK and Cancel.
#include "editor/name_dialog.h"
#include "editor/printer_help_ctx.h"
#include "framework/dialogs/dialog.h"
#include "shell/shell_help_ctx.h"

namespace {

DialogLayout NameDialog(std::string_view key, std::string_view title, std::string_view label,
                        int labelWidth, int maxLen, uint16_t inputHelp) {
  return {
      .Key = key, .ObjType = idDialog, .X = 27, .Y = 13, .W = 49, .H = 7, .Title = title,
      .HelpCtx = 0, .Centered = false, .Current = "Name",
      .Controls = {
          Label(1, 2, labelWidth, label, "Name"),
          Input("Name", 16, 2, 31, maxLen, inputHelp),
          Button(37, 4, 10, 2, "Cancel", cmCancel, hcCancelButton),
          DefaultButton(28, 4, 8, 2, "O~K~", cmOK, hcOKButton),
          Frame(49, 7),
      }};
}

}  // namespace

std::vector<DialogLayout> NameDialogDesigns() {
  return {
      NameDialog("CopyPrinter", "Put in the new printer name", "~P~rinter-Name:", 14, 128,
                 hcCopyPrinterName),
      NameDialog("NewFeeder", "Put in the new feeder name", "~F~eeder-Name:", 13, 20,
                 hcNewFeederName),
      NameDialog("NewFont", "Put in the new font name", "~F~ont-Name:", 11, 20, hcNewFontName),
      NameDialog("NewMode", "Put in the new mode name", "~M~ode-Name:", 11, 20, hcNewModeName),
      NameDialog("NewPrinter", "Put in the new printer name", "~P~rinter-Name:", 14, 128,
                 hcNewPrinterName),
  };
}
