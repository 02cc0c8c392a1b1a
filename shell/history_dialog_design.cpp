// The stored design of the release history: the list, its scroll bar and OK.
#include "shell/history_dialog.h"
#include "shell/shell_help_ctx.h"

DialogLayout HistoryDialogDesign() {
  return {
      .Key = THistoryDialog::kKey, .ObjType = idDialog, .X = 2, .Y = 1, .W = 75, .H = 19,
      .Title = "History-List of enhancements and bug-fixes", .HelpCtx = 0, .Centered = true,
      .Current = "List",
      .Controls = {
          ListScrollBar("ScrollBar", 71, 2, 13),
          List("List", 3, 2, 68, 13, "ScrollBar", hcHistoryList),
          Button(62, 16, 10, 2, "O~K~", cmOK, hcHistoryOK),
          Frame(75, 19),
      }};
}
