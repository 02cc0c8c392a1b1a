// Fuzzes the reading of a printer database: the container and record check and the resource
// file on any bytes. When the check accepts the bytes, the resource file must find the same keys
// and every record must load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/objects/memory_stream.h"
#include "framework/objects/resource_file.h"
#include "printers/printer.h"
#include "printers/printer_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = RegisterPrinters();
  (void)registered;
  auto bytes = std::make_unique<TMemoryStream>();
  bytes->Write(data, size);
  const TContainer check = CheckPrinterDatabase(*bytes);
  ReadContainer(*bytes, true);

  bytes->Seek(0);
  TResourceFile file(std::move(bytes));
  if (!check.Ok()) return 0;
  if (!file.Stream()->Ok() || !file.HeaderFound() || file.Count() != check.Index.Count()) std::abort();
  for (int i = 0; i < file.Count(); ++i) {
    if (file.KeyAt(i) != check.Index.At(i).Key) std::abort();
    const std::unique_ptr<TObject> record = file.Get(file.KeyAt(i));
    if (dynamic_cast<TPrinter*>(record.get()) == nullptr) std::abort();
  }
  return 0;
}
