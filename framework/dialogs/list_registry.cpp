// RegisterListTypes: the stream registrations of the list, history and colour controls.
#include "framework/dialogs/list_registry.h"

#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/color_display.h"
#include "framework/dialogs/color_group_list.h"
#include "framework/dialogs/color_item_list.h"
#include "framework/dialogs/color_mono_selector.h"
#include "framework/dialogs/color_selector.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/objects/stream_registry.h"

// Ties each stored id to a loader and a class name, so that a stream meeting id 19, for example,
// can build a THistory from the bytes that follow. It has to run before such objects are loaded.
// The ids are part of the stored format: changing one makes existing data unreadable or loads it
// as another class.
void RegisterListTypes() {
  RegisterType({5, &LoadObject<TListViewer>, "TListViewer"});
  RegisterType({19, &LoadObject<THistory>, "THistory"});
  RegisterType({21, &LoadObject<TColorSelector>, "TColorSelector"});
  RegisterType({22, &LoadObject<TMonoSelector>, "TMonoSelector"});
  RegisterType({23, &LoadObject<TColorDisplay>, "TColorDisplay"});
  RegisterType({24, &LoadObject<TColorGroupList>, "TColorGroupList"});
  RegisterType({25, &LoadObject<TColorItemList>, "TColorItemList"});
  RegisterType({26, &LoadObject<TColorDialog>, "TColorDialog"});
}
