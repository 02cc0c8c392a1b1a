// The stored design of the mode editor: the buttons, the fields of kModeFields, the entry list
// and the labels.
#include "editor/mode_dialog.h"
#include "editor/printer_commands.h"
#include "framework/dialogs/dialog.h"
#include "shell/shell_help_ctx.h"

// Builds the layout as a value in three groups, with the two code lines generated from
// kModeFields, so their position and width are set there and not here. Labels, the list's scroll
// bar and Current refer to controls by name, so renaming a field means changing its label too. The
// frame repeats W and H, 48 by 17.
DialogLayout ModeDialogDesign() {
  return {
      .Key = TModeDialog::kKey, .ObjType = idDialog, .X = 16, .Y = 3, .W = 48, .H = 17,
      .Title = "Printer Modes", .HelpCtx = 0, .Centered = true, .Current = "List",
      .Controls = Controls({
          {
              Button(35, 14, 10, 2, "Cancel", cmCancel, hcCancelButton),
              Button(24, 14, 10, 2, "~D~elete", cmPrnDelete, hcDeleteMode),
              Button(13, 14, 10, 2, "~N~ew", cmPrnNew, hcNewMode),
              DefaultButton(2, 14, 10, 2, "O~K~", cmOK, hcOKButton),
          },
          FieldControls(kModeFields),
          {
              Label(2, 1, 11, "~M~ode-Names", "List"),
              ListScrollBar("ScrollBar", 45, 2, 7),
              List("List", 3, 2, 42, 7, "ScrollBar", hcModeList),
              Label(2, 12, 5, "O~f~f:", "Off"),
              Label(2, 10, 4, "~O~n:", "On"),
              Frame(48, 17),
          },
      })};
}
