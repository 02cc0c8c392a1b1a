// Registration of the stored view types.
#include "framework/views/register_views.h"

#include "framework/objects/stream_registry.h"
#include "framework/views/frame.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view.h"
#include "framework/views/window.h"

void RegisterViews() {
  RegisterType({1, &LoadObject<TView>, "TView"});
  RegisterType({2, &LoadObject<TFrame>, "TFrame"});
  RegisterType({3, &LoadObject<TScrollBar>, "TScrollBar"});
  RegisterType({6, &LoadObject<TGroup>, "TGroup"});
  RegisterType({7, &LoadObject<TWindow>, "TWindow"});
}
