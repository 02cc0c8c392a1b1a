// TLineValueInputLine: the line-value field of the general codes dialog, a plain input line
// whose text is the line value (general_codes.h: decimal from -32768 to 32767, or "$" and one to
// four hexadecimal digits; blanks only stand for 0). Valid, for every command but cmCancel and
// cmValid, refuses any other text and leaves it as typed; the dialog that asks it beeps and
// focuses it.
#pragma once

#include <cstdint>

#include "editor/shell_input_line.h"

class TLineValueInputLine : public TShellInputLine {
 public:
  using TShellInputLine::TShellInputLine;

  bool Valid(uint16_t command) override;
};
