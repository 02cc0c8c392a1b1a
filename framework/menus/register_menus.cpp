// RegisterMenus: the stream registrations of this directory.
#include "framework/menus/register_menus.h"

#include "framework/menus/menu_bar.h"
#include "framework/menus/menu_box.h"
#include "framework/menus/status_line.h"
#include "framework/objects/stream_registry.h"

void RegisterMenus() {
  RegisterType({40, &LoadObject<TMenuBar>, "TMenuBar"});
  RegisterType({41, &LoadObject<TMenuBox>, "TMenuBox"});
  RegisterType({42, &LoadObject<TStatusLine>, "TStatusLine"});
}
