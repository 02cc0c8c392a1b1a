// The fields of the entries of a printer record, its codes one by one (fonts' codes and
// proportional codes, modes' on and off codes, feeders, character conversions, general codes),
// and the command set under which the most of their bytes decode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "printers/printer.h"
#include "tools/varnex-db/command_set.h"

inline constexpr size_t kFontsList = 0;
inline constexpr size_t kModesList = 1;
inline constexpr size_t kCharsList = 3;
inline constexpr size_t kOthersList = 4;

// One field of an entry: a code ("code", "proportional", "on", "off") or a value ("cpi", "line
// value", "reposition", "tabs relative"), the value as text.
struct TEntryField {
  std::string_view Label;
  bool IsCode = false;
  std::string_view Code;  // view into the entry
  std::string Value;
};

// The codes of entry, in stored order.
std::vector<TEntryField> EntryCodes(const TPrnEntry& entry);
// Its codes, then its values.
std::vector<TEntryField> EntryFields(const TPrnEntry& entry);

struct TPrinterCode {
  size_t List = 0;  // in kPrinterListNames
  const TPrnEntry* Entry = nullptr;
  std::string_view Field;  // "code", "proportional", "on", "off"
  std::string_view Bytes;
  // The entry name when this is a general code (which the printing program may complete).
  std::string_view Completes;
};

// In list order, then entry order; empty codes included. Views into printer.
std::vector<TPrinterCode> PrinterCodes(const TPrinter& printer);

struct TSetChoice {
  const TCommandSet* Set = nullptr;
  size_t Decoded = 0;  // bytes that commands explain
  size_t Total = 0;    // bytes of every code
};

// The bytes of codes that commands of set explain.
size_t DecodedBytes(const std::vector<TPrinterCode>& codes, const TCommandSet& set);

// The set under which the most bytes of codes decode; of sets that tie, the one with the
// fewest commands (an extension explains nothing more than the set it extends), then the first
// by name. sets holds at least one set.
TSetChoice ChooseCommandSet(const std::vector<TPrinterCode>& codes, const TCommandSets& sets);
