// The stored design of the window list: the list, its scroll bar, label and buttons.
#include "shell/shell_commands.h"
#include "shell/shell_help_ctx.h"
#include "shell/window_list_dialog.h"

// Describes the dialog as data whose controls refer to each other by name, as the label does with
// "List". The list must keep hcWindowList, by which Create finds the control to replace.
DialogLayout WindowListDialogDesign() {
  // The list fills columns 3 to 34, so its scroll bar at 35 adjoins it.
  return {
      .Key = TWindowListDialog::kKey, .ObjType = idDialog, .X = 14, .Y = 3, .W = 51, .H = 16,
      .Title = "Window List ", .HelpCtx = 0, .Centered = true, .Current = "List",
      .Controls = {
          Button(37, 12, 11, 2, "Help", cmOK, hcWindowHelp),
          Button(37, 9, 11, 2, "Cancel", cmCancel, hcCancelButton),
          Button(37, 6, 11, 2, "~D~elete", cmDeleteWindow, hcWindowDelete),
          DefaultButton(37, 3, 11, 2, "O~K~", cmOK, hcOKButton),
          Label(2, 2, 8, "~W~indows", "List"),
          ListScrollBar("ScrollBar", 35, 3, 11),
          List("List", 3, 3, 32, 11, "ScrollBar", hcWindowList),
          Frame(51, 16),
      }};
}
