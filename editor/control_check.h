// CheckControls: how the printer dialogs decide on a closing command. A dialog closes only when
// every control accepts the command; otherwise the first control that refuses, in subview
// order, gets the focus and the beep sounds once, without a message.
#pragma once

#include <cstdint>

class TShellDialog;

// True when every control of dialog accepts command; otherwise focuses the first that refuses,
// beeps and answers false.
bool CheckControls(TShellDialog& dialog, uint16_t command);
