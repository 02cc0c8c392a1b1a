// The stored design of the About box: the title, version, notice and thanks texts and OK.
#include "shell/about_dialog.h"
#include "shell/shell_help_ctx.h"

DialogLayout AboutDialogDesign() {
  return {
      .Key = TAboutDialog::kKey, .ObjType = idDialog, .X = 19, .Y = 4, .W = 42, .H = 15,
      .Title = "About the program ", .HelpCtx = hcAboutDialog, .Centered = true, .Current = "OK",
      .Controls = {
          Text(3, 9, 36, 2, "\x03Questions and fault reports: see the README of Varnex"),
          Named("OK", DefaultButton(16, 12, 10, 2, "O~K~", cmOK, hcAboutOK)),
          Text(1, 4, 40, 1, "\x03Version 1.10"),
          Text(1, 2, 40, 1, "\x03Varnex"),
          // A column clear of the frame on either side: the notice wraps inside, not against it.
          Text(2, 6, 38, 3, "\x03" "Copyright (c) the Varnex developers. All rights reserved."),
          Text(2, 6, 38, 3, "\x03Thanks to everyone who tested Varnex and reported its faults"),
          Frame(42, 15),
      }};
}
