// Screens for measuring the screen encoder (its tests and its benchmark): an 80x25 desktop of
// the kind the application draws, and the changes that happen most while the user works: the
// highlight of a menu box moving one line, the focused line of a list moving one line, a window
// dragged one cell to the right, a page down in a list of names that differ only in their
// numbers, the cursor moving in a character chart (a report line and an input line below it
// follow), and one step of a star field. Each scene is a pair of frames, before and after.
#pragma once

#include <cstdio>
#include <random>
#include <string_view>
#include <utility>

#include "platform/screen_buffer.h"

namespace platform::scenes {

inline void Fill(ScreenBuffer& s, int x0, int y0, int w, int h, uint8_t ch, uint8_t attr) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (s.Contains(x, y)) s.At(x, y) = {ch, attr};
    }
  }
}

// Text with ~hot~ letters in the second attribute.
inline void Text(ScreenBuffer& s, int x, int y, std::string_view text, uint8_t attr,
                 uint8_t hotAttr) {
  bool hot = false;
  for (char c : text) {
    if (c == '~') {
      hot = !hot;
      continue;
    }
    if (s.Contains(x, y)) s.At(x, y) = {static_cast<uint8_t>(c), hot ? hotAttr : attr};
    ++x;
  }
}

inline void Box(ScreenBuffer& s, int x0, int y0, int w, int h, uint8_t attr, bool dbl) {
  const uint8_t tl = dbl ? 0xC9 : 0xDA, tr = dbl ? 0xBB : 0xBF, bl = dbl ? 0xC8 : 0xC0,
                br = dbl ? 0xBC : 0xD9, hz = dbl ? 0xCD : 0xC4, vt = dbl ? 0xBA : 0xB3;
  Fill(s, x0, y0, w, h, ' ', attr);
  Fill(s, x0 + 1, y0, w - 2, 1, hz, attr);
  Fill(s, x0 + 1, y0 + h - 1, w - 2, 1, hz, attr);
  Fill(s, x0, y0 + 1, 1, h - 2, vt, attr);
  Fill(s, x0 + w - 1, y0 + 1, 1, h - 2, vt, attr);
  s.At(x0, y0) = {tl, attr};
  s.At(x0 + w - 1, y0) = {tr, attr};
  s.At(x0, y0 + h - 1) = {bl, attr};
  s.At(x0 + w - 1, y0 + h - 1) = {br, attr};
}

// Darkens the two columns right of and the row below a rectangle.
inline void Shadow(ScreenBuffer& s, int x0, int y0, int w, int h) {
  for (int y = y0 + 1; y <= y0 + h; ++y) {
    for (int x = x0 + 2; x < x0 + w + 2; ++x) {
      const bool inside = x < x0 + w && y < y0 + h;
      if (!inside && s.Contains(x, y)) s.At(x, y).attr = 0x08;
    }
  }
}

// Desktop, menu bar and status line, with a dialog of labels and input lines at (left, top).
inline ScreenBuffer Desktop(int width, int height, int left, int top) {
  ScreenBuffer s(width, height);
  Fill(s, 0, 0, width, height, 0xB1, 0x71);
  Fill(s, 0, 0, width, 1, ' ', 0x70);
  Text(s, 1, 0, " ~\xf0~  ~F~ile  ~O~ptions  ~W~indow  ~H~elp", 0x70, 0x74);
  Fill(s, 0, height - 1, width, 1, ' ', 0x70);
  Text(s, 1, height - 1, "~F1~ Help  ~Alt-X~ Exit  ~Alt-F3~ Close  ~F10~ Menu", 0x70, 0x74);
  const int w = 44, h = 14;
  Box(s, left, top, w, h, 0x7F, true);
  Text(s, left + (w - 16) / 2, top, " Select Printer ", 0x7F, 0x7F);
  const char* labels[] = {"~N~ame", "~F~onts", "~M~odes", "F~e~eder", "C~h~ars"};
  for (int i = 0; i < 5; ++i) {
    Text(s, left + 3, top + 2 + 2 * i, labels[i], 0x70, 0x7E);
    Fill(s, left + 13, top + 2 + 2 * i, 26, 1, ' ', 0x1F);
    Text(s, left + 14, top + 2 + 2 * i, "Epson FX-80 compatible", 0x1F, 0x1F);
  }
  Shadow(s, left, top, w, h);
  return s;
}

// A menu box under "File" with item `selected` highlighted.
inline ScreenBuffer MenuOpen(int selected) {
  ScreenBuffer s = Desktop(80, 25, 20, 6);
  const char* items[] = {"~O~pen            F3", "~C~hange Dir", "~D~OS shell",
                         "E~x~it         Alt-X"};
  Box(s, 5, 1, 24, 6, 0x70, false);
  for (int i = 0; i < 4; ++i) {
    const uint8_t attr = i == selected ? 0x20 : 0x70;
    Fill(s, 6, 2 + i, 22, 1, ' ', attr);
    Text(s, 7, 2 + i, items[i], attr, i == selected ? 0x2E : 0x74);
  }
  Shadow(s, 5, 1, 24, 6);
  return s;
}

// A window with a list of printer names, line `focused` focused.
inline ScreenBuffer ListFocus(int focused) {
  ScreenBuffer s = Desktop(80, 25, 30, 8);
  Box(s, 2, 2, 36, 18, 0x1F, true);
  const char* names[] = {"Epson FX-80", "Epson LQ-850", "HP LaserJet II", "HP DeskJet 500",
                         "IBM Proprinter", "NEC P6", "Okidata ML-320", "Panasonic KX-P1124",
                         "Star NL-10", "Citizen 120D", "Brother M-1509", "Canon BJ-10e"};
  for (int i = 0; i < 12; ++i) {
    const uint8_t attr = i == focused ? 0x2F : 0x30;
    Fill(s, 4, 4 + i, 32, 1, ' ', attr);
    Text(s, 5, 4 + i, names[i], attr, attr);
  }
  Shadow(s, 2, 2, 36, 18);
  return s;
}

// A list of numbered names from `top` on, ten lines, line `focused` focused, with a scroll bar.
inline ScreenBuffer NumberedList(int top, int focused) {
  ScreenBuffer s = Desktop(80, 25, 12, 3);
  Box(s, 12, 3, 55, 18, 0x70, true);
  for (int i = 0; i < 10; ++i) {
    const uint8_t attr = top + i == focused ? 0x2F : 0x30;
    Fill(s, 15, 6 + i, 34, 1, ' ', attr);
    char name[24];
    std::snprintf(name, sizeof name, "Printer model %04d", top + i);
    Text(s, 16, 6 + i, name, attr, attr);
  }
  Fill(s, 49, 6, 1, 10, 0xB1, 0x31);
  s.At(49, 6 + top / 100) = {0xFE, 0x31};
  return s;
}

// A character chart of 32 x 8 cells with the cursor on character ch, the line under it that
// reports the character, and an input line further down with its replacement code.
inline ScreenBuffer CharChart(int ch) {
  ScreenBuffer s = Desktop(80, 25, 12, 3);
  Box(s, 21, 3, 38, 19, 0x70, true);
  for (int c = 0; c < 256; ++c) s.At(25 + c % 32, 5 + c / 32) = {static_cast<uint8_t>(c), 0x70};
  char report[40];
  std::snprintf(report, sizeof report, "  Char: %c Decimal: %3d Hex: %02X  ", ch, ch, ch);
  Text(s, 24, 14, report, 0x70, 0x70);
  Fill(s, 24, 17, 32, 1, ' ', 0x1F);
  char code[8];
  std::snprintf(code, sizeof code, "^[R%03d", ch);
  Text(s, 25, 17, code, 0x1F, 0x1F);
  s.cursor = {25 + ch % 32, 5 + ch / 32, true, CursorShape::Underline};
  return s;
}

// A field of blanks with a hundred stars at random cells (seeded, so always the same), after
// `steps` steps: each step a few stars grow by one phase, and a few vanish and come back as a dot
// somewhere else.
inline ScreenBuffer StarField(int steps) {
  static constexpr uint8_t kPhases[] = {0xFA, 0xF9, 0x07, 0x04, 0xFE, 0x0F, '*'};
  ScreenBuffer s(80, 25);
  Fill(s, 0, 0, 80, 25, ' ', 0x07);
  std::minstd_rand random(1);
  struct Star {
    int x, y, phase;
  } stars[100];
  for (Star& star : stars) star = {static_cast<int>(random() % 80), static_cast<int>(random() % 25), 0};
  for (int step = 0; step < steps; ++step) {
    for (Star& star : stars) {
      bool gone = false;
      if (star.phase > 0) {
        gone = ++star.phase == 7;
      } else if (random() % 100 == 0) {
        star.phase = 1;
      } else {
        gone = random() % 50 == 0;
      }
      if (gone) star = {static_cast<int>(random() % 80), static_cast<int>(random() % 25), 0};
    }
  }
  for (const Star& star : stars) s.At(star.x, star.y) = {kPhases[star.phase], 0x07};
  return s;
}

inline std::pair<ScreenBuffer, ScreenBuffer> MenuHighlightMove() { return {MenuOpen(0), MenuOpen(1)}; }
inline std::pair<ScreenBuffer, ScreenBuffer> ListLineMove() { return {ListFocus(3), ListFocus(4)}; }
inline std::pair<ScreenBuffer, ScreenBuffer> WindowDragStep() {
  return {Desktop(80, 25, 16, 5), Desktop(80, 25, 17, 5)};
}

inline std::pair<ScreenBuffer, ScreenBuffer> ListPageDown() {
  return {NumberedList(0, 9), NumberedList(10, 19)};
}
inline std::pair<ScreenBuffer, ScreenBuffer> ChartCursorMove() { return {CharChart(65), CharChart(66)}; }
inline std::pair<ScreenBuffer, ScreenBuffer> StarFieldStep() { return {StarField(40), StarField(41)}; }

inline int ChangedCells(const ScreenBuffer& a, const ScreenBuffer& b) {
  int changed = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) changed += a.At(x, y) == b.At(x, y) ? 0 : 1;
  }
  return changed;
}

}  // namespace platform::scenes
