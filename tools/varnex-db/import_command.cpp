// varnex-db import TEXT FILE: a database built from an export text, written through a new file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/export_format.h"
#include "tools/varnex-db/new_file.h"

namespace {

// The whole of a file ("-": standard input); false with errno set when it cannot be read.
bool ReadAll(const std::string& path, std::string& text) {
  const int fd = path == "-" ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[65536];
  ssize_t n = 0;
  while ((n = ::read(fd, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  const int code = errno;
  if (fd != 0) ::close(fd);
  errno = code;
  return n == 0;
}

}  // namespace

int RunImport(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& textFile = operands[0];
  const std::string& file = operands[1];
  const std::string textName = textFile == "-" ? "<stdin>" : textFile;
  std::string text;
  if (!ReadAll(textFile, text)) return Fail(err, textName + ": " + std::strerror(errno));
  std::vector<TStoredRecord> records;
  TTextError textError;
  if (!ReadExportText(text, records, textError)) {
    std::fprintf(err, "%s:%d:%d: %s\n", textName.c_str(), textError.Line, textError.Column, textError.What.c_str());
    return kDamaged;
  }
  // An existing file is replaced only when it is a database, held against every other writer
  // until its replacement is in place.
  // A file held by an editor is a database: the in-use message says all.
  std::unique_ptr<TPrinterDatabase> replaced;
  if (PathExists(file)) {
    platform::TError failure;
    replaced = OpenDatabase(file, true, err, &failure);
    if (!replaced && failure.Code == platform::TErrorCode::kInUse) return kDamaged;
    if (!replaced) return Fail(err, file + ": import replaces only a printer database; it is left as it is");
  }
  std::string bytes;
  if (platform::TError error = BuildDatabase(records, bytes); !error.Ok()) {
    error.File = file;
    return Fail(err, error);
  }
  const platform::TError error =
      WriteNewFile(file, bytes, replaced ? TNewFileMode::kReplace : TNewFileMode::kCreate);
  if (!error.Ok()) return Fail(err, error);
  std::fprintf(out, "%s: %zu printer%s, %zu bytes\n", file.c_str(), records.size(), records.size() == 1 ? "" : "s",
               bytes.size());
  return kOk;
}
