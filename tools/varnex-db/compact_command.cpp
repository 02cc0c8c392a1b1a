// varnex-db compact FILE: the database rewritten without dead space, through a new file.
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/new_file.h"
#include "tools/varnex-db/stored_records.h"

int RunCompact(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  // Opened for writing, so that no editor writes while the records are copied.
  const auto db = OpenDatabase(file, true, err);
  if (!db) return kDamaged;
  // Sizes and records are read through the file locked, never by its name again.
  const int64_t before = db->FileSize();
  std::vector<TStoredRecord> records;
  if (const platform::TError error = ReadStoredRecords(*db, records); !error.Ok()) return Fail(err, error);
  std::string bytes;
  if (platform::TError error = BuildDatabase(records, bytes); !error.Ok()) {
    error.File = file;
    return Fail(err, error);
  }
  if (const platform::TError error = WriteNewFile(file, bytes, TNewFileMode::kReplace); !error.Ok()) {
    return Fail(err, error);
  }
  std::fprintf(out, "%s: %lld bytes before, %zu after, %zu printer%s\n", file.c_str(),
               static_cast<long long>(before), bytes.size(), records.size(), records.size() == 1 ? "" : "s");
  return kOk;
}
