// Registration of the stored application types, and of the whole framework's.
#include "framework/app/register_app.h"

#include "framework/app/background.h"
#include "framework/app/desktop.h"
#include "framework/dialogs/register_dialogs.h"
#include "framework/menus/register_menus.h"
#include "framework/objects/register_objects.h"
#include "framework/objects/stream_registry.h"
#include "framework/views/register_views.h"

// Each stored type is registered with its id and a LoadObject instance for its class.
// RegisterFramework chains the groups with &&, so the first refusal skips the remaining
// registrations, while the types registered before it stay in the registry.
bool RegisterApp() {
  return RegisterType({idBackground, &LoadObject<TBackground>, "TBackground"}) &&
         RegisterType({idDesktop, &LoadObject<TDesktop>, "TDesktop"});
}

bool RegisterFramework() {
  return RegisterObjects() && RegisterViews() && RegisterDialogs() && RegisterMenus() &&
         RegisterApp();
}
