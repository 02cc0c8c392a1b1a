// TShellInputLine: the base of the program's own input lines, which take the place of plain
// input lines of the stored dialogs. Losing the focus first asks the line's own Valid(cmOK) and
// ignores the answer, so that a line can tidy its text then (the number line turns an empty text
// into "0").
#pragma once

#include <cstdint>

#include "framework/dialogs/input_line.h"

class TShellInputLine : public TInputLine {
 public:
  // An empty line of at most maxLen characters with help context helpCtx, not yet in a dialog.
  TShellInputLine(uint16_t helpCtx, int maxLen);

  void SetState(uint16_t aState, bool enable) override;
};
