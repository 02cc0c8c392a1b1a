// TChangeDirDialog (command cmChangeDir): the framework's change-directory dialog with its Help
// button and input history 110, its controls given the help contexts of their hints: the
// directory name 10120, the directory tree 10121, OK 10101, Chdir 10122, Revert 10123, Help
// 10124. The dialog's own help context stays 0.
#pragma once

#include "framework/dialogs/chdir_dialog.h"

class TProgram;

class TChangeDirDialog : public TChDirDialog {
 public:
  TChangeDirDialog();
};

// The handler of cmChangeDir: the dialog, run in the desktop.
void ShowChangeDir(TProgram& app);
