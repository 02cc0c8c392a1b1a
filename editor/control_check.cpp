// CheckControls: the refusing control focused, one beep.
#include "editor/control_check.h"

#include "platform/beep.h"
#include "shell/shell_dialog.h"

bool CheckControls(TShellDialog& dialog, uint16_t command) {
  // The search stops at the first control that refuses, so one attempt beeps once however many
  // others would refuse too.
  TView* invalid = dialog.FirstThat([command](TView* v) { return !v->Valid(command); });
  if (invalid == nullptr) return true;
  dialog.FocusControl(invalid);
  platform::Beep();
  return false;
}
