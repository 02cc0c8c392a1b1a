// PrinterChanges: two printer records compared entry by entry.
#include "tools/varnex-db/printer_diff.h"

#include <map>

#include "tools/varnex-db/printer_codes.h"
#include "tools/varnex-db/report_text.h"

namespace {

std::string FieldText(const TEntryField& f) { return f.IsCode ? QuotedCode(f.Code) : f.Value; }

// Only a's IsCode is looked at, so both fields must be of the same kind. Values compare as the
// text EntryFields made: cpi has two decimals there, so 10.001 and 10.004 both read "10.00" and
// count as equal.
bool SameField(const TEntryField& a, const TEntryField& b) {
  return a.IsCode ? a.Code == b.Code : a.Value == b.Value;
}

// "(on "ESC E", off "ESC F")"
std::string AllFields(const TPrnEntry& e) {
  std::string text;
  for (const TEntryField& f : EntryFields(e)) text += (text.empty() ? "(" : ", ") + std::string(f.Label) + " " + FieldText(f);
  return text.empty() ? text : text + ")";
}

// The map points into list, which must outlive it. Of entries that share a name, emplace keeps the
// first one visited.
std::map<std::string, const TPrnEntry*> ByName(const TPrnEntryList& list) {
  std::map<std::string, const TPrnEntry*> entries;
  list.ForEach([&](const TPrnEntry& e) { entries.emplace(e.Name, &e); });
  return entries;
}

}  // namespace

// The version line comes first, then the lists in index order, with names in byte order inside
// each; the result is empty when no difference is found.
std::vector<std::string> PrinterChanges(const TPrinter& a, const TPrinter& b) {
  std::vector<std::string> changes;
  if (a.Version != b.Version) {
    changes.push_back("version: " + std::to_string(a.Version) + " -> " + std::to_string(b.Version));
  }
  for (size_t list = 0; list < kPrinterListCount; ++list) {
    const std::map<std::string, const TPrnEntry*> inA = ByName(a.List(list));
    const std::map<std::string, const TPrnEntry*> inB = ByName(b.List(list));
    // operator[] starts a new pair with two null pointers, so a name found on one side only keeps
    // null for the other.
    std::map<std::string, std::pair<const TPrnEntry*, const TPrnEntry*>> both;
    for (const auto& [name, e] : inA) both[name].first = e;
    for (const auto& [name, e] : inB) both[name].second = e;
    for (const auto& [name, pair] : both) {
      const std::string where = std::string(kPrinterListNames[list]) + " " + QuotedName(name);
      const auto [ea, eb] = pair;
      // The null tests must come before the ObjType() calls. Entries of one name but different
      // types share no field layout, so they give two lines, one for A and one for B.
      if (eb == nullptr || ea == nullptr || ea->ObjType() != eb->ObjType()) {
        if (ea != nullptr) changes.push_back(where + ": only in A " + AllFields(*ea));
        if (eb != nullptr) changes.push_back(where + ": only in B " + AllFields(*eb));
        continue;
      }
      const std::vector<TEntryField> fa = EntryFields(*ea);
      const std::vector<TEntryField> fb = EntryFields(*eb);
      // Indexing fb by fa's size relies on entries of equal ObjType() yielding the same fields in
      // the same order.
      for (size_t i = 0; i < fa.size(); ++i) {
        if (!SameField(fa[i], fb[i])) {
          changes.push_back(where + " " + std::string(fa[i].Label) + ": " + FieldText(fa[i]) + " -> " + FieldText(fb[i]));
        }
      }
    }
  }
  return changes;
}
