// Registration of the stored dialog types.
#include "framework/dialogs/register_dialogs.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/color_display.h"
#include "framework/dialogs/color_group_list.h"
#include "framework/dialogs/color_item_list.h"
#include "framework/dialogs/color_mono_selector.h"
#include "framework/dialogs/color_selector.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/radio_buttons.h"
#include "framework/dialogs/static_text.h"
#include "framework/objects/stream_registry.h"

// Ties each stored dialog class to its type id and a LoadObject instantiation, so that a stream
// meeting the id can build the object. It has to run before such objects are loaded. The calls are
// chained with &&, so the first refusal ends the chain and gives false; the types after it are not
// tried, and those before it are not taken back.
bool RegisterDialogs() {
  // A new stored dialog type needs its own link in this chain, with an id that no other class
  // uses. The order matters only when a registration fails, as it decides which types were
  // reached.
  return RegisterType({idListViewer, &LoadObject<TListViewer>, "TListViewer"}) &&
         RegisterType({idDialog, &LoadObject<TDialog>, "TDialog"}) &&
         RegisterType({idInputLine, &LoadObject<TInputLine>, "TInputLine"}) &&
         RegisterType({idButton, &LoadObject<TButton>, "TButton"}) &&
         RegisterType({idCheckBoxes, &LoadObject<TCheckBoxes>, "TCheckBoxes"}) &&
         RegisterType({idRadioButtons, &LoadObject<TRadioButtons>, "TRadioButtons"}) &&
         RegisterType({idStaticText, &LoadObject<TStaticText>, "TStaticText"}) &&
         RegisterType({idLabel, &LoadObject<TLabel>, "TLabel"}) &&
         RegisterType({idHistory, &LoadObject<THistory>, "THistory"}) &&
         RegisterType({idColorSelector, &LoadObject<TColorSelector>, "TColorSelector"}) &&
         RegisterType({idMonoSelector, &LoadObject<TMonoSelector>, "TMonoSelector"}) &&
         RegisterType({idColorDisplay, &LoadObject<TColorDisplay>, "TColorDisplay"}) &&
         RegisterType({idColorGroupList, &LoadObject<TColorGroupList>, "TColorGroupList"}) &&
         RegisterType({idColorItemList, &LoadObject<TColorItemList>, "TColorItemList"}) &&
         RegisterType({idColorDialog, &LoadObject<TColorDialog>, "TColorDialog"});
}
