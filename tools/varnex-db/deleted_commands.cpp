// varnex-db deleted FILE and undelete FILE NAME [--as NEW]: the printers in dead space
// (dead_records.h), and one of them written back through the database's Put.
#include <charconv>

#include "platform/cp437.h"
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/dead_records.h"
#include "tools/varnex-db/report_text.h"
#include "tools/varnex-db/stored_records.h"

namespace {

// The record that NAME means: "@POSITION", else the newest one of that old name; nullptr when none.
const TDeadRecord* Chosen(const std::vector<TDeadRecord>& records, const std::string& name) {
  if (name.size() > 1 && name[0] == '@') {
    uint32_t pos = 0;
    const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), pos);
    if (ec == std::errc() && end == name.data() + name.size()) {
      for (const TDeadRecord& r : records) {
        if (r.Pos == pos) return &r;
      }
    }
  }
  const TDeadRecord* newest = nullptr;
  for (const TDeadRecord& r : records) {
    if (r.OldName == name) newest = &r;
  }
  return newest;
}

}  // namespace

int RunDeleted(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  const auto db = OpenDatabase(file, false, err);
  if (!db) return kDamaged;
  std::vector<TDeadRecord> records;
  if (const platform::TError error = FindDeadRecords(*db, records); !error.Ok()) return Fail(err, error);
  if (!records.empty()) std::fprintf(out, "%10s %10s  %s\n", "position", "size", "name");
  for (const TDeadRecord& r : records) {
    // Built piece by piece: GCC 12 warns falsely (-Wrestrict) about "@" + s when optimising.
    std::string name(1, '@');
    name += std::to_string(r.Pos);
    name += " (no name left)";
    if (r.OldName) {
      name = QuotedName(*r.OldName);
      if (db->Contains(*r.OldName)) name += " (an older copy of a printer in the index)";
    }
    std::fprintf(out, "%10u %10zu  %s\n", r.Pos, r.Bytes.size(), name.c_str());
  }
  std::fprintf(out, "%s: %zu deleted printer record%s\n", file.c_str(), records.size(), records.size() == 1 ? "" : "s");
  return kOk;
}

int RunUndelete(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  const std::string name = platform::Utf8ToCp437(operands[1]);
  // Held for writing from the search to the Put, so that nothing moves in between.
  const auto db = OpenDatabase(file, true, err);
  if (!db) return kDamaged;
  std::vector<TDeadRecord> records;
  if (const platform::TError error = FindDeadRecords(*db, records); !error.Ok()) return Fail(err, error);
  const TDeadRecord* record = Chosen(records, name);
  if (record == nullptr) {
    return Fail(err, file + ": no deleted printer " + QuotedName(name) + "; varnex-db deleted lists them");
  }
  const std::string target = operands[2].empty() ? record->OldName.value_or("") : platform::Utf8ToCp437(operands[2]);
  if (target.empty()) {
    return Fail(err, file + ": the record at " + std::to_string(record->Pos) +
                         " has no name left; give it one with --as NEW");
  }
  if (db->Contains(target)) {
    return Fail(err, file + ": printer " + QuotedName(target) + " exists; give another name with --as NEW");
  }
  const auto printer = LoadRecord(record->Bytes);
  if (!printer) return Fail(err, file + ": the record at " + std::to_string(record->Pos) + " does not load");
  if (const platform::TError error = db->Put(*printer, target); !error.Ok()) return Fail(err, error);
  std::fprintf(out, "%s: printer %s written back from the record at %u (%zu bytes)\n", file.c_str(),
               QuotedName(target).c_str(), record->Pos, record->Bytes.size());
  return kOk;
}
