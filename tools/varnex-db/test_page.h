// The test page of a printer record: the bytes to send to the printer as they are.
//
// In order: the reset code; a title line with the printer's name; each font's name and pitch
// ("Draft 10 cpi  10.00 cpi") after the font's code; each mode's name between its on and off
// codes; a line "Characters:" with the replacement of every converted character, each followed
// by a blank; the form feed code. Lines end in CR LF; a blank line comes after the title and
// between the groups. Only the codes the printer stores are sent; the general codes that the
// printing program completes with a value (page length, margins, tabs, line spacing) are not.
#pragma once

#include <string>
#include <string_view>

#include "printers/printer.h"

std::string TestPage(const TPrinter& printer, std::string_view name);
