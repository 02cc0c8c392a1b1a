// The findings of lint in one printer record, under one command set: commands cut short, bytes
// no command explains (text included, but in character conversions), a mode whose on code
// equals its off code or whose off code is empty, a font whose pitch command disagrees with its
// pitch, a font with the same code as one before it, an entry whose code is empty.
//
// A font's pitch is the one its code leaves in force: the last pitch command, or the power-on
// pitch when the code only turns condensed type on, condensed as the set says. It disagrees when
// it differs from the font's pitch by more than 1%: the manuals themselves give condensed pica as
// 17.1, 17.14 or 17.16 cpi.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/varnex-db/code_decoder.h"
#include "tools/varnex-db/printer_codes.h"

struct TLintFinding {
  const TPrinterCode* Code = nullptr;  // the code, or the entry (Code->Entry) it concerns
  std::optional<size_t> At;           // the byte offset in the code, when there is one
  std::string What;
};

std::vector<TLintFinding> LintPrinter(const std::vector<TPrinterCode>& codes, const TCommandSet& set);

struct TPitchInForce {
  double Cpi = 0;
  size_t At = 0;  // the offset of the command that decided it
};

// The pitch that the decoded code of a font leaves in force, when its commands decide one.
std::optional<TPitchInForce> PitchInForce(const std::vector<TDecoded>& items, const TCommandSet& set);
