// varnex-db new FILE: an empty printer database, the 27 bytes, never over an existing file.
#include "framework/objects/memory_stream.h"
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/new_file.h"

int RunNew(TOperands operands, std::FILE*, std::FILE* err) {
  TMemoryStream s;
  TPrinterDatabase::WriteEmpty(s);
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  const platform::TError error = WriteNewFile(operands[0], bytes, TNewFileMode::kCreate);
  return error.Ok() ? kOk : Fail(err, error);
}
