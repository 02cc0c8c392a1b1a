// TLineValueInputLine: the line value checked on OK.
#include "editor/line_value_input_line.h"

#include "editor/general_codes.h"

bool TLineValueInputLine::Valid(uint16_t command) {
  if (command != cmCancel && command != cmValid && !LineValueFromText(Data)) return false;
  return TShellInputLine::Valid(command);
}
