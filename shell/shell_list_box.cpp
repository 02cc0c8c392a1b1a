// The shell's list-box base: its first activation.
#include "shell/shell_list_box.h"

// Builds an empty one-cell box and runs FirstActive ahead of the base class's handling of the
// first activation.
TShellListBox::TShellListBox(uint16_t aHelpCtx) : TListBox(TRect(0, 0, 1, 1), 1, nullptr) {
  HelpCtx = aHelpCtx;
}

void TShellListBox::SetState(uint16_t aState, bool enable) {
  if (aState == sfActive && enable && !Activated) {
    Activated = true;
    FirstActive();
  }
  TListBox::SetState(aState, enable);
}
