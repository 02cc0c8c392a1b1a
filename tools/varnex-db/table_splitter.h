// The export text cut into pieces that toml++ reads one at a time, so that a text of any length
// never stands in memory whole, nor as one document tree.
//
// The text is cut at the top-level table headers whose name has at most two keys
// ([printer."NAME"], [printer], [[printer]]): the first piece is what stands before the first of
// them (the format line, comments; possibly nothing), every other piece begins with one and runs
// up to the next. Headers of longer names ([[printer."NAME".fonts]]) stay in the piece of the
// printer before them. Where a header stands is told by the guard (toml_guard.h), which sees
// every byte of a piece before the piece is handed out: a header-like line inside a multi-line
// string or an array is no header.
//
// Pieces begin at the start of a line, so a column in a piece is the column in the text, and a
// line in a piece is found in the text at Line - 1 lines further down.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/varnex-db/export_format.h"
#include "tools/varnex-db/toml_guard.h"

struct TTextPiece {
  std::string_view Text;  // valid until the next call of Next
  int Line = 1;           // the line of the text where Text begins
};

class TTableSplitter {
 public:
  // The text read from fd, which stays open, as the pieces are asked for.
  explicit TTableSplitter(int fd);
  // A text in memory, which must outlive the splitter.
  explicit TTableSplitter(std::string_view text);

  // The next piece; false at the end of the text, and at a byte that the guard refuses or a read
  // that fails (error.What says what, with Line 0 for a failed read), once the pieces before it
  // have been handed out.
  bool Next(TTextPiece& piece, TTextError& error);

 private:
  // Reads more of the text and lets the guard look at the whole lines it completes.
  void ReadMore();

  int Fd = -1;
  std::string Buffer;     // when reading from Fd: the bytes read and not yet handed out, then room
  size_t Filled = 0;      // the bytes of Buffer that were read
  std::string_view Text;  // the text as far as it is at hand (Buffer, or the text in memory)
  size_t Begin = 0;       // where the next piece begins in Text
  int BeginLine = 1;
  size_t Checked = 0;  // the bytes of Text that the guard has seen
  bool AtEnd = false;  // the whole text is at hand
  bool FirstGiven = false;
  TTomlGuard Guard;
  std::vector<TTableHeader> Cuts;  // headers the guard found beyond Begin, offsets in Text
  size_t NextCut = 0;
  TTextError Fault;  // what stopped the guard or the reading; What empty when nothing did
};
