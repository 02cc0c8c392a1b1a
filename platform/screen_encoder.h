// ScreenEncoder: the bytes that bring a terminal from the frame last written to a new one.
//
// Only changed cells are written. Between two changed cells of a row a short unchanged gap is
// rewritten when that is cheaper than moving over it; every move takes the cheapest of CUP, CR,
// LF, CUF/CUB and CUD. SGR is written only when the attribute in effect does not fit the cell (a
// blank needs only its background): foreground 0-7 as 30-37, 8-15 as 90-97, background 0-7 as
// 40-47, 8-15 as 100-107 (bit 7 is a bright background, never blinking). Characters go out as
// the UTF-8 form of their CP437 glyph. Then the cursor: moved to its cell and shown with its
// shape (DECSCUSR: blinking underline or blinking block), or hidden.
//
// The terminal must not translate LF into CR LF (output post-processing off), and nothing else
// may write to it between two frames without Invalidate. After Invalidate (or a change of size)
// the next frame clears the screen to the default colours and writes every cell, so rows of the
// terminal below the frame are blank.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen_buffer.h"

namespace platform {

class ScreenEncoder {
 public:
  // The bytes for `frame`, which becomes the frame last written.
  std::string Encode(const ScreenBuffer& frame);
  // The terminal's content, colours, cursor position and cursor state are unknown.
  void Invalidate();

 private:
  void MoveTo(std::string& out, int x, int y) const;
  bool Fits(const Cell& cell) const;
  void SetAttr(std::string& out, const Cell& cell);
  void Put(std::string& out, const Cell& cell, int width);

  ScreenBuffer last_;
  bool valid_ = false;
  int x_ = -1;  // terminal cursor; -1 unknown
  int y_ = -1;
  int fg_ = -1;  // colours in effect; -1 unknown
  int bg_ = -1;
  int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
  int cursorShape_ = -1;  // -1 unknown, else the CursorShape
};

}  // namespace platform
