// MakePrinterEditor: the editing dialog that a command of the Select Printer dialog opens on a
// printer record: cmPrnFonts the font editor on its Fonts, cmPrnModes the mode editor on Modes,
// cmPrnFeeders the feeder editor on Feeders, cmPrnChars the character conversion editor on
// Chars, cmPrnOthers the general codes dialog on Others.
//
// The editor works on that one list of the record, which outlives it, and changes nothing on
// disk: the Select Printer dialog calls its SetData once (with a scratch buffer of its
// DataSize, which the editor ignores), runs it modally and, after cmOK, calls its GetData and
// writes the whole record back under its name. nullptr when the command has no editor or the
// editor cannot be built; a stored design that is missing or does not fit the editor (a control
// it replaces missing, a data record of another size) has then been reported with
// "Resource not found: %s." and the dialog's key.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/views/view.h"

class TPrinter;

std::unique_ptr<TView> MakePrinterEditor(uint16_t command, TPrinter& printer);
