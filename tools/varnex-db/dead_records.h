// The printer records that lie in a database's dead space: what edits and deletions leave
// behind until compact. Dead space is every byte between the header and the index that no index
// record covers, and the bytes after the back link. A dead record is a sound printer record
// there (printer_scan.h), found by its type id and walked within the dead bytes around it, so
// damage can only hide a record, never make a read go astray. Its old name is the key of an
// index record that an older index left in dead space with the record's position and size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

class TPrinterDatabase;

struct TDeadRecord {
  uint32_t Pos = 0;
  std::string Bytes;                   // the stored record, its type id first
  std::optional<std::string> OldName;  // CP437
};

// In file order.
platform::TError FindDeadRecords(const TPrinterDatabase& db, std::vector<TDeadRecord>& records);
