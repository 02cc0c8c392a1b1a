// The stored design of the feeder editor: the buttons, the field of kFeederFields, the entry
// list and the labels.
#include "editor/feeder_dialog.h"
#include "editor/printer_commands.h"
#include "framework/dialogs/dialog.h"
#include "shell/shell_help_ctx.h"

// Describes the dialog that TFeederDialog::Create loads under kKey. Controls are listed front-most
// first, so the frame, which repeats W and H, comes last and lies behind the rest. Labels and the
// list find their partners by name: "Code" must stay the Id of the row in kFeederFields, and
// hcFeederList the context Create passes to Complete.
DialogLayout FeederDialogDesign() {
  return {
      .Key = TFeederDialog::kKey, .ObjType = idDialog, .X = 16, .Y = 3, .W = 48, .H = 16,
      .Title = "Printer Feeder ", .HelpCtx = 0, .Centered = true, .Current = "List",
      .Controls = Controls({
          {
              Label(2, 10, 13, "~P~rinter-code", "Code"),
              Button(35, 13, 10, 2, "Cancel", cmCancel, hcCancelButton),
              Button(24, 13, 10, 2, "~D~elete", cmPrnDelete, hcDeleteFeeder),
              Button(13, 13, 10, 2, "~N~ew", cmPrnNew, hcNewFeeder),
              DefaultButton(2, 13, 10, 2, "O~K~", cmOK, hcOKButton),
          },
          FieldControls(kFeederFields),
          {
              Label(2, 2, 13, "~F~eeder-Names", "List"),
              ListScrollBar("ScrollBar", 45, 3, 6),
              List("List", 3, 3, 42, 6, "ScrollBar", hcFeederList),
              Frame(48, 16),
          },
      })};
}
