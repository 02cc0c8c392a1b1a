// The general codes of a printer record, as the general codes dialog moves them: the six codes
// and the option entry of the Others list, found by their fixed keys, and the dialog's data
// record of 782 bytes that carries them.
//
// Record (the controls' data in insertion order): six code slots of 129 bytes, in the order
// Reset, FormLen, LeftMar, Tabs, LineDist, FormFeed (offsets 0, 129, 258, 387, 516, 645), then
// the option entry's transfer record at 774: the line value as text (a length byte and up to 5
// characters) and the switch word at 780 (bit 0 reposition on font change, bit 1 tabs relative
// to the left margin).
//
// GetGeneralCodes fills the record from the list: a missing code is empty, a missing option
// entry is the line value "48" with both switches off; an entry under a key that is not of the
// key's class (written by another tool) counts as missing. PutGeneralCodes replaces the seven
// entries of the list by new ones made from the record, so the list then holds all seven keys;
// a code slot that holds what GetGeneralCodes put there keeps the whole code, however long
// (TCodeSlot::TakeInto); entries under other keys stay as they are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "printers/prn_entry.h"
#include "printers/prn_entry_list.h"

#pragma pack(push, 1)
struct TGeneralCodesRec {
  std::array<TCodeSlot, 6> Codes;
  TPrnOptionRec Options;
};
#pragma pack(pop)
static_assert(sizeof(TGeneralCodesRec) == 782);

// The keys of the code slots, in record order, and the key of the option entry.
inline constexpr std::array<std::string_view, 6> kGeneralCodeKeys = {
    "Reset", "FormLen", "LeftMar", "Tabs", "LineDist", "FormFeed"};
inline constexpr std::string_view kOptionsKey = "Options";
// The line value shown for a printer without an option entry.
inline constexpr int16_t kDefaultLineValue = 48;

void GetGeneralCodes(const TPrnEntryList& list, TGeneralCodesRec& rec);
void PutGeneralCodes(const TGeneralCodesRec& rec, TPrnEntryList& list);

// The line value of a text: after leading blanks, an optional sign and decimal digits from
// -32768 to 32767, or "$" and one to four hexadecimal digits, a 16-bit pattern ("$8000" is
// -32768), with nothing after them; a text of blanks only, the empty one included, is 0. Every
// text the option entry writes (decimal, or "$" and four digits below -9999) reads back as the
// value it came from. Nothing for any other text ("12a", "70000"), which the line-value line
// refuses on OK; PutGeneralCodes stores such a text as 0.
std::optional<int16_t> LineValueFromText(std::string_view text);
