// The general codes of a printer record, as the general codes dialog moves them: the six codes
// and the option entry of the Others list, found by their fixed keys, and the dialog's data
// record that carries them.
//
// kGeneralCodesFields are the dialog's fields (field_row.h) in record order: six code slots of
// 129 bytes under kGeneralCodeKeys (printer_lists.h), Reset, FormLen, LeftMar, Tabs, LineDist,
// FormFeed (offsets 0, 129, 258, 387, 516, 645), then the option entry's transfer record at 774 in two fields: the line value as text (a
// length byte and up to 5 characters) and the switch word at 780 (bit 0 reposition on font
// change, bit 1 tabs relative to the left margin); 782 bytes in all.
//
// GetGeneralCodes fills the record from the list: a missing code is empty, a missing option
// entry is the line value "48" with both switches off; an entry under a key that is not of the
// key's class (written by another tool) counts as missing. PutGeneralCodes replaces the entries
// of the rows' keys by new ones made from the record, so the list then holds all seven keys; a
// code slot that holds what GetGeneralCodes put there keeps the whole code, however long
// (TCodeSlot::TakeInto); entries under other keys stay as they are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/field_row.h"
#include "editor/printer_help_ctx.h"
#include "printers/printer_lists.h"
#include "printers/prn_entry.h"
#include "printers/prn_entry_list.h"

// The line value shown for a printer without an option entry.
inline constexpr int16_t kDefaultLineValue = 48;

namespace general_codes_detail {
inline constexpr std::string_view kSwitchTexts[] = {"~R~eposition on font change",
                                                    "~T~abs relativ to left-margin"};
constexpr TFieldRow Code(std::string_view key, uint16_t helpCtx, int x, int y, int w,
                         std::string_view hint) {
  return {key, helpCtx, {FieldKind::CodeLine, x, y, w, 1, 128}, {key, offsetof(TPrnCodeRec, Code)},
          hint};
}
}  // namespace general_codes_detail

inline constexpr TFieldRow kGeneralCodesFields[] = {
    general_codes_detail::Code(kGeneralCodeKeys[0], hcReset, 3, 2, 35,
                               "Enter the code for \"Reset Printer\" here"),
    general_codes_detail::Code(kGeneralCodeKeys[1], hcFormLength, 3, 4, 35,
                               "Enter \"Set Page Length\" code for the printer"),
    general_codes_detail::Code(kGeneralCodeKeys[2], hcLeftMargin, 3, 6, 35,
                               "Enter \"Set Left Margin\" code. Or \"L\" for space indent"),
    general_codes_detail::Code(kGeneralCodeKeys[3], hcTabStart, 3, 8, 35,
                               "Enter \"Set horiz. Tab Position\" to the printer"),
    general_codes_detail::Code(kGeneralCodeKeys[4], hcLineSpacing, 3, 10, 35,
                               "Enter \"Set text line spacing\" to the printer"),
    general_codes_detail::Code(kGeneralCodeKeys[5], hcFormFeed, 3, 12, 17,
                               "Enter \"FormFeed\" to the printer or nothing for line feeds"),
    {"LineValue", hcLineValue, {FieldKind::LineValueLine, 31, 12, 7, 1, 5},
     {kOptionsKey, offsetof(TPrnOptionRec, ValueLength)}, "Enter line spacing value for one line"},
    {"Switches", hcSwitches,
     {FieldKind::CheckBoxes, 3, 14, 35, 2, 0, general_codes_detail::kSwitchTexts},
     {kOptionsKey, offsetof(TPrnOptionRec, Switches)}, "Reposition on fontchange within a line"},
};

using TGeneralCodesRec = std::array<uint8_t, RecordSize(kGeneralCodesFields)>;

// The keys of the rows' entries, each once, in record order: the six code keys, then
// kOptionsKey.
std::vector<std::string_view> GeneralCodesKeys();

void GetGeneralCodes(const TPrnEntryList& list, TGeneralCodesRec& rec);
void PutGeneralCodes(const TGeneralCodesRec& rec, TPrnEntryList& list);

// The line value of a text: after leading blanks, an optional sign and decimal digits from
// -32768 to 32767, or "$" and one to four hexadecimal digits, a 16-bit pattern ("$8000" is
// -32768), with nothing after them; a text of blanks only, the empty one included, is 0. Every
// text the option entry writes (decimal, or "$" and four digits below -9999) reads back as the
// value it came from. Nothing for any other text ("12a", "70000"), which the line-value line
// refuses on OK; PutGeneralCodes stores such a text as 0.
std::optional<int16_t> LineValueFromText(std::string_view text);
