// What explain writes for one printer: a line naming the command set (the given one, else the
// best fit) and how many bytes it decodes, then each code that is not empty, as
//   Fonts "Draft 10 cpi" code "ESC x0 ESC P"
//       0  ESC x0             select draft quality (n = 48)
// one line per command, text run or flagged bytes (offset, bytes in the notation, meaning);
// flagged lines begin with "!".
#pragma once

#include <cstdio>
#include <string_view>

#include "printers/printer.h"
#include "tools/varnex-db/command_set.h"

// name in CP437; given may be nullptr.
void WriteExplanation(std::FILE* out, std::string_view name, const TPrinter& printer, const TCommandSets& sets,
                      const TCommandSet* given);
