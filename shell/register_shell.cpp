// Registration of the resource set's stored types.
#include "shell/register_shell.h"

#include "framework/app/register_app.h"
#include "shell/hint_status_line.h"
#include "shell/mouse_dialog.h"

bool RegisterUiTypes() {
  return RegisterFramework() && RegisterHintStatusLine() && RegisterMouseDialog();
}
