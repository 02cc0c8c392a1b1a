// TShellInputLine: the check when the focus leaves the line.
#include "editor/shell_input_line.h"

TShellInputLine::TShellInputLine(uint16_t helpCtx, int maxLen)
    : TInputLine(TRect(0, 0, 1, 1), maxLen) {
  HelpCtx = helpCtx;
}

void TShellInputLine::SetState(uint16_t aState, bool enable) {
  if ((aState & sfFocused) && !enable && GetState(sfFocused)) Valid(cmOK);
  TInputLine::SetState(aState, enable);
}
