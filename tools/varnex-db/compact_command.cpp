// varnex-db compact FILE: the database rewritten without dead space, through a new file.
//
// Each record goes from the old file to the new one as it is read, so that neither stands in
// memory whole; records that do not load as printers are copied as they are.
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/new_file.h"
#include "tools/varnex-db/stored_records.h"

int RunCompact(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  // Opened for writing, so that no editor writes while the records are copied; held until the
  // new file has taken its place.
  const auto db = OpenDatabase(file, true, err);
  if (!db) return kDamaged;
  // Sizes and records are read through the file locked, never by its name again.
  const int64_t before = db->FileSize();
  int printers = 0;
  int64_t after = 0;
  platform::TError error = WriteNewFile(file, TNewFileMode::kReplace, [&](int fd) {
    platform::TError written;
    const std::unique_ptr<TDatabaseWriter> writer = TDatabaseWriter::OnNewFile(fd, written);
    if (!writer) return written;
    written = ReadStoredRecords(*db, [&](const TStoredRecord& record) { return writer->Put(record); });
    if (written.Ok()) written = writer->Finish();
    printers = writer->Count();
    after = writer->Stream().GetSize();
    return written;
  });
  if (!error.Ok()) {
    if (error.File.empty()) error.File = file;
    return Fail(err, error);
  }
  std::fprintf(out, "%s: %lld bytes before, %lld after, %d printer%s\n", file.c_str(), static_cast<long long>(before),
               static_cast<long long>(after), printers, printers == 1 ? "" : "s");
  return kOk;
}
