// Fuzz target for the importer: any text is read or refused with a position, never a crash, a
// hang or an exception; a text that is read exports again to a text that reads back as the
// same records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/varnex-db/export_format.h"

namespace {

bool Same(const std::vector<TStoredRecord>& a, const std::vector<TStoredRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Key != b[i].Key || a[i].Bytes != b[i].Bytes) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = RegisterPrinters();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<TStoredRecord> records;
  TTextError error;
  if (!ReadExportText(text, records, error)) {
    if (error.Line < 1 || error.Column < 1 || error.What.empty()) std::abort();
    return 0;
  }
  std::string again;
  std::string what;
  const auto gather = [&again](std::string_view piece) {
    again += piece;
    return true;
  };
  if (!WriteExportText(records, "fuzz", gather, what)) std::abort();
  std::vector<TStoredRecord> back;
  if (!ReadExportText(again, back, error) || !Same(records, back)) std::abort();
  return 0;
}
