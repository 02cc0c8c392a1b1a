// The export text of a printer database: TOML, read and written with toml++, one table per
// printer and one line per entry, so that two exports compare well with diff.
//
//   format = 1                                 the version of this format (required)
//
//   [printer."Epson LQ-570 (ESC/P2)"]          one table per printer, named by the printer
//   version = 256                              the record's version word, 0 to 65535 (default 256)
//   capacity = { fonts = 9 }                   room of a list that is not max(its entries, 1):
//                                              from its number of entries to 32767
//   growth = { fonts = 4 }                     growth step of a list that is not 1
//   fonts = [                                  each list an array of its entries, stored order:
//       { code = "ESC P", cpi = 10.0, name = "Pica", proportional = "ESC p1" },
//   ]
//     fonts     name, code, proportional, cpi (a number)
//     modes     name, on, off
//     feeders   name, code
//     chars     name (the character replaced), code
//     others    name, code; or, for the option entry, name, value (-32768 to 32767),
//               reposition and tabs-relative (true or false)
//     reserved  class ("entry", "code", "mode", "font" or "option"), then that class's fields
//
// Names are the UTF-8 text of their code-page-437 glyphs, with U+0000 for the byte 0 (whose glyph
// is a blank), so that every name has a text of its own; codes are in the printable notation
// (notation.h), with the control bytes that have no name in the "$" form. Where a code's text
// would not read back as the same bytes (a code ending in a space byte, a notation longer than
// 255 characters), the bytes follow beside it as hexadecimal pairs under the field's name with
// "-bytes" added ("code-bytes = "1B 40 20""); where the pitch's decimal would not give back the
// same six bytes, cpi-bytes does. A record that its fields cannot give back at all (a switch
// byte other than 0 and 1, a duplicates byte other than 0) carries record-bytes, the whole
// stored record, type id first. Beside any -bytes key the text must be the one export writes
// for those bytes, so that an edit of the text alone is refused rather than silently ignored.
//
// Reading: missing codes are empty, missing switches false, missing lists empty; unknown keys
// and values of the wrong type or range are errors. Each list is kept in name order (names
// compared in their first 20 characters, byte by byte), so a name met twice in one list is an
// error, as is a printer met twice. Every record read is checked as opening a database checks
// it. Importing an export gives back every record byte for byte.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/varnex-db/stored_records.h"

// Where export text goes, one piece after the other; false when it could not take a piece.
using TTextSink = std::function<bool(std::string_view)>;

// Writes the export text of records (in their order) to sink, in pieces of about a megabyte, so
// that the whole text is never held; source names the database in its first line. The printer
// types must be registered. False when a record does not load (what says which; the pieces
// before it have gone to the sink) or when the sink refused a piece (what stays empty).
bool WriteExportText(std::span<const TStoredRecord> records, std::string_view source, const TTextSink& sink,
                     std::string& what);

// Where and why a text cannot be read; lines and columns count from 1. Line 0: the text could not
// be read on (What says why).
struct TTextError {
  int Line = 1;
  int Column = 1;
  std::string What;
};

class TTableSplitter;

// The records that an export text describes, one printer at a time in the order of the text, each
// checked as it is read; the text is read a piece at a time (table_splitter.h) and a printer's
// document tree lives only until the printers of its piece have been read. Only the names read
// so far are kept, to find a printer met twice. The tables of one printer stand together: a
// printer met again after another one is a printer met twice. The first mistake met is the one
// reported.
class TExportTextReader {
 public:
  explicit TExportTextReader(TTableSplitter& text);
  ~TExportTextReader();

  // The next printer's record; false at the end of the text (What empty) or at a mistake.
  bool Next(TStoredRecord& record, TTextError& error);

 private:
  struct TState;
  std::unique_ptr<TState> State;
};

// The records that an export text describes, in name order; false, with error, for a text that
// is not a valid export.
bool ReadExportText(std::string_view text, std::vector<TStoredRecord>& records, TTextError& error);
