// TShellListBox: the base of the program's list boxes. It is always put in the place of a
// stored list viewer of a dialog (found by help context, replace_by_help_ctx.h), whose bounds,
// scroll bar and place in the tab order it takes over; it starts without a list (descendants
// give it one with NewList). FirstActive runs once in the box's life, the first time the box
// becomes active (when its dialog becomes the active window).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/dialogs/list_box.h"
#include "shell/replace_by_help_ctx.h"

class TShellListBox : public TListBox {
 public:
  // A box of (0, 0)-(1, 1) with one column and no scroll bar, for the control with aHelpCtx.
  explicit TShellListBox(uint16_t aHelpCtx);

  // A T (built as T(aHelpCtx, args...)) in the place of dialog's stored control with aHelpCtx;
  // owned by the dialog. nullptr when the dialog has no such control to replace.
  template <class T = TShellListBox, class... Args>
  static T* Create(TGroup& dialog, uint16_t aHelpCtx, Args&&... args) {
    return ReplaceByHelpCtx(dialog, std::make_unique<T>(aHelpCtx, std::forward<Args>(args)...));
  }

  bool Activated = false;  // FirstActive has run

  void SetState(uint16_t aState, bool enable) override;
  // Runs once, when the box first becomes active; nothing here.
  virtual void FirstActive() {}
};
