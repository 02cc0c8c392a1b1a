// Registration of the stored application types.
#include "framework/app/register_app.h"

#include "framework/app/background.h"
#include "framework/app/desktop.h"
#include "framework/objects/stream_registry.h"

bool RegisterApp() {
  return RegisterType({idBackground, &LoadObject<TBackground>, "TBackground"}) &&
         RegisterType({idDesktop, &LoadObject<TDesktop>, "TDesktop"});
}
