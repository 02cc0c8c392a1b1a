// The stored design of the general codes dialog: its buttons, the fields of general_codes.h and
// their labels.
#include "editor/general_codes.h"
#include "editor/others_dialog.h"
#include "framework/dialogs/dialog.h"
#include "shell/shell_help_ctx.h"

// Builds the layout from buttons, field controls generated from kGeneralCodesFields and labels
// that name the field they lead to. The order of controls matters to the keyboard: Cancel is
// listed before OK, yet Tab reaches OK first. The letter between tildes is the Alt shortcut, as
// Alt+V for the line value; no two of these labels and buttons share one.
DialogLayout OthersDialogDesign() {
  return {
      .Key = TOthersDialog::kKey, .ObjType = idDialog, .X = 8, .Y = 2, .W = 52, .H = 17,
      .Title = "Generell printer stuff", .HelpCtx = 0, .Centered = false, .Current = "Reset",
      .Controls = Controls({
          {
              Button(39, 4, 10, 2, "Cancel", cmCancel, hcCancelButton),
              DefaultButton(39, 2, 10, 2, "O~K~", cmOK, hcOKButton),
          },
          FieldControls(kGeneralCodesFields),
          {
              Label(1, 9, 17, "Set Line Spacing", "LineDist"),
              Label(1, 11, 10, "Form-Feed", "FormFeed"),
              Label(1, 3, 15, "Set ~F~ormlength", "FormLen"),
              Label(1, 13, 8, "~O~ptions", "Switches"),
              Label(21, 11, 17, "~V~alue for a line", "LineValue"),
              Label(1, 7, 13, "Set ~T~abstart", "Tabs"),
              Label(1, 5, 16, "Set ~L~eft margin", "LeftMar"),
              Label(1, 1, 11, "~I~nitalize:", "Reset"),
              Frame(52, 17),
          },
      })};
}
