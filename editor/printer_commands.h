// The command numbers of the printer editor: File > Open, the buttons of the Select Printer
// dialog and of the entry editors, and the broadcasts of an entry list box and of the character
// chart. Only commands below 256 can be disabled.
#pragma once

#include <cstdint>

enum : uint16_t {
  cmOpenDatabase = 103,
  cmPrnFonts = 200,
  cmPrnModes = 201,
  cmPrnFeeders = 202,
  cmPrnChars = 203,
  cmPrnOthers = 204,
  cmPrnDelete = 205,
  cmPrnNew = 206,
  cmPrnCopy = 207,
  // Broadcast by the character chart to its owner with the current character in infoLong.
  cmCharFocused = 910,
  // Broadcast by an entry list box to its owner after its focus has moved.
  cmEntryFocused = 40235,
};
