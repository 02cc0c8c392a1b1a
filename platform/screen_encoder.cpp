// Frame differences to terminal bytes; see screen_encoder.h.
#include "platform/screen_encoder.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"

namespace platform {
namespace {

// The widest sideways move of a row that is looked for.
constexpr int kMaxShift = 16;
// Up to this many changed rows, every row is tried as the first one written.
constexpr size_t kMaxRotatedRows = 16;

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

// The shortest of some forms of the same move, the first of equally short ones.
std::string Shortest(std::initializer_list<std::string> forms) {
  return *std::min_element(forms.begin(), forms.end(),
                           [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

// CUP, its parameters left out where they are 1.
std::string Cup(int x, int y) {
  std::string s = "\x1b[";
  if (y != 0) AppendNumber(s, y + 1);
  if (x != 0) {
    s += ';';
    AppendNumber(s, x + 1);
  }
  return s + "H";
}

// From a known column `from` (-1: unknown, the cursor may wait to wrap) to column x on the same
// row: CR or CHA; from a known column also CUF, CUB or backspaces.
std::string Horizontal(int from, int x) {
  if (from == x) return {};
  const std::string absolute = x == 0 ? "\r" : Csi(x + 1, 'G');
  if (from < 0) return absolute;
  if (x > from) return Shortest({absolute, Csi(x - from, 'C')});
  return Shortest({absolute, Csi(from - x, 'D'), std::string(from - x, '\b')});
}

// From row `from` (known) to row y in the same column: LFs or CUD down, RI or CUU up, or VPA.
std::string Vertical(int from, int y) {
  if (from == y) return {};
  const std::string absolute = Csi(y + 1, 'd');
  if (y > from) return Shortest({absolute, Csi(y - from, 'B'), std::string(y - from, '\n')});
  return Shortest({absolute, Csi(from - y, 'A'), from - y == 1 ? std::string("\x1bM") : absolute});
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

// Whether the frame shows the cursor: visible, on a cell of the frame.
bool ShowsCursor(const ScreenBuffer& frame) {
  return frame.cursor.visible && frame.Contains(frame.cursor.x, frame.cursor.y);
}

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
    if (pen.y >= 0) {
      const std::string relative = Vertical(pen.y, y) + Horizontal(pen.x, x);
      if (relative.size() < best.size()) best = relative;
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

void ScreenEncoder::EncodeChangedRow(std::string& out, Pen& pen, const ScreenBuffer& frame,
                                    int y) const {
  const int width = frame.Width();
  RowImage last;
  last.cells.assign(last_.Cells().begin() + static_cast<ptrdiff_t>(y) * width,
                    last_.Cells().begin() + static_cast<ptrdiff_t>(y + 1) * width);
  last.known.assign(static_cast<size_t>(width), 1);
  int first = 0;
  while (frame.At(first, y) == last.cells[first]) ++first;
  int end = width;  // one past the last changed cell
  while (frame.At(end - 1, y) == last.cells[end - 1]) --end;

  Pen bestPen = pen;
  std::string best;
  EncodeRow(best, bestPen, frame, y, last.cells, last.known);

  // Content moved right by k from `first` on: it comes back by inserting there, and the cells
  // after the change stay where they are when as many are deleted just before them first. The
  // same the other way round for a move to the left.
  auto tryShift = [&](std::initializer_list<Edit> edits, int k) {
    RowImage row = last;
    Pen shifted = pen;
    std::string bytes;
    for (const Edit& e : edits) {
      if (e.at < 0 || e.at >= width) return;
      MoveTo(bytes, shifted, e.at, y);
      bytes += Csi(k, e.insert ? '@' : 'P');
      if (e.insert) {
        row.Insert(e.at, k);
      } else {
        row.Delete(e.at, k);
      }
    }
    if (bytes.size() >= best.size()) return;
    EncodeRow(bytes, shifted, frame, y, row.cells, row.known);
    if (bytes.size() < best.size()) {
      best = std::move(bytes);
      bestPen = shifted;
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
  pen = bestPen;
}

void ScreenEncoder::EncodeRows(std::string& out, Pen& pen, const ScreenBuffer& frame,
                               const std::vector<int>& rows, size_t start,
                               std::vector<std::vector<RowBytes>>& done) const {
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<RowBytes>& tried = done[(start + i) % rows.size()];
    auto known = std::find_if(tried.begin(), tried.end(), [&](const RowBytes& r) { return r.from == pen; });
    if (known == tried.end()) {
      RowBytes row{pen, {}, pen};
      EncodeChangedRow(row.bytes, row.to, frame, rows[(start + i) % rows.size()]);
      known = tried.insert(tried.end(), std::move(row));
    }
    out += known->bytes;
    pen = known->to;
  }
  if (ShowsCursor(frame)) MoveTo(out, pen, frame.cursor.x, frame.cursor.y);
}

std::string ScreenEncoder::Encode(const ScreenBuffer& frame) {
  std::string out;
  const int width = frame.Width();
  const int height = frame.Height();
  const bool full = !valid_ || width != last_.Width() || height != last_.Height();
  const CursorState& cursor = frame.cursor;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    pen_ = Pen{};
    const std::vector<Cell> shown(static_cast<size_t>(width));
    const std::vector<char> unknown(static_cast<size_t>(width), 0);
    for (int y = 0; y < height; ++y) EncodeRow(out, pen_, frame, y, shown, unknown);
    if (ShowsCursor(frame)) MoveTo(out, pen_, cursor.x, cursor.y);
  } else {
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
      const auto row = frame.Cells().begin() + static_cast<ptrdiff_t>(y) * width;
      const auto lastRow = last_.Cells().begin() + static_cast<ptrdiff_t>(y) * width;
      if (!std::equal(row, row + width, lastRow)) rows.push_back(y);
    }
    // The rows go top to bottom, but may start at any changed row and go on from the top after
    // the last: starting where the colours already fit saves an SGR, ending near the cursor's
    // cell a long move back to it. Every start is tried when few rows changed.
    std::vector<std::vector<RowBytes>> done(rows.size());
    std::string best;
    Pen bestPen = pen_;
    EncodeRows(best, bestPen, frame, rows, 0, done);
    if (rows.size() <= kMaxRotatedRows) {
      for (size_t start = 1; start < rows.size(); ++start) {
        std::string bytes;
        Pen pen = pen_;
        EncodeRows(bytes, pen, frame, rows, start, done);
        if (bytes.size() < best.size()) {
          best = std::move(bytes);
          bestPen = pen;
        }
      }
    }
    out += best;
    pen_ = bestPen;
  }
  if (ShowsCursor(frame)) {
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
