// The character chart of the conversion editor: all 256 characters in 32 columns by 8 rows, the
// cell (x, y) standing for the character 32 * y + x. The view's cursor is the current cell.
//
// TCharTable moves the cursor by keys and mouse and announces the current cell to its owner
// with the broadcast cmCharFocused (the character number in infoLong) after every key and every
// mouse position inside it, whether the cell changed or not. Home goes to 0, End to 255, the
// arrows move one cell and stop at the edges; any other key goes to the cell of its character
// code (so a key without one, Del, Ins or F2, goes to 0). A press drags the cursor along while
// the button is held; outside the chart the last cell inside stays. A first click on a chart
// without the focus only focuses it.
//
// TCharChart, the chart of the dialog, leaves Esc, Tab and Enter to its owner (cancel, next
// control, default button); Shift+Tab is a key like any other and goes to 0.
#pragma once

#include <cstdint>

#include "editor/printer_commands.h"
#include "framework/views/view.h"

class TCharTable : public TView {
 public:
  static constexpr int kColumns = 32;
  static constexpr int kRows = 8;

  explicit TCharTable(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;

  // The character of the current cell.
  int CurrentChar() const { return Cursor.y * kColumns + Cursor.x; }

 private:
  void MoveToCell(int x, int y);
  void Announce();
};

class TCharChart : public TCharTable {
 public:
  using TCharTable::TCharTable;

  void HandleEvent(TEvent& event) override;
};
