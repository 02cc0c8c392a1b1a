// The differences between two printer records, entry by entry: each a line for diff, such as
//   Fonts "Draft 10 cpi" code: "ESC x0 ESC P" -> "ESC x0 ESC M"
//   Modes "Bold": only in A (on "ESC E", off "ESC F")
// Entries are matched by list and name; codes are compared as bytes and shown in the notation.
#pragma once

#include <string>
#include <vector>

#include "printers/printer.h"

std::vector<std::string> PrinterChanges(const TPrinter& a, const TPrinter& b);
