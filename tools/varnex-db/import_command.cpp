// varnex-db import TEXT FILE: a database built from an export text, written through a new file.
//
// The text is read a printer at a time and each record goes to the new file as soon as it is
// read, so that neither the text nor the records stand in memory whole; a mistake anywhere leaves
// the new file unplaced, and FILE as it was.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/export_format.h"
#include "tools/varnex-db/new_file.h"
#include "tools/varnex-db/stored_records.h"
#include "tools/varnex-db/table_splitter.h"

namespace {

// Writes the printers that text describes as a database onto the new file fd; a mistake in the
// text is left in textError.
platform::TError WriteRecords(int fd, TTableSplitter& text, TTextError& textError, int& printers, size_t& size) {
  platform::TError error;
  const std::unique_ptr<TDatabaseWriter> database = TDatabaseWriter::OnNewFile(fd, error);
  if (!database) return error;
  TExportTextReader reader(text);
  TStoredRecord record;
  while (reader.Next(record, textError)) {
    if (error = database->Put(record); !error.Ok()) return error;
  }
  if (!textError.What.empty()) return {platform::TErrorCode::kDamaged, "", textError.What};
  if (error = database->Finish(); !error.Ok()) return error;
  printers = database->Count();
  size = static_cast<size_t>(database->Stream().GetSize());
  return {};
}

}  // namespace

int RunImport(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& textFile = operands[0];
  const std::string& file = operands[1];
  const std::string textName = textFile == "-" ? "<stdin>" : textFile;
  const int textFd = textFile == "-" ? 0 : ::open(textFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (textFd < 0) return Fail(err, textName + ": " + std::strerror(errno));
  struct TClose {
    int Fd;
    ~TClose() {
      if (Fd != 0) ::close(Fd);
    }
  } closeText{textFd};
  // An existing file is replaced only when it is a database, held against every other writer
  // from the moment the new file is complete until it has taken its place; a mistake in the text
  // is told before anything of the file.
  const bool replacing = PathExists(file);
  std::unique_ptr<TPrinterDatabase> replaced;
  platform::TError refusal;
  TTableSplitter text(textFd);
  TTextError textError;
  int printers = 0;
  size_t size = 0;
  platform::TError error = WriteNewFile(file, replacing ? TNewFileMode::kReplace : TNewFileMode::kCreate, [&](int fd) {
    platform::TError written = WriteRecords(fd, text, textError, printers, size);
    if (written.Ok() && replacing) {
      replaced = OpenDatabase(file, true, err, &refusal);
      if (!replaced) return refusal;
    }
    return written;
  });
  if (!textError.What.empty()) {
    if (textError.Line == 0) return Fail(err, textName + ": " + textError.What);
    std::fprintf(err, "%s:%d:%d: %s\n", textName.c_str(), textError.Line, textError.Column, textError.What.c_str());
    return kDamaged;
  }
  // A file held by an editor is a database: the in-use message says all.
  if (!refusal.Ok() && refusal.Code == platform::TErrorCode::kInUse) return kDamaged;
  if (!refusal.Ok()) return Fail(err, file + ": import replaces only a printer database; it is left as it is");
  if (!error.Ok()) {
    if (error.File.empty()) error.File = file;
    return Fail(err, error);
  }
  std::fprintf(out, "%s: %d printer%s, %zu bytes\n", file.c_str(), printers, printers == 1 ? "" : "s", size);
  return kOk;
}
