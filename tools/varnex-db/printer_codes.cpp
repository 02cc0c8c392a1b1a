// The codes of a printer record and the choice of its command set.
#include "tools/varnex-db/printer_codes.h"

#include <algorithm>
#include <cstdio>

#include "tools/varnex-db/code_decoder.h"

std::vector<TEntryField> EntryCodes(const TPrnEntry& entry) {
  const auto code = [](std::string_view label, const std::string& bytes) { return TEntryField{label, true, bytes, {}}; };
  if (const auto* font = dynamic_cast<const TPrnFont*>(&entry)) {
    return {code("code", font->Code), code("proportional", font->PropCode)};
  }
  if (const auto* c = dynamic_cast<const TPrnCode*>(&entry)) return {code("code", c->Code)};
  if (const auto* mode = dynamic_cast<const TPrnMode*>(&entry)) return {code("on", mode->OnCode), code("off", mode->OffCode)};
  return {};
}

std::vector<TEntryField> EntryFields(const TPrnEntry& entry) {
  std::vector<TEntryField> fields = EntryCodes(entry);
  const auto value = [&](std::string_view label, std::string text) {
    fields.push_back({label, false, {}, std::move(text)});
  };
  if (const auto* font = dynamic_cast<const TPrnFont*>(&entry)) {
    char cpi[32];
    std::snprintf(cpi, sizeof cpi, "%.2f", font->Cpi.ToDouble());
    value("cpi", cpi);
  } else if (const auto* option = dynamic_cast<const TPrnOption*>(&entry)) {
    value("line value", std::to_string(option->Value));
    value("reposition", option->Reposition ? "on" : "off");
    value("tabs relative", option->TabsRelative ? "on" : "off");
  }
  return fields;
}

std::vector<TPrinterCode> PrinterCodes(const TPrinter& printer) {
  std::vector<TPrinterCode> codes;
  for (size_t list = 0; list < kPrinterListCount; ++list) {
    printer.List(list).ForEach([&](const TPrnEntry& e) {
      const std::string_view completes = list == kOthersList ? std::string_view(e.Name) : std::string_view();
      for (const TEntryField& f : EntryCodes(e)) codes.push_back({list, &e, f.Label, f.Code, completes});
    });
  }
  return codes;
}

size_t DecodedBytes(const std::vector<TPrinterCode>& codes, const TCommandSet& set) {
  size_t decoded = 0;
  std::vector<TDecoded> items;
  for (const TPrinterCode& c : codes) {
    DecodeCode(c.Bytes, set, c.Completes, items);
    decoded += DecodedBytes(items);
  }
  return decoded;
}

TSetChoice ChooseCommandSet(const std::vector<TPrinterCode>& codes, const TCommandSets& sets) {
  size_t total = 0;
  for (const TPrinterCode& c : codes) total += c.Bytes.size();
  // Best first: the set that has missed the fewest bytes so far (of those, the first by size)
  // decodes its next code. What a set has missed so far is the least it misses in all, so the
  // first set to get through every code that way is the choice; the others mostly stop after a
  // code or two.
  struct TRun {
    const TCommandSet* Set;
    size_t Missed = 0;
    size_t Next = 0;  // the next code to decode
  };
  std::vector<TRun> runs;
  for (const TCommandSet* set : sets.BySize()) runs.push_back({set});
  std::vector<TDecoded> items;
  while (true) {
    TRun& ahead =
        *std::min_element(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) { return a.Missed < b.Missed; });
    if (ahead.Next == codes.size()) return {ahead.Set, total - ahead.Missed, total};
    const TPrinterCode& c = codes[ahead.Next++];
    DecodeCode(c.Bytes, *ahead.Set, c.Completes, items);
    ahead.Missed += c.Bytes.size() - DecodedBytes(items);
  }
}
