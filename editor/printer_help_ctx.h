// The help contexts of the printer editor: the Select Printer dialog, the name dialogs and the
// controls of the entry editors. Each keys the hint the status line shows for its control.
#pragma once

#include <cstdint>

enum : uint16_t {
  hcNewPrinterName = 10400,
  hcPrinterHelp = 10401,
  hcPrinterList = 10405,
  hcFontsButton = 10406,
  hcModesButton = 10407,
  hcFeedersButton = 10408,
  hcCharsButton = 10409,
  hcOthersButton = 10410,
  hcDeletePrinter = 10411,
  hcNewPrinter = 10412,
  hcCopyPrinter = 10413,
  // The general codes dialog.
  hcReset = 10420,
  hcFormLength = 10421,
  hcLeftMargin = 10422,
  hcTabStart = 10423,
  hcLineSpacing = 10424,
  hcLineValue = 10425,
  hcFormFeed = 10426,
  // The two switches: the check boxes, then their second box (the cluster adds the item).
  hcSwitches = 10430,
  hcTabsRelative = 10431,
  hcFeederList = 10440,
  hcFeederCode = 10441,
  hcNewFeeder = 10442,
  hcDeleteFeeder = 10443,
  hcNewFeederName = 10450,
  hcNewModeName = 10451,
  hcNewFontName = 10452,
  hcCopyPrinterName = 10453,
  hcModeList = 10460,
  hcModeOn = 10461,
  hcNewMode = 10462,
  hcDeleteMode = 10463,
  hcModeOff = 10464,
  hcFontList = 10470,
  hcFontCode = 10471,
  hcNewFont = 10472,
  hcDeleteFont = 10473,
  hcFontSize = 10474,
  hcFontPropCode = 10475,
  hcCharChart = 10480,
  hcCharCode = 10481,
  hcDeleteChar = 10482,
};
