#include "platform/screen_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen_scenes.h"

namespace platform {
namespace {

// A small model of an xterm-like screen that understands exactly the sequences a frame may
// contain and fails the test on anything else.
class TerminalModel {
 public:
  TerminalModel(int width, int height) : screen_(width, height) {}

  // A resized window keeps its modes; its content is garbled.
  void Resize(int width, int height) {
    screen_.Resize(width, height);
    x_ = std::min(x_, width - 1), y_ = std::min(y_, height - 1);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) screen_.At(x, y) = {'?', 0x5A};
    }
  }

  void Apply(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      const auto c = static_cast<uint8_t>(bytes[i]);
      if (c == 0x1B) {
        i = Escape(bytes, i);
      } else if (c == '\r') {
        x_ = 0, pendingWrap_ = false, ++i;
      } else if (c == '\n') {
        ASSERT_LT(y_ + 1, screen_.Height()) << "LF would scroll";
        ++y_, pendingWrap_ = false, ++i;
      } else if (c == '\b') {
        // Where a backspace goes from a cursor waiting to wrap differs between terminals.
        ASSERT_FALSE(pendingWrap_) << "backspace at the right edge";
        ASSERT_GT(x_, 0) << "backspace at the left edge";
        --x_, ++i;
      } else {
        const Utf8Char ch = DecodeUtf8(std::string_view(bytes).substr(i));
        ASSERT_EQ(ch.status, Utf8Char::Complete);
        const auto cp = UnicodeToCp437(ch.codepoint);
        ASSERT_TRUE(cp.has_value());
        ASSERT_FALSE(pendingWrap_) << "a character would wrap";
        ASSERT_TRUE(screen_.Contains(x_, y_));
        screen_.At(x_, y_) = {*cp, static_cast<uint8_t>(bg_ << 4 | fg_)};
        if (x_ + 1 == screen_.Width()) pendingWrap_ = true; else ++x_;
        i += ch.length;
      }
    }
  }

  const ScreenBuffer& Screen() const { return screen_; }
  bool CursorShown() const { return shown_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Shape() const { return shape_; }

 private:
  size_t Escape(const std::string& b, size_t i) {
    EXPECT_LT(i + 1, b.size());
    if (b[i + 1] == 'M') {
      EXPECT_GT(y_, 0) << "RI would scroll";
      --y_, pendingWrap_ = false;
      return i + 2;
    }
    EXPECT_EQ(b[i + 1], '[');
    size_t j = i + 2;
    std::string params;
    while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';' || b[j] == '?' || b[j] == ' ')) {
      params += b[j++];
    }
    EXPECT_LT(j, b.size());
    const char final = b[j];
    std::vector<int> n;
    int value = -1;
    for (char c : params) {
      if (c >= '0' && c <= '9') value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (c == ';') n.push_back(value), value = -1;
    }
    n.push_back(value);
    auto arg = [&](size_t k, int fallback) { return k < n.size() && n[k] >= 0 ? n[k] : fallback; };
    pendingWrap_ = false;
    if (params == "?25" && (final == 'h' || final == 'l')) {
      shown_ = final == 'h';
    } else if (params.size() == 2 && params[1] == ' ' && final == 'q') {
      shape_ = params[0] - '0';
    } else if (final == 'H') {
      y_ = arg(0, 1) - 1, x_ = arg(1, 1) - 1;
    } else if (final == 'G') {
      x_ = arg(0, 1) - 1;
    } else if (final == 'd') {
      y_ = arg(0, 1) - 1;
    } else if (final == 'A') {
      y_ -= arg(0, 1);
    } else if (final == 'B') {
      y_ += arg(0, 1);
    } else if (final == 'C') {
      x_ += arg(0, 1);
    } else if (final == 'D') {
      x_ -= arg(0, 1);
    } else if (final == '@' || final == 'P') {
      // ICH and DCH: the cells that enter are blanks in whatever colour; garbage here, so that
      // the encoder has to write them.
      const int count = arg(0, 1), width = screen_.Width();
      std::vector<Cell> row(static_cast<size_t>(width));
      for (int x = 0; x < width; ++x) row[x] = screen_.At(x, y_);
      for (int x = x_; x < width; ++x) {
        const int from = final == '@' ? x - count : x + count;
        const bool entering = final == '@' ? from < x_ : from >= width;
        screen_.At(x, y_) = entering ? Cell{'?', 0x5A} : row[from];
      }
    } else if (final == 'J' && params == "2") {
      screen_.Resize(screen_.Width(), screen_.Height());
    } else if (final == 'm') {
      static constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI red 1 is PC red 4
      for (int v : n) {
        if (v <= 0) fg_ = 7, bg_ = 0;
        else if (v >= 30 && v <= 37) fg_ = kPcColour[v - 30];
        else if (v >= 90 && v <= 97) fg_ = kPcColour[v - 90] + 8;
        else if (v >= 40 && v <= 47) bg_ = kPcColour[v - 40];
        else if (v >= 100 && v <= 107) bg_ = kPcColour[v - 100] + 8;
        else ADD_FAILURE() << "SGR " << v;
      }
    } else {
      ADD_FAILURE() << "unexpected sequence ESC [" << params << final;
    }
    EXPECT_TRUE(x_ >= 0 && y_ >= 0 && x_ < screen_.Width() && y_ < screen_.Height())
        << "cursor left the screen: " << x_ << "," << y_;
    return j + 1;
  }

  ScreenBuffer screen_;
  int x_ = 0, y_ = 0, fg_ = 7, bg_ = 0, shape_ = 0;
  bool shown_ = true, pendingWrap_ = false;
};

// What the user sees: a blank (20h, 00h, FFh) shows only its background; 00h shows as 20h.
void ExpectLooksLike(const ScreenBuffer& shown, const ScreenBuffer& frame) {
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      Cell want = frame.At(x, y);
      Cell got = shown.At(x, y);
      if (want.ch == 0) want.ch = ' ';
      if (want.ch == ' ' || want.ch == 0xFF) want.attr &= 0xF0, got.attr &= 0xF0;
      ASSERT_EQ(got, want) << "cell " << x << "," << y;
    }
  }
}

TEST(ScreenEncoder, RandomEditsAlwaysReachTheFrame) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  ScreenEncoder encoder;
  TerminalModel model(1, 1);
  for (int round = 0; round < 4; ++round) {
    const int width = 1 + pick(90), height = 1 + pick(30);
    model.Resize(width, height);
    ScreenBuffer frame(width, height);
    for (int step = 0; step < 60; ++step) {
      if (pick(3) == 0) {
        // Part of a row moves sideways, as under a dragged window.
        const int y = pick(height), x = pick(width), w = 1 + pick(width - x);
        const int by = 1 + pick(20), direction = pick(2) ? 1 : -1;
        std::vector<Cell> row(frame.Cells().begin() + y * width, frame.Cells().begin() + (y + 1) * width);
        for (int xx = x; xx < x + w; ++xx) {
          const int from = xx - direction * by;
          if (from >= 0 && from < width) frame.At(xx, y) = row[from];
        }
      }
      const int edits = pick(6);
      for (int e = 0; e < edits; ++e) {
        const int x = pick(width), y = pick(height);
        const int w = 1 + pick(width - x), h = 1 + pick(std::min(3, height - y));
        const uint8_t ch = pick(3) == 0 ? ' ' : static_cast<uint8_t>(pick(256));
        const uint8_t attr = static_cast<uint8_t>(pick(4) == 0 ? frame.At(x, y).attr : pick(256));
        for (int yy = y; yy < y + h; ++yy) {
          for (int xx = x; xx < x + w; ++xx) {
            frame.At(xx, yy) = {pick(4) == 0 ? static_cast<uint8_t>(pick(256)) : ch, attr};
          }
        }
      }
      frame.cursor = {pick(width + 2), pick(height), pick(3) != 0,
                      pick(2) ? CursorShape::Block : CursorShape::Underline};
      model.Apply(encoder.Encode(frame));
      ASSERT_NO_FATAL_FAILURE(ExpectLooksLike(model.Screen(), frame)) << "round " << round << " step " << step;
      const bool visible = frame.cursor.visible && frame.Contains(frame.cursor.x, frame.cursor.y);
      ASSERT_EQ(model.CursorShown(), visible);
      if (visible) {
        ASSERT_EQ(model.X(), frame.cursor.x);
        ASSERT_EQ(model.Y(), frame.cursor.y);
        ASSERT_EQ(model.Shape(), frame.cursor.shape == CursorShape::Block ? 1 : 3);
      }
    }
    if (round % 2) encoder.Invalidate();  // otherwise the new size alone forces a full frame
  }
}

TEST(ScreenEncoder, ColoursAndCursor) {
  ScreenEncoder encoder;
  ScreenBuffer frame(4, 1);
  frame.At(0, 0) = {'a', 0x1E};  // yellow on blue
  frame.At(1, 0) = {'b', 0xC1};  // blue on bright red
  frame.At(2, 0) = {' ', 0xC7};  // a blank: only the background counts
  frame.At(3, 0) = {'c', 0x87};  // light gray on dark gray, not blinking
  frame.cursor = {1, 0, true, CursorShape::Underline};
  EXPECT_EQ(encoder.Encode(frame),
            "\x1b[0m\x1b[2J\x1b[H\x1b[93;44ma\x1b[34;101mb \x1b[37;100mc\x1b[2G\x1b[3 q\x1b[?25h");
  frame.cursor.shape = CursorShape::Block;
  EXPECT_EQ(encoder.Encode(frame), "\x1b[1 q");
  frame.cursor.visible = false;
  EXPECT_EQ(encoder.Encode(frame), "\x1b[?25l");
  EXPECT_EQ(encoder.Encode(frame), "");
  frame.At(1, 0) = {'B', 0xC1};
  EXPECT_EQ(encoder.Encode(frame), "\x1b[34;101mB");  // the cursor was left at 1,0

  // A blank before a hot letter takes the letter's foreground with its own background.
  ScreenBuffer item(3, 1);
  item.At(0, 0) = {' ', 0x70};
  item.At(1, 0) = {'F', 0x74};
  item.At(2, 0) = {'i', 0x70};
  ScreenEncoder fresh;
  EXPECT_EQ(fresh.Encode(item), "\x1b[0m\x1b[2J\x1b[H\x1b[31;47m F\x1b[30mi\x1b[?25l");
}

// Each way of moving the cursor and of ordering the rows, on a 20 x 5 screen of dots in 07h:
// the frame after the change, the cells changed (x, y, character, attribute) and the cursor
// before and after (visible at a cell, or hidden: x -1), with the bytes expected.
TEST(ScreenEncoder, ShortestMoveForEachChange) {
  struct Change {
    int x, y;
    char ch;
    uint8_t attr;
  };
  const struct {
    const char* what;
    std::vector<Change> changes;
    int cursorX, cursorY, nextX, nextY;
    std::string bytes;
  } cases[] = {
      {"backspace to the cell before", {{4, 2, 'X', 0x07}}, 5, 2, 5, 2, "\bX"},
      {"line feed and backspace down, RI up", {{5, 3, 'X', 0x07}}, 5, 2, 5, 2, "\nX\x1bM\b"},
      {"CHA rather than CR and CUF", {{2, 2, 'X', 0x07}}, 15, 2, 15, 2, "\x1b[3GX\x1b[16G"},
      {"VPA to the top row, line feeds back", {{5, 0, 'X', 0x07}}, 5, 2, 5, 2, "\x1b[dX\n\n\b"},
      {"CUP without its row to the top row", {{12, 0, 'X', 0x07}}, 2, 4, -1, 0, "\x1b[;13HX"},
      {"CUP without its column to the first", {{0, 3, 'X', 0x07}}, 9, 0, -1, 0, "\x1b[4HX"},
      {"the cursor moves back after the change", {{9, 4, 'X', 0x07}}, 3, 1, 4, 1,
       "\x1b[5;10HX\x1b[2;5H"},
      // Top to bottom would need two SGRs: 97;44 for A, then 37;40 for B.
      {"the row the colours fit goes first", {{3, 1, 'A', 0x1F}, {3, 3, 'B', 0x07}}, -1, 0, -1, 0,
       "\x1b[4;4HB\x1b[2d\b\x1b[97;44mA"},
      // The cursor goes up from the lower changed row: starting there, the rows end next to it.
      {"the rows end near the cursor", {{2, 1, 'A', 0x07}, {2, 3, 'B', 0x07}}, 2, 3, 2, 1,
       "B\x1b[2d\bA\b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenBuffer before(20, 5);
    scenes::Fill(before, 0, 0, 20, 5, '.', 0x07);
    before.cursor = {std::max(c.cursorX, 0), c.cursorY, c.cursorX >= 0, CursorShape::Underline};
    ScreenBuffer after = before;
    for (const Change& change : c.changes) {
      after.At(change.x, change.y) = {static_cast<uint8_t>(change.ch), change.attr};
    }
    after.cursor = {std::max(c.nextX, 0), c.nextY, c.nextX >= 0, CursorShape::Underline};
    ScreenEncoder encoder;
    TerminalModel model(20, 5);
    model.Apply(encoder.Encode(before));
    const std::string visibility = c.cursorX >= 0 && c.nextX < 0 ? "\x1b[?25l" : "";
    const std::string bytes = encoder.Encode(after);
    EXPECT_EQ(bytes, c.bytes + visibility);
    model.Apply(bytes);
    ExpectLooksLike(model.Screen(), after);
    if (c.nextX >= 0) {
      EXPECT_EQ(model.X(), c.nextX);
      EXPECT_EQ(model.Y(), c.nextY);
    }
  }
}

TEST(ScreenEncoder, TypicalChangesCostLittle) {
  // A dragged window moves every row it covers sideways: the rows are shifted in place, and only
  // the cells the shift leaves behind are written. Changes in lines of their own cost more a
  // cell: a column of digits a line feed and a backspace each, scattered cells a jump each.
  const auto drag = scenes::WindowDragStep();
  const struct {
    const char* what;
    std::pair<ScreenBuffer, ScreenBuffer> scene;
    int perCell;  // the bytes allowed per changed cell, beyond 16
  } cases[] = {
      {"menu highlight", scenes::MenuHighlightMove(), 2},
      {"list line", scenes::ListLineMove(), 2},
      {"window dragged right", drag, 2},
      {"window dragged left", {drag.second, drag.first}, 2},
      {"list page down", scenes::ListPageDown(), 4},
      {"chart cursor", scenes::ChartCursorMove(), 8},
      {"star field step", scenes::StarFieldStep(), 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenEncoder encoder;
    TerminalModel model(80, 25);
    model.Apply(encoder.Encode(c.scene.first));
    const std::string bytes = encoder.Encode(c.scene.second);
    const int changed = scenes::ChangedCells(c.scene.first, c.scene.second);
    ASSERT_GT(changed, 0);
    EXPECT_LE(static_cast<int>(bytes.size()), c.perCell * changed + 16) << changed << " cells";
    model.Apply(bytes);
    ExpectLooksLike(model.Screen(), c.scene.second);
  }
}

}  // namespace
}  // namespace platform
