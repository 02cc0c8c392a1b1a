// WriteExplanation: the explanation of one printer's codes.
#include "tools/varnex-db/explanation.h"

#include <algorithm>

#include "tools/varnex-db/code_decoder.h"
#include "tools/varnex-db/printer_codes.h"
#include "tools/varnex-db/report_text.h"

namespace {

// The bytes column is as wide as the longest common command text.
constexpr size_t kBytesColumn = 18;

void WriteCode(std::FILE* out, const TPrinterCode& c, const TCommandSet& set) {
  std::fprintf(out, "%s %s %s %s\n", kPrinterListNames[c.List], QuotedName(c.Entry->Name).c_str(),
               std::string(c.Field).c_str(), QuotedCode(c.Bytes).c_str());
  const bool textAllowed = c.List == kCharsList;
  for (const TDecoded& item : DecodeCode(c.Bytes, set, c.Completes)) {
    // Padded by characters: a CP437 glyph takes several bytes of UTF-8.
    std::string bytes = ItemBytes(c.Bytes, item);
    const size_t width = static_cast<size_t>(std::count_if(bytes.begin(), bytes.end(), [](char ch) {
      return (static_cast<uint8_t>(ch) & 0xC0) != 0x80;
    }));
    bytes.append(width < kBytesColumn ? kBytesColumn - width : 0, ' ');
    std::fprintf(out, "%c %3zu  %s %s\n", IsFlagged(item, textAllowed) ? '!' : ' ', item.At, bytes.c_str(),
                 ItemMeaning(item, set, textAllowed).c_str());
  }
}

}  // namespace

void WriteExplanation(std::FILE* out, std::string_view name, const TPrinter& printer, const TCommandSets& sets,
                      const TCommandSet* given) {
  const std::vector<TPrinterCode> codes = PrinterCodes(printer);
  TSetChoice choice = ChooseCommandSet(codes, sets);
  if (given != nullptr) choice = {given, DecodedBytes(codes, *given), choice.Total};
  std::fprintf(out, "Printer %s: command set %s (%s), %s; %zu of %zu bytes decode\n", QuotedName(name).c_str(),
               choice.Set->Name.c_str(), choice.Set->Title.c_str(), given != nullptr ? "given" : "the best fit",
               choice.Decoded, choice.Total);
  for (const TPrinterCode& c : codes) {
    if (!c.Bytes.empty()) WriteCode(out, c, *choice.Set);
  }
}
