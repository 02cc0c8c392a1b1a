// The export text of a printer database: TOML, read and written with toml++, one table per
// printer, every field on its own line so that two exports compare well with diff.
//
//   format = 1                        the version of this format (required)
//
//   [[printer]]                       one table per printer, in name order
//   name = "Epson LQ-570 (ESC/P2)"    the printer name (required)
//   version = 256                     the record's version word, 0 to 65535 (default 256)
//   capacity = { fonts = 9 }          room of a list that is not max(its entries, 1); from its
//                                     number of entries to 32767
//   growth = { fonts = 4 }            growth step of a list that is not 1; -32768 to 32767
//
//   [[printer.fonts]]                 then the entries of each list, in stored order:
//   code = "ESC x1 ESC k NUL ESC P"     fonts     name, code, proportional, cpi (a number)
//   cpi = 10.0                          modes     name, on, off
//   name = "Roman 10 cpi"               feeders   name, code
//   proportional = "ESC p1"             chars     name (the character replaced), code
//                                       others    name, code; or, for the option entry, name,
//                                                 value (-32768 to 32767), reposition and
//                                                 tabs-relative (true or false)
//                                       reserved  class ("entry", "code", "mode", "font" or
//                                                 "option"), then the fields of that class
//
// Names are the UTF-8 text of their code-page-437 glyphs; codes are in the printable notation
// (notation.h), also in those glyphs. Where a text would not read back as the same bytes (a code
// ending in a space byte, a code whose notation is longer than 255 characters, a name with a
// byte whose glyph reads back as another byte), the bytes follow beside it as hexadecimal pairs
// under the field's name with "-bytes" added ("code-bytes = "1B 40 20""); where the pitch's
// decimal would not give back the same six bytes, cpi-bytes does. A record that its fields
// cannot give back at all (a switch byte other than 0 and 1, a duplicates byte other than 0)
// carries record-bytes, the whole stored record, type id first. Beside any -bytes key the text
// must be the one export writes for those bytes, so that an edit of the text alone is refused
// rather than silently ignored.
//
// Reading: missing codes are empty, missing switches false, missing lists empty, unknown keys
// and values of the wrong type or range are errors; each list is kept in name order (names
// compared in their first 20 characters, byte by byte), so a name met twice in one list is an
// error, as is a printer name met twice. Every record read is checked as a database open
// checks it. Importing an export gives back every record byte for byte.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/varnex-db/stored_records.h"

// The export text of records (in their order); source names the database in its first line.
// The printer types must be registered; false, with what, when a record does not load.
bool WriteExportText(std::span<const TStoredRecord> records, std::string_view source, std::string& text,
                     std::string& what);

// Where and why a text cannot be read; lines and columns count from 1.
struct TTextError {
  int Line = 1;
  int Column = 1;
  std::string What;
};

// The records that an export text describes, in name order; false, with error, for a text that
// is not a valid export.
bool ReadExportText(std::string_view text, std::vector<TStoredRecord>& records, TTextError& error);
