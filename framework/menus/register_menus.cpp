// Registration of the stored menu types.
#include "framework/menus/register_menus.h"

#include "framework/menus/menu_bar.h"
#include "framework/menus/menu_box.h"
#include "framework/menus/status_line.h"
#include "framework/objects/stream_registry.h"

// Registers the stored menu types one after another, stopping at the first one refused; those
// registered before it are not taken out again.
bool RegisterMenus() {
  return RegisterType({idMenuBar, &LoadObject<TMenuBar>, "TMenuBar"}) &&
         RegisterType({idMenuBox, &LoadObject<TMenuBox>, "TMenuBox"}) &&
         RegisterType({idStatusLine, &LoadObject<TStatusLine>, "TStatusLine"});
}
