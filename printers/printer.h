// TPrinter: everything known about one printer: its fonts, modes, feeders, character
// conversions and general codes, each list sorted by entry name.
//
// Stored form (stream type 20050): Version (16), then the six lists Fonts, Modes, Feeders,
// Chars, Others, Reserved in the TPrnEntryList layout without type ids. A new record is these
// 46 bytes: 52 4E 00 01, then six times 00 00 01 00 01 00 00.
//
// Loading accepts in each list only the entry classes that belong there (printer_lists.h); any
// other entry is a stGetError with its type id, so code working on a loaded record can rely on
// the classes of its entries.
#pragma once

#include <cstdint>

#include "printers/printer_lists.h"
#include "printers/prn_entry_list.h"

inline constexpr uint16_t kPrinterVersion = 256;

class TPrinter : public TObject {
 public:
  TPrinter() = default;
  explicit TPrinter(TStream& s);

  uint16_t ObjType() const override { return idPrinter; }
  void Store(TStream& s) const override;

  // The lists in stored order: 0 Fonts ... 5 Reserved.
  TPrnEntryList& List(size_t i);
  const TPrnEntryList& List(size_t i) const;

  uint16_t Version = kPrinterVersion;
  TPrnEntryList Fonts;
  TPrnEntryList Modes;
  TPrnEntryList Feeders;
  TPrnEntryList Chars;
  TPrnEntryList Others;
  TPrnEntryList Reserved;
};

// Registers the printer record types 20050 to 20056 in that order; false when another class
// holds any of the ids (registering them again changes nothing).
bool RegisterPrinters();
