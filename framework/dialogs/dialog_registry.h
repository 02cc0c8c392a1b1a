// RegisterDialogs: registers the stored dialog types with the stream registry: 10 TDialog,
// 11 TInputLine, 12 TButton, 15 TCheckBoxes, 16 TRadioButtons, 17 TStaticText, 18 TLabel, and the
// list, history and colour types of this directory (RegisterListTypes). Registering again changes
// nothing.
#pragma once

void RegisterDialogs();
