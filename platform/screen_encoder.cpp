// Frame differences to terminal bytes; see screen_encoder.h.
#include "platform/screen_encoder.h"

#include <string_view>

#include "platform/cp437.h"

namespace platform {
namespace {

bool IsBlank(uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xFF; }

// The PC's colour numbers (blue 1, red 4, brown 6 ...) in the terminal's order (red 1, blue 4).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int ForegroundSgr(int colour) { return (colour < 8 ? 30 : 90) + kAnsiColour[colour & 7]; }
int BackgroundSgr(int colour) { return (colour < 8 ? 40 : 100) + kAnsiColour[colour & 7]; }

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// CSI n X, with n left out when it is 1.
std::string Csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) AppendNumber(s, n);
  s += final;
  return s;
}

std::string Cup(int x, int y) {
  std::string s = "\x1b[";
  if (x == 0 && y == 0) return s + "H";
  AppendNumber(s, y + 1);
  if (x != 0) {
    s += ';';
    AppendNumber(s, x + 1);
  }
  return s + "H";
}

// From a known column `from` (-1: unknown) to column x on the same row.
std::string Horizontal(int from, int x) {
  if (from == x) return {};
  std::string viaCr = "\r";
  if (x > 0) viaCr += Csi(x, 'C');
  if (from < 0) return viaCr;
  std::string relative = x > from ? Csi(x - from, 'C') : Csi(from - x, 'D');
  return relative.size() <= viaCr.size() ? relative : viaCr;
}

}  // namespace

void ScreenEncoder::Invalidate() {
  valid_ = false;
  x_ = y_ = fg_ = bg_ = cursorShown_ = cursorShape_ = -1;
}

void ScreenEncoder::MoveTo(std::string& out, int x, int y) const {
  if (x == x_ && y == y_) return;
  std::string best = Cup(x, y);
  if (y_ >= 0 && y >= y_) {
    std::string candidate;
    if (y > y_) {
      const std::string down = Csi(y - y_, 'B');
      candidate = y - y_ <= static_cast<int>(down.size()) ? std::string(y - y_, '\n') : down;
    }
    candidate += Horizontal(x_, x);
    if (candidate.size() < best.size()) best = candidate;
  }
  out += best;
}

bool ScreenEncoder::Fits(const Cell& cell) const {
  const int bg = cell.attr >> 4;
  const int fg = cell.attr & 0x0F;
  return bg == bg_ && (fg == fg_ || IsBlank(cell.ch));
}

void ScreenEncoder::SetAttr(std::string& out, const Cell& cell) {
  if (Fits(cell)) return;
  const int bg = cell.attr >> 4;
  const int fg = cell.attr & 0x0F;
  out += "\x1b[";
  bool first = true;
  if (fg != fg_ && !(IsBlank(cell.ch) && fg_ >= 0)) {
    AppendNumber(out, ForegroundSgr(fg));
    fg_ = fg;
    first = false;
  }
  if (bg != bg_) {
    if (!first) out += ';';
    AppendNumber(out, BackgroundSgr(bg));
    bg_ = bg;
  }
  out += 'm';
}

void ScreenEncoder::Put(std::string& out, const Cell& cell, int width) {
  SetAttr(out, cell);
  out += Cp437Utf8(cell.ch);
  // After the last column the cursor may sit there or wait to wrap: its column is unknown, but
  // CR still finds the row.
  x_ = x_ + 1 >= width ? -1 : x_ + 1;
}

std::string ScreenEncoder::Encode(const ScreenBuffer& frame) {
  std::string out;
  const int width = frame.Width();
  const int height = frame.Height();
  const bool full = !valid_ || width != last_.Width() || height != last_.Height();
  if (full) {
    out += "\x1b[0m\x1b[2J";
    x_ = y_ = fg_ = bg_ = -1;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Cell& cell = frame.At(x, y);
      if (!full && cell == last_.At(x, y)) continue;
      if (y == y_ && x_ >= 0 && x > x_) {
        // Rewriting the unchanged cells in between may be cheaper than moving over them.
        std::string gap;
        bool rewrite = true;
        for (int g = x_; g < x && rewrite; ++g) {
          rewrite = Fits(frame.At(g, y));
          gap += Cp437Utf8(frame.At(g, y).ch);
        }
        if (rewrite && gap.size() <= Horizontal(x_, x).size()) {
          out += gap;
          x_ = x;
        }
      }
      MoveTo(out, x, y);
      x_ = x;
      y_ = y;
      Put(out, cell, width);
    }
  }
  const CursorState& cursor = frame.cursor;
  if (cursor.visible && frame.Contains(cursor.x, cursor.y)) {
    MoveTo(out, cursor.x, cursor.y);
    x_ = cursor.x;
    y_ = cursor.y;
    if (cursorShape_ != static_cast<int>(cursor.shape)) {
      out += cursor.shape == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
      cursorShape_ = static_cast<int>(cursor.shape);
    }
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else {
    if (cursorShown_ != 0) out += "\x1b[?25l";
    cursorShown_ = 0;
  }
  last_ = frame;
  valid_ = true;
  return out;
}

}  // namespace platform
