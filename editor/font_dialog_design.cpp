// The stored design of the font editor: the entry list, the fields of kFontFields, their labels
// and the buttons.
#include "editor/font_dialog.h"
#include "editor/printer_commands.h"
#include "framework/dialogs/dialog.h"
#include "shell/shell_help_ctx.h"

// Describes the dialog that TFontDialog::Create loads under kKey. FieldControls stands between the
// other controls because the whole list runs front-most first; its rows are inserted as code,
// size, proportional code, which is the order of the data record. The label targets "Code", "Size"
// and "PropCode" must match the row Ids, and the frame's 48 by 18 must match W and H.
DialogLayout FontDialogDesign() {
  return {
      .Key = TFontDialog::kKey, .ObjType = idDialog, .X = 16, .Y = 2, .W = 48, .H = 18,
      .Title = "Printer Fonts", .HelpCtx = 0, .Centered = true, .Current = "List",
      .Controls = Controls({
          {
              Label(15, 12, 14, "~P~roportional:", "PropCode"),
              Label(2, 12, 5, "~S~ize", "Size"),
              Button(35, 15, 10, 2, "Cancel", cmCancel, hcCancelButton),
              Button(24, 15, 10, 2, "~D~elete", cmPrnDelete, hcDeleteFont),
              Button(13, 15, 10, 2, "~N~ew", cmPrnNew, hcNewFont),
              DefaultButton(2, 15, 10, 2, "O~K~", cmOK, hcOKButton),
          },
          FieldControls(kFontFields),
          {
              Label(2, 1, 11, "~F~ont-Names", "List"),
              ListScrollBar("ScrollBar", 45, 2, 7),
              List("List", 3, 2, 42, 7, "ScrollBar", hcFontList),
              Label(2, 10, 6, "~C~ode:", "Code"),
              Frame(48, 18),
          },
      })};
}
