// ScreenEncoder: the bytes that bring a terminal from the frame last written to a new one.
//
// Only changed cells are written. Between two changed cells of a row a short unchanged gap is
// rewritten when that is cheaper than moving over it; every move takes the cheapest of CUP (its
// parameters left out where they are 1), CHA and VPA, CR, LF, backspace, RI and CUU/CUD/CUF/CUB.
// The changed rows go top to bottom from one of them, on from the top after the last; with few
// changed rows every start is tried and the shortest frame, the cursor's move included, is kept.
// A row whose content moved sideways (a window dragged left or right) is shifted in place with
// ICH/DCH when that costs fewer bytes, and only the cells the shift does not bring are written.
// SGR is written only when the attribute in effect does not fit the cell (a blank needs only its
// background), and then only the part that changed: foreground 0-7 as 30-37, 8-15 as 90-97,
// background 0-7 as 40-47, 8-15 as 100-107 (bit 7 is a bright background, never blinking).
// Characters go out as the UTF-8 form of their CP437 glyph. Then the cursor: moved to its cell
// and shown with its shape (DECSCUSR: blinking underline or blinking block), or hidden; shape
// and visibility are sent only when they change.
//
// The terminal must not translate LF into CR LF (output post-processing off), must not wrap at
// the right edge (autowrap off), and nothing else may write to it between two frames without
// Invalidate. After Invalidate (or a change of size) the next frame clears the screen to the
// default colours and writes every cell, so rows of the terminal below the frame are blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_buffer.h"

namespace platform {

class ScreenEncoder {
 public:
  // The bytes for `frame`, which becomes the frame last written.
  std::string Encode(const ScreenBuffer& frame);
  // The terminal's content, colours, cursor position and cursor state are unknown.
  void Invalidate();

 private:
  // Where the terminal's cursor is and which colours are in effect; -1 where unknown.
  struct Pen {
    int x = -1;
    int y = -1;
    int fg = -1;
    int bg = -1;
    bool operator==(const Pen&) const = default;
  };
  // A changed row's bytes from one pen, and the pen after them.
  struct RowBytes {
    Pen from;
    std::string bytes;
    Pen to;
  };
  static void MoveTo(std::string& out, Pen& pen, int x, int y);
  static bool Fits(const Pen& pen, const Cell& cell);
  // nextFg: the foreground a blank may take for the character after it, -1 for none.
  static void SetAttr(std::string& out, Pen& pen, const Cell& cell, int nextFg);
  static void Put(std::string& out, Pen& pen, const Cell& cell, int width, int nextFg);
  // Row y of frame over a terminal row that shows `shown`; a cell whose known[x] is 0 is
  // written whatever it holds.
  static void EncodeRow(std::string& out, Pen& pen, const ScreenBuffer& frame, int y,
                        const std::vector<Cell>& shown, const std::vector<char>& known);
  // The cheapest bytes for row y, which changed: plain writes, or a sideways shift and writes.
  void EncodeChangedRow(std::string& out, Pen& pen, const ScreenBuffer& frame, int y) const;
  // The changed rows, from rows[start] on and round to the ones before it, then the cursor's move.
  // done[i] keeps what rows[i] came to from each pen it was tried from.
  void EncodeRows(std::string& out, Pen& pen, const ScreenBuffer& frame, const std::vector<int>& rows,
                  size_t start, std::vector<std::vector<RowBytes>>& done) const;

  ScreenBuffer last_;
  bool valid_ = false;
  Pen pen_;
  int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
  int cursorShape_ = -1;  // -1 unknown, else the CursorShape
};

}  // namespace platform
