// ReplaceByHelpCtx: puts a control made in code in the place of a stored control of a dialog.
// The help context identifies the stored control: the first subview of the group (front-most
// first) whose HelpCtx equals the new control's is replaced, when its class is exactly one of
// TListViewer, TButton, TRadioButtons, TCheckBoxes, TInputLine or TStaticText and the new
// control is of a class that can take over its state (a list viewer, a button, a cluster or an
// input line for the first five; any view for a static text).
//
// The new control takes the old one's place in the subview ring (so drawing and tab order stay
// as stored), its bounds and help context, and the links of every label (and history button)
// that named the old control, so no reference to the destroyed control is left; it is
// selected when the old one was the current control, and the focus stays where it was
// otherwise. By class it also takes over:
//   TListViewer           both scroll bars (each set to value 0, range 0 .. Range - 1, arrow step
//                         1, page step 1 horizontally or height - 1 vertically), Options, NumCols;
//                         TopItem becomes 0
//   TButton               Title, Command, the default-button flag
//   TRadioButtons,        Value and Sel; the item texts too when the new cluster has none
//   TCheckBoxes
//   TInputLine            CurPos, FirstPos, SelStart, SelEnd (kept within the new line's text)
//   TStaticText           nothing more
// Everything else (class, palette, maximum length, text, data) stays the new control's own. The
// old control is destroyed at once.
#pragma once

#include <memory>

#include "framework/views/group.h"

// The new control, now owned by dialog; nullptr (and newView destroyed, the dialog unchanged)
// when there is no control to replace.
TView* ReplaceByHelpCtx(TGroup& dialog, std::unique_ptr<TView> newView);

template <class T>
T* ReplaceByHelpCtx(TGroup& dialog, std::unique_ptr<T> newView) {
  return static_cast<T*>(ReplaceByHelpCtx(dialog, std::unique_ptr<TView>(std::move(newView))));
}
