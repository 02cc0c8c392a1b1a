// Frame differences to terminal bytes; see screen_encoder.h.
#include "platform/screen_encoder.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"

namespace platform {
namespace {

// The widest sideways move of a row that is looked for.
constexpr int kMaxShift = 16;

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

// A terminal row as ICH and DCH leave it: cells enter unknown (blank in some colour).
struct RowImage {
  std::vector<Cell> cells;
  std::vector<char> known;

  // ICH n at column at: n cells enter at `at`, the rest moves right, the last n drop off.
  void Insert(int at, int n) {
    const auto w = static_cast<int>(cells.size());
    for (int x = w - 1; x >= at + n; --x) {
      cells[x] = cells[x - n];
      known[x] = known[x - n];
    }
    for (int x = at; x < std::min(at + n, w); ++x) known[x] = 0;
  }
  // DCH n at column at: n cells go, the rest moves left, n cells enter at the end.
  void Delete(int at, int n) {
    const auto w = static_cast<int>(cells.size());
    for (int x = at; x + n < w; ++x) {
      cells[x] = cells[x + n];
      known[x] = known[x + n];
    }
    for (int x = std::max(w - n, at); x < w; ++x) known[x] = 0;
  }
};

// One ICH or DCH of a sideways shift.
struct Edit {
  bool insert;
  int at;
};

}  // namespace

void ScreenEncoder::Invalidate() {
  valid_ = false;
  pen_ = Pen{};
  cursorShown_ = cursorShape_ = -1;
}

void ScreenEncoder::MoveTo(std::string& out, Pen& pen, int x, int y) {
  if (x != pen.x || y != pen.y) {
    std::string best = Cup(x, y);
    if (pen.y >= 0 && y >= pen.y) {
      std::string candidate;
      if (y > pen.y) {
        const std::string down = Csi(y - pen.y, 'B');
        candidate = y - pen.y <= static_cast<int>(down.size()) ? std::string(y - pen.y, '\n') : down;
      }
      candidate += Horizontal(pen.x, x);
      if (candidate.size() < best.size()) best = candidate;
    }
    out += best;
  }
  pen.x = x;
  pen.y = y;
}

bool ScreenEncoder::Fits(const Pen& pen, const Cell& cell) {
  const int bg = cell.attr >> 4;
  const int fg = cell.attr & 0x0F;
  return bg == pen.bg && (fg == pen.fg || IsBlank(cell.ch));
}

void ScreenEncoder::SetAttr(std::string& out, Pen& pen, const Cell& cell, int nextFg) {
  if (Fits(pen, cell)) return;
  const int bg = cell.attr >> 4;
  // A blank shows no foreground: it may as well take the one the next character needs.
  const int fg = IsBlank(cell.ch) && nextFg >= 0 ? nextFg : cell.attr & 0x0F;
  out += "\x1b[";
  bool first = true;
  if (fg != pen.fg && !(IsBlank(cell.ch) && pen.fg >= 0 && nextFg < 0)) {
    AppendNumber(out, ForegroundSgr(fg));
    pen.fg = fg;
    first = false;
  }
  if (bg != pen.bg) {
    if (!first) out += ';';
    AppendNumber(out, BackgroundSgr(bg));
    pen.bg = bg;
  }
  out += 'm';
}

void ScreenEncoder::Put(std::string& out, Pen& pen, const Cell& cell, int width, int nextFg) {
  SetAttr(out, pen, cell, nextFg);
  out += Cp437Utf8(cell.ch);
  // After the last column the cursor may sit there or wait to wrap: its column is unknown, but
  // CR still finds the row.
  pen.x = pen.x + 1 >= width ? -1 : pen.x + 1;
}

void ScreenEncoder::EncodeRow(std::string& out, Pen& pen, const ScreenBuffer& frame, int y,
                              const std::vector<Cell>& shown, const std::vector<char>& known) {
  const int width = frame.Width();
  for (int x = 0; x < width; ++x) {
    const Cell& cell = frame.At(x, y);
    if (known[x] && cell == shown[x]) continue;
    if (y == pen.y && pen.x >= 0 && x > pen.x) {
      // Rewriting the unchanged cells in between may be cheaper than moving over them.
      std::string gap;
      bool rewrite = true;
      for (int g = pen.x; g < x && rewrite; ++g) {
        rewrite = Fits(pen, frame.At(g, y));
        gap += Cp437Utf8(frame.At(g, y).ch);
      }
      if (rewrite && gap.size() <= Horizontal(pen.x, x).size()) {
        out += gap;
        pen.x = x;
      }
    }
    // The foreground of the character written right after a blank, when it has the same
    // background.
    int nextFg = -1;
    if (x + 1 < width) {
      const Cell& next = frame.At(x + 1, y);
      const bool written = !(known[x + 1] && next == shown[x + 1]);
      if (written && !IsBlank(next.ch) && (next.attr >> 4) == (cell.attr >> 4)) {
        nextFg = next.attr & 0x0F;
      }
    }
    MoveTo(out, pen, x, y);
    Put(out, pen, cell, width, nextFg);
  }
}

void ScreenEncoder::EncodeChangedRow(std::string& out, const ScreenBuffer& frame, int y) {
  const int width = frame.Width();
  RowImage last;
  last.cells.assign(last_.Cells().begin() + static_cast<ptrdiff_t>(y) * width,
                    last_.Cells().begin() + static_cast<ptrdiff_t>(y + 1) * width);
  last.known.assign(static_cast<size_t>(width), 1);
  int first = 0;
  while (frame.At(first, y) == last.cells[first]) ++first;
  int end = width;  // one past the last changed cell
  while (frame.At(end - 1, y) == last.cells[end - 1]) --end;

  Pen bestPen = pen_;
  std::string best;
  EncodeRow(best, bestPen, frame, y, last.cells, last.known);

  // Content moved right by k from `first` on: it comes back by inserting there, and the cells
  // after the change stay where they are when as many are deleted just before them first. The
  // same the other way round for a move to the left.
  auto tryShift = [&](std::initializer_list<Edit> edits, int k) {
    RowImage row = last;
    Pen pen = pen_;
    std::string bytes;
    for (const Edit& e : edits) {
      if (e.at < 0 || e.at >= width) return;
      MoveTo(bytes, pen, e.at, y);
      bytes += Csi(k, e.insert ? '@' : 'P');
      if (e.insert) {
        row.Insert(e.at, k);
      } else {
        row.Delete(e.at, k);
      }
    }
    if (bytes.size() >= best.size()) return;
    EncodeRow(bytes, pen, frame, y, row.cells, row.known);
    if (bytes.size() < best.size()) {
      best = std::move(bytes);
      bestPen = pen;
    }
  };
  for (int k = 1; k <= kMaxShift && first + k < width; ++k) {
    if (frame.At(first + k, y) == last.cells[first]) {
      tryShift({{true, first}}, k);
      if (end - k > first) tryShift({{false, end - k}, {true, first}}, k);
    }
    if (frame.At(first, y) == last.cells[first + k]) {
      tryShift({{false, first}}, k);
      if (end - k > first) tryShift({{false, first}, {true, end - k}}, k);
    }
  }
  out += best;
  pen_ = bestPen;
}

std::string ScreenEncoder::Encode(const ScreenBuffer& frame) {
  std::string out;
  const int width = frame.Width();
  const int height = frame.Height();
  const bool full = !valid_ || width != last_.Width() || height != last_.Height();
  if (full) {
    out += "\x1b[0m\x1b[2J";
    pen_ = Pen{};
    const std::vector<Cell> shown(static_cast<size_t>(width));
    const std::vector<char> unknown(static_cast<size_t>(width), 0);
    for (int y = 0; y < height; ++y) EncodeRow(out, pen_, frame, y, shown, unknown);
  } else {
    for (int y = 0; y < height; ++y) {
      const auto row = frame.Cells().begin() + static_cast<ptrdiff_t>(y) * width;
      const auto lastRow = last_.Cells().begin() + static_cast<ptrdiff_t>(y) * width;
      if (!std::equal(row, row + width, lastRow)) EncodeChangedRow(out, frame, y);
    }
  }
  const CursorState& cursor = frame.cursor;
  if (cursor.visible && frame.Contains(cursor.x, cursor.y)) {
    MoveTo(out, pen_, cursor.x, cursor.y);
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
