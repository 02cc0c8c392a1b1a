// varnex-db export FILE [OUT]: every printer of a database as text (export_format.h). A printer
// whose record cannot be read is named on standard error and left out; the exit status is then 1.
#include <cstring>

#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/export_format.h"
#include "tools/varnex-db/new_file.h"

int RunExport(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  if (operands.size() == 2 && HoldsDatabase(operands[1])) {
    return Fail(err, operands[1] + ": holds a printer database; export writes text and leaves it as it is");
  }
  const auto db = OpenDatabase(file, false, err);
  if (!db) return kDamaged;
  std::vector<TStoredRecord> records;
  if (const platform::TError error = ReadStoredRecords(*db, records); !error.Ok()) return Fail(err, error);
  // The printers that can be read are exported; the text then lacks the others. The text goes
  // out as it is made: OUT takes its place only once it is whole.
  const int status = KeepReadable(*db, records, err) ? kOk : kDamaged;
  std::string what;
  if (operands.size() == 2) {
    const platform::TError error = WriteNewFile(operands[1], TNewFileMode::kReplace, [&](int fd) {
      platform::TError written;
      WriteExportText(
          records, file,
          [&](std::string_view piece) { return (written = WritePiece(fd, operands[1], piece)).Ok(); }, what);
      if (!what.empty()) return platform::TError(platform::TErrorCode::kDamaged, file, what);
      return written;
    });
    if (!what.empty()) return Fail(err, file + ": " + what);
    return error.Ok() ? status : Fail(err, error);
  }
  const bool written = WriteExportText(
      records, file,
      [out](std::string_view piece) { return std::fwrite(piece.data(), 1, piece.size(), out) == piece.size(); }, what);
  if (!what.empty()) return Fail(err, file + ": " + what);
  if (!written || std::fflush(out) != 0) return Fail(err, std::string("standard output: ") + std::strerror(errno));
  return status;
}
