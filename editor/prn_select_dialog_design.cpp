// The stored design of the Select Printer dialog: the printer list, the editor buttons and the
// list's own buttons.
#include "editor/printer_commands.h"
#include "editor/printer_help_ctx.h"
#include "editor/prn_select_dialog.h"
#include "framework/dialogs/dialog.h"

// Lays out the dialog as a table of controls whose order matters: Tab walks it backwards, from the
// list up through Fonts, Modes and the rest to Close. The names tie parts together, so "List" must
// match in Current, the list and its label, and "ScrollBar" in the list and its bar. The list
// starts at column 3 and is 35 wide, which puts the bar at column 38.
DialogLayout PrnSelectDialogDesign() {
  return {
      .Key = TPrnSelectDialog::kKey, .ObjType = idDialog, .X = 12, .Y = 2, .W = 55, .H = 17,
      .Title = "Select Printer", .HelpCtx = 0, .Centered = false, .Current = "List",
      .Controls = {
          Button(31, 14, 9, 2, "~C~lose", cmCancel, 0),
          Button(21, 14, 10, 2, "Cop~y~", cmPrnCopy, hcCopyPrinter),
          Button(12, 14, 9, 2, "~N~ew", cmPrnNew, hcNewPrinter),
          Button(2, 14, 10, 2, "~D~elete", cmPrnDelete, hcDeletePrinter),
          Button(40, 11, 12, 2, "~O~thers", cmPrnOthers, hcOthersButton),
          Button(40, 9, 12, 2, "C~h~ars", cmPrnChars, hcCharsButton),
          Button(40, 7, 12, 2, "F~e~eder", cmPrnFeeders, hcFeedersButton),
          Button(40, 5, 12, 2, "~M~odes", cmPrnModes, hcModesButton),
          DefaultButton(40, 3, 12, 2, "~F~onts", cmPrnFonts, hcFontsButton),
          List("List", 3, 3, 35, 10, "ScrollBar", hcPrinterList),
          Label(2, 2, 9, "~P~rinters", "List"),
          ListScrollBar("ScrollBar", 38, 3, 10),
          Frame(55, 17),
      }};
}
