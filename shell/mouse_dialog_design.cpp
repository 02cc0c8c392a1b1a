// The stored design of the mouse dialog: the double-click speed bar with its label and tester,
// the reverse-buttons box, OK and Cancel.
#include "shell/mouse_dialog.h"

DialogLayout MouseDialogDesign() {
  return {
      .Key = kMouseOptionsKey, .ObjType = idMouseOptionsDialog, .X = 23, .Y = 5, .W = 34,
      .H = 12, .Title = "Mouse options", .HelpCtx = 0, .Centered = true, .Current = "Speed",
      .Controls = {
          Button(21, 9, 10, 2, "Cancel", cmCancel, 0),
          DefaultButton(9, 9, 10, 2, "O~K~", cmOK, 0),
          CheckBoxes("Reverse", 3, 6, 27, 1, 0, {"~R~everse mouse buttons"}),
          {.Kind = ControlKind::ClickTester, .X = 3, .Y = 3, .W = 27, .H = 1,
           .Text = "Fast       Medium      Slow"},
          Label(2, 2, 19, "~M~ouse double click", "Speed"),
          {.Kind = ControlKind::HScrollBar, .Id = "Speed", .X = 3, .Y = 4, .W = 27, .H = 1,
           .Scroll = {.Value = 8, .Min = 1, .Max = 20, .PgStep = 20, .ArStep = 1}},
          Frame(34, 12),
      },
      .MouseScrollBar = "Speed"};
}
