// Registration of the resource set's stored types.
#include "shell/ui_types.h"

#include "framework/app/register_app.h"
#include "framework/dialogs/dialog_registry.h"
#include "framework/menus/register_menus.h"
#include "framework/objects/object_types.h"
#include "framework/views/register_views.h"
#include "shell/hint_status_line.h"
#include "shell/mouse_dialog.h"

// Calls the registration function of each group of types in turn; this has to happen before
// resources are read, because a stream finds an object's class by its registered type number.
void RegisterUiTypes() {
  RegisterObjects();
  RegisterViews();
  RegisterDialogs();
  RegisterMenus();
  RegisterHintStatusLine();
  RegisterApp();
  RegisterMouseDialog();
}
