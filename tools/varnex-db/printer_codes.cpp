// The codes of a printer record and the choice of its command set.
#include "tools/varnex-db/printer_codes.h"

#include <algorithm>
#include <cstdio>

#include "tools/varnex-db/code_decoder.h"

std::vector<TEntryField> EntryFields(const TPrnEntry& entry) {
  const auto code = [](std::string_view label, const std::string& bytes) { return TEntryField{label, true, bytes, {}}; };
  const auto value = [](std::string_view label, std::string text) { return TEntryField{label, false, {}, std::move(text)}; };
  if (const auto* font = dynamic_cast<const TPrnFont*>(&entry)) {
    char cpi[32];
    std::snprintf(cpi, sizeof cpi, "%.2f", font->Cpi.ToDouble());
    return {code("code", font->Code), code("proportional", font->PropCode), value("cpi", cpi)};
  }
  if (const auto* c = dynamic_cast<const TPrnCode*>(&entry)) return {code("code", c->Code)};
  if (const auto* mode = dynamic_cast<const TPrnMode*>(&entry)) return {code("on", mode->OnCode), code("off", mode->OffCode)};
  if (const auto* option = dynamic_cast<const TPrnOption*>(&entry)) {
    return {value("line value", std::to_string(option->Value)), value("reposition", option->Reposition ? "on" : "off"),
            value("tabs relative", option->TabsRelative ? "on" : "off")};
  }
  return {};
}

std::vector<TPrinterCode> PrinterCodes(const TPrinter& printer) {
  std::vector<TPrinterCode> codes;
  for (size_t list = 0; list < kPrinterListCount; ++list) {
    printer.List(list).ForEach([&](const TPrnEntry& e) {
      const std::string_view completes = list == kOthersList ? std::string_view(e.Name) : std::string_view();
      for (const TEntryField& f : EntryFields(e)) {
        if (f.IsCode) codes.push_back({list, &e, f.Label, f.Code, completes});
      }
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

TSetChoice ChooseCommandSet(const std::vector<TPrinterCode>& codes, const TCommandSets& sets,
                            const TCommandSet* tryFirst) {
  size_t total = 0;
  for (const TPrinterCode& c : codes) total += c.Bytes.size();
  const std::vector<const TCommandSet*>& bySize = sets.BySize();
  const auto rank = [&](const TCommandSet* set) { return std::find(bySize.begin(), bySize.end(), set) - bySize.begin(); };
  std::vector<const TCommandSet*> order;
  if (tryFirst != nullptr) order.push_back(tryFirst);
  for (const TCommandSet* set : bySize) {
    if (set != tryFirst) order.push_back(set);
  }
  // A set stops as soon as it can no longer win: once it leaves more bytes undecoded than the
  // best so far, or as many when it is the larger.
  const TCommandSet* best = nullptr;
  size_t bestMissed = 0;
  std::vector<TDecoded> items;
  for (const TCommandSet* set : order) {
    const bool larger = best != nullptr && rank(set) > rank(best);
    size_t missed = 0;
    bool beaten = false;
    for (const TPrinterCode& c : codes) {
      DecodeCode(c.Bytes, *set, c.Completes, items);
      missed += c.Bytes.size() - DecodedBytes(items);
      beaten = best != nullptr && (missed > bestMissed || (missed == bestMissed && larger));
      if (beaten) break;
    }
    if (!beaten) {
      best = set;
      bestMissed = missed;
    }
  }
  return {best, total - bestMissed, total};
}
