// The texts that varnex-db writes: names and codes as UTF-8 (the CP437 glyphs), codes in the
// printable notation, and what a decoded command says.
#pragma once

#include <string>
#include <string_view>

#include "tools/varnex-db/code_decoder.h"

std::string Utf8(std::string_view cp437);
// In double quotes, as UTF-8.
std::string QuotedName(std::string_view cp437);
// In the printable notation, in double quotes.
std::string QuotedCode(std::string_view code);

// A parameter value as explain shows it: a number, a PCL value as written ("none" when it is
// left out), a list as its byte values.
std::string ValueText(const TParamValue& value);

// Whether item is a finding: a command cut short, bytes no command explains, or text where the
// code is not one that prints text (textAllowed is set for character conversions and test pages).
bool IsFlagged(const TDecoded& item, bool textAllowed);
// The bytes of item in the printable notation ("ESC x0").
std::string ItemBytes(std::string_view code, const TDecoded& item);
// Appends to text what item does: the command's meaning with its parameter values, or why it
// is flagged. Appended, as explain writes it for every command of every code.
void AppendItemMeaning(std::string& text, const TDecoded& item, const TCommandSet& set, bool textAllowed);
