// Registration of the stored application types.
#include "framework/app/register_app.h"

#include "framework/app/background.h"
#include "framework/app/desktop.h"
#include "framework/objects/stream_registry.h"

void RegisterApp() {
  RegisterType({30, &LoadObject<TBackground>, "TBackground"});
  RegisterType({31, &LoadObject<TDesktop>, "TDesktop"});
}
