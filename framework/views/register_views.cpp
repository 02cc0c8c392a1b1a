// Registration of the stored view types.
#include "framework/views/register_views.h"

#include "framework/objects/stream_registry.h"
#include "framework/views/frame.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view.h"
#include "framework/views/window.h"

// The && chain stops at the first refusal: if the id of TFrame is taken, the three types after it
// are not registered, while TView, already accepted, is not taken back here.
bool RegisterViews() {
  return RegisterType({idView, &LoadObject<TView>, "TView"}) &&
         RegisterType({idFrame, &LoadObject<TFrame>, "TFrame"}) &&
         RegisterType({idScrollBar, &LoadObject<TScrollBar>, "TScrollBar"}) &&
         RegisterType({idGroup, &LoadObject<TGroup>, "TGroup"}) &&
         RegisterType({idWindow, &LoadObject<TWindow>, "TWindow"});
}
