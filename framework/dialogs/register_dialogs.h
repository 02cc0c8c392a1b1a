// RegisterDialogs: registers the stored dialog types with the stream registry: 5 TListViewer,
// 10 TDialog, 11 TInputLine, 12 TButton, 15 TCheckBoxes, 16 TRadioButtons, 17 TStaticText,
// 18 TLabel, 19 THistory, 21 TColorSelector, 22 TMonoSelector, 23 TColorDisplay,
// 24 TColorGroupList, 25 TColorItemList, 26 TColorDialog.
// Registering again changes nothing.
#pragma once

// False when another class holds one of the ids.
bool RegisterDialogs();
