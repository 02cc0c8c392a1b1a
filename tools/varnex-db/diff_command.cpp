// varnex-db diff A B [NAME]: the printers only in A, only in B, and changed, each changed one
// with its changes (printer_diff.h). Exit status as diff(1): 0 the same, 1 different, 2 trouble.
#include <algorithm>

#include "platform/cp437.h"
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/printer_diff.h"
#include "tools/varnex-db/report_text.h"
#include "tools/varnex-db/stored_records.h"

namespace {

constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// The stored records of file, only the one called name when it is not empty; false after the
// message.
bool Records(const std::string& file, const std::string& name, std::vector<TStoredRecord>& records, std::FILE* err) {
  const auto db = OpenDatabase(file, false, err);
  if (!db) return false;
  if (const platform::TError error = ReadStoredRecords(*db, records); !error.Ok()) {
    Fail(err, error);
    return false;
  }
  if (!name.empty()) {
    std::erase_if(records, [&](const TStoredRecord& r) { return r.Key != name; });
  }
  return true;
}

}  // namespace

int RunDiff(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string name = operands.size() == 3 ? platform::Utf8ToCp437(operands[2]) : std::string();
  std::vector<TStoredRecord> a;
  std::vector<TStoredRecord> b;
  if (!Records(operands[0], name, a, err) || !Records(operands[1], name, b, err)) return kTrouble;
  if (!name.empty() && a.empty() && b.empty()) {
    Fail(err, "printer " + QuotedName(name) + " is neither in " + operands[0] + " nor in " + operands[1]);
    return kTrouble;
  }
  // Both in key order: walk them side by side.
  bool differ = false;
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].Key < b[j].Key)) {
      std::fprintf(out, "only in A: %s\n", QuotedName(a[i++].Key).c_str());
      differ = true;
    } else if (i == a.size() || b[j].Key < a[i].Key) {
      std::fprintf(out, "only in B: %s\n", QuotedName(b[j++].Key).c_str());
      differ = true;
    } else {
      const TStoredRecord& ra = a[i++];
      const TStoredRecord& rb = b[j++];
      if (ra.Bytes == rb.Bytes) continue;
      differ = true;
      std::fprintf(out, "changed: %s\n", QuotedName(ra.Key).c_str());
      const auto pa = LoadRecord(ra.Bytes);
      const auto pb = LoadRecord(rb.Bytes);
      std::vector<std::string> changes;
      if (pa && pb) changes = PrinterChanges(*pa, *pb);
      if (changes.empty()) changes.push_back("the same entries, stored differently");
      for (const std::string& c : changes) std::fprintf(out, "  %s\n", c.c_str());
    }
  }
  return differ ? kDifferent : kSame;
}
