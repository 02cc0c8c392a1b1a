// Fuzzes the loading of a stored printer record: any bytes give a record or a stream error, a
// record the byte check accepts always loads, and a loaded record stores back to bytes that
// load and store the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/objects/memory_stream.h"
#include "printers/printer.h"
#include "printers/printer_scan.h"

namespace {

std::string Stored(const TPrinter& p) {
  TMemoryStream s;
  s.Put(&p);
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = RegisterPrinters();
  (void)registered;
  TMemoryStream s;
  s.Write(data, size);
  s.Seek(0);
  const std::unique_ptr<TPrinter> printer = GetAs<TPrinter>(s);
  const size_t used = static_cast<size_t>(s.GetPos());

  std::vector<platform::TError> problems;
  std::vector<platform::TError> warnings;
  const bool accepted = ScanPrinterRecord({data, size}, 0, "fuzz", problems, warnings);
  if (accepted && (!printer || used != size)) std::abort();
  if (!printer) return 0;

  const std::string once = Stored(*printer);
  TMemoryStream again;
  again.Write(once.data(), once.size());
  again.Seek(0);
  const std::unique_ptr<TPrinter> reloaded = GetAs<TPrinter>(again);
  if (!reloaded || Stored(*reloaded) != once) std::abort();
  return 0;
}
