// Bounded checks of printer records and of a whole printer database in their stored bytes,
// without building objects. Each finding is a TError whose Message names the file offset:
// problems (kDamaged) make a record unreadable, warnings name bytes the layout fixes (a
// duplicates byte that is not 0, a switch byte that is neither 0 nor 1) that loading passes over.
// A record these checks pass loads as a TPrinter (the printer types registered).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "framework/objects/resource_container.h"
#include "platform/error.h"

class TStream;

// Checks one stored printer record (type id first) that lies at file offset `base` under `key`.
// Returns false and adds problems when the bytes are not exactly one printer record whose
// lists hold entries of their own classes, sorted by name without duplicates.
bool ScanPrinterRecord(std::span<const uint8_t> bytes, uint32_t base, std::string_view key,
                       std::vector<platform::TError>& problems, std::vector<platform::TError>& warnings);

// Reads the record that item names in the container starting at `start` of s and checks it as
// ScanPrinterRecord does. False after adding the problem: kDamaged for a record that is not
// sound or claims more bytes than any printer record has, kIo for a read that fails (the
// stream is then reset).
bool ReadPrinterRecord(TStream& s, uint32_t start, const TResourceItem& item, std::vector<uint8_t>& bytes,
                       std::vector<platform::TError>& problems, std::vector<platform::TError>& warnings);

// The length of the sound printer record that begins bytes (other bytes may follow it), as
// ScanPrinterRecord would check it; 0 when none begins there.
size_t PrinterRecordLength(std::span<const uint8_t> bytes);

// ReadContainer (header at offset 0) and then CheckPrinterRecords.
TContainer CheckPrinterDatabase(TStream& s);
// Every record that the index of c (read from s) names, through ScanPrinterRecord, in bounded
// reads; findings go to c.
void CheckPrinterRecords(TStream& s, TContainer& c);
