// Bounded checks of printer records and of a whole printer database in their stored bytes,
// without building objects: every problem is named with its file offset.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printers/container_scan.h"

class TStream;

// Checks one stored printer record (type id first) that lies at file offset `base` under `key`.
// Returns false and adds problems when the bytes are not exactly one printer record whose
// lists hold entries of their own classes, sorted by name without duplicates.
bool ScanPrinterRecord(std::span<const uint8_t> bytes, uint32_t base, std::string_view key,
                       std::vector<TScanProblem>& problems);

// The container checks of ScanContainer (header at offset 0) and then every record the index
// names; with stopAtFirst the walk ends at the first problem.
TContainerScan CheckPrinterDatabase(TStream& s, bool stopAtFirst);
