// RegisterDialogs: the stream registrations of the dialog controls.
#include "framework/dialogs/dialog_registry.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_registry.h"
#include "framework/dialogs/radio_buttons.h"
#include "framework/dialogs/static_text.h"
#include "framework/objects/stream_registry.h"

// Ties the id of each stored dialog type to the function that rebuilds the object and to a name,
// then has the list types registered in the same way.
void RegisterDialogs() {
  // The id must equal what the class returns from ObjType, as 10 does for TDialog; changing it
  // would make existing streams unreadable.
  RegisterType({10, &LoadObject<TDialog>, "TDialog"});
  RegisterType({11, &LoadObject<TInputLine>, "TInputLine"});
  RegisterType({12, &LoadObject<TButton>, "TButton"});
  RegisterType({15, &LoadObject<TCheckBoxes>, "TCheckBoxes"});
  RegisterType({16, &LoadObject<TRadioButtons>, "TRadioButtons"});
  RegisterType({17, &LoadObject<TStaticText>, "TStaticText"});
  RegisterType({18, &LoadObject<TLabel>, "TLabel"});
  RegisterListTypes();
}
