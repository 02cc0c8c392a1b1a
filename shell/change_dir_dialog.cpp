// The change-directory dialog with the program's help contexts.
#include "shell/change_dir_dialog.h"

#include "framework/app/program.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/input_line.h"
#include "shell/shell_help_ctx.h"

namespace {
// Extends the framework's directory dialog by giving its controls help contexts once the base
// constructor has run.
constexpr uint16_t kChDirHistory = 110;

uint16_t ButtonHelpCtx(uint16_t command) {
  switch (command) {
    case cmOK:
      return hcOKButton;
    case cmChangeDir:
      return hcChDirButton;
    case cmRevert:
      return hcRevertButton;
    case cmHelp:
      return hcChDirHelp;
    default:
      // A button with another command gets no hint.
      return hcNoContext;
  }
}
}  // namespace

TChangeDirDialog::TChangeDirDialog() : TChDirDialog(cdHelpButton, kChDirHistory) {
  if (DirInput != nullptr) DirInput->HelpCtx = hcChDirInput;
  if (DirList != nullptr) DirList->HelpCtx = hcChDirTree;
  // Buttons are recognized by command, not by position or label, and whatever context they had is
  // overwritten.
  for (TView* v : Subviews()) {
    if (auto* button = dynamic_cast<TButton*>(v)) button->HelpCtx = ButtonHelpCtx(button->Command);
  }
}

void ShowChangeDir(TProgram& app) {
  app.ExecuteDialog(std::make_unique<TChangeDirDialog>(), {});
}
