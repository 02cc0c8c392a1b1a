// TestPage: the test page of a printer record.
#include "tools/varnex-db/test_page.h"

#include <cstdio>

namespace {

// Builds the page as one byte string, with stored codes copied unchanged around readable text.
// Fonts, modes and characters follow in the order their collections hold them. A general code the
// printer lacks simply adds nothing.
constexpr std::string_view kLineEnd = "\r\n";
// Taken by position: reordering kGeneralCodeKeys would change which codes open and close the page.
constexpr std::string_view kResetKey = kGeneralCodeKeys.front();
constexpr std::string_view kFormFeedKey = kGeneralCodeKeys.back();

// The result views the printer's own entry, so it must not outlive it. A missing key or an entry
// of another type gives an empty view.
std::string_view GeneralCode(const TPrinter& printer, std::string_view key) {
  int index = 0;
  if (!printer.Others.Search(key, index)) return {};
  const auto* code = dynamic_cast<const TPrnCode*>(printer.Others.At(index));
  return code != nullptr ? std::string_view(code->Code) : std::string_view();
}

}  // namespace

std::string TestPage(const TPrinter& printer, std::string_view name) {
  std::string page(GeneralCode(printer, kResetKey));
  page += "Varnex test page: ";
  page += name;
  page += kLineEnd;
  page += kLineEnd;
  printer.Fonts.ForEach([&](const TPrnEntry& e) {
    const auto& font = static_cast<const TPrnFont&>(e);
    // snprintf cuts a longer text at 31 characters instead of running past the array.
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "  %.2f cpi", font.Cpi.ToDouble());
    page += font.Code + font.Name + pitch;
    page += kLineEnd;
  });
  page += kLineEnd;
  printer.Modes.ForEach([&](const TPrnEntry& e) {
    const auto& mode = static_cast<const TPrnMode&>(e);
    page += mode.OnCode + mode.Name + mode.OffCode;
    page += kLineEnd;
  });
  if (printer.Chars.Count() > 0) {
    page += kLineEnd;
    page += "Characters: ";
    printer.Chars.ForEach([&](const TPrnEntry& e) { page += static_cast<const TPrnCode&>(e).Code + " "; });
    page += kLineEnd;
  }
  page += GeneralCode(printer, kFormFeedKey);
  return page;
}
