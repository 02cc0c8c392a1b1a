// The six entry lists of a printer record, in stored order, and the entry classes each holds.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "printers/entry_classes.h"

inline constexpr size_t kPrinterListCount = 6;
inline constexpr std::array<const char*, kPrinterListCount> kPrinterListNames = {
    "Fonts", "Modes", "Feeders", "Chars", "Others", "Reserved"};

// The keys of the general codes in the Others list, in the order the general codes dialog
// shows them, and the key of the option entry beside them.
inline constexpr std::array<std::string_view, 6> kGeneralCodeKeys = {
    "Reset", "FormLen", "LeftMar", "Tabs", "LineDist", "FormFeed"};
inline constexpr std::string_view kOptionsKey = "Options";

// True when an entry of stream type `type` belongs in list number `list`: fonts in Fonts, modes
// in Modes, plain codes in Feeders and Chars, codes and the option entry in Others. Reserved is
// never filled by this program and takes any entry.
inline bool ListHoldsType(size_t list, uint16_t type) {
  switch (list) {
    case 0: return type == idPrnFont;
    case 1: return type == idPrnMode;
    case 2:
    case 3: return type == idPrnCode;
    case 4: return type == idPrnCode || type == idPrnOption;
    default: return FindEntryLayout(type) != nullptr;
  }
}
