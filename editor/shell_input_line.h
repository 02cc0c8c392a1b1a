// TShellInputLine: the base of the program's own input lines, which take the place of plain
// input lines of the stored dialogs (found by help context, replace_by_help_ctx.h). Losing the focus first asks the line's own Valid(cmOK) and
// ignores the answer, so that a line can tidy its text then (the number line turns an empty text
// into "0").
#pragma once

#include <cstdint>
#include <memory>

#include "framework/dialogs/input_line.h"
#include "shell/replace_by_help_ctx.h"

class TShellInputLine : public TInputLine {
 public:
  // A T (built as T(helpCtx, maxLen)) in the place of dialog's stored control with helpCtx,
  // taking over its place, bounds, label and cursor state but not its text or maximum length;
  // owned by the dialog. nullptr when the dialog has no such control to replace.
  template <class T>
  static T* Create(TGroup& dialog, uint16_t helpCtx, int maxLen) {
    return ReplaceByHelpCtx(dialog, std::make_unique<T>(helpCtx, maxLen));
  }

  // An empty line of at most maxLen characters with help context helpCtx, not yet in a dialog.
  TShellInputLine(uint16_t helpCtx, int maxLen);

  void SetState(uint16_t aState, bool enable) override;
};
