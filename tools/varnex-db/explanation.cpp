// WriteExplanation: the explanation of one printer's codes.
#include "tools/varnex-db/explanation.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "tools/varnex-db/code_decoder.h"
#include "tools/varnex-db/printer_codes.h"
#include "tools/varnex-db/report_text.h"

namespace {

// The bytes column is as wide as the longest common command text.
constexpr size_t kBytesColumn = 18;

// Padded by characters: a CP437 glyph takes several bytes of UTF-8.
size_t Characters(std::string_view utf8) {
  return static_cast<size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char ch) { return (static_cast<uint8_t>(ch) & 0xC0) != 0x80; }));
}

// A number right-aligned in width characters.
void AppendNumber(std::string& text, size_t n, size_t width) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const auto length = static_cast<size_t>(end - digits);
  text.append(length < width ? width - length : 0, ' ');
  text.append(digits, end);
}

// items keeps its room from one code to the next.
void AppendCode(std::string& text, const TPrinterCode& c, const TCommandSet& set, std::vector<TDecoded>& items) {
  text += kPrinterListNames[c.List];
  text += ' ';
  text += QuotedName(c.Entry->Name);
  text += ' ';
  text += c.Field;
  text += ' ';
  text += QuotedCode(c.Bytes);
  text += '\n';
  const bool textAllowed = c.List == kCharsList;
  DecodeCode(c.Bytes, set, c.Completes, items);
  for (const TDecoded& item : items) {
    text += IsFlagged(item, textAllowed) ? "! " : "  ";
    AppendNumber(text, item.At, 3);
    text += "  ";
    const std::string bytes = ItemBytes(c.Bytes, item);
    text += bytes;
    const size_t width = Characters(bytes);
    text.append(width < kBytesColumn ? kBytesColumn - width : 0, ' ');
    text += ' ';
    AppendItemMeaning(text, item, set, textAllowed);
    text += '\n';
  }
}

}  // namespace

// Built whole and written at once: a printer takes some hundred lines.
void WriteExplanation(std::FILE* out, std::string_view name, const TPrinter& printer, const TCommandSets& sets,
                      const TCommandSet* given) {
  const std::vector<TPrinterCode> codes = PrinterCodes(printer);
  TSetChoice choice = ChooseCommandSet(codes, sets);
  if (given != nullptr) choice = {given, DecodedBytes(codes, *given), choice.Total};
  std::string text = "Printer ";
  text += QuotedName(name);
  text += ": command set ";
  text += choice.Set->Name;
  text += " (";
  text += choice.Set->Title;
  text += given != nullptr ? "), given; " : "), the best fit; ";
  AppendNumber(text, choice.Decoded, 0);
  text += " of ";
  AppendNumber(text, choice.Total, 0);
  text += " bytes decode\n";
  std::vector<TDecoded> items;
  for (const TPrinterCode& c : codes) {
    if (!c.Bytes.empty()) AppendCode(text, c, *choice.Set, items);
  }
  std::fwrite(text.data(), 1, text.size(), out);
}
