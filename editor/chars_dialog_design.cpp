// The stored design of the character conversion editor: the field of kCharFields, its label and
// the buttons (the chart and the report line are added in code).
#include "editor/chars_dialog.h"
#include "editor/printer_commands.h"
#include "framework/dialogs/dialog.h"
#include "shell/shell_help_ctx.h"

DialogLayout CharsDialogDesign() {
  return {
      .Key = TCharsDialog::kKey, .ObjType = idDialog, .X = 21, .Y = 1, .W = 38, .H = 19,
      .Title = "Ascii-Char Convertion", .HelpCtx = 0, .Centered = true, .Current = "Code",
      .Controls = Controls({
          {
              Label(2, 13, 12, "~R~eplacement", "Code"),
              Button(25, 16, 10, 2, "Cancel", cmCancel, hcCancelButton),
              Button(13, 16, 10, 2, "~D~elete", cmPrnDelete, hcDeleteChar),
              DefaultButton(2, 16, 10, 2, "O~K~", cmOK, hcOKButton),
          },
          FieldControls(kCharFields),
          {Frame(38, 19)},
      })};
}
