// TCharTable and TCharChart: drawing the 256 characters, the keys and the mouse.
#include "editor/char_chart.h"

#include <algorithm>

#include "framework/views/group.h"
#include "framework/views/keys.h"

// Paints a fixed grid of characters and turns keys and mouse positions into a cursor cell. The
// view's cursor is the only state: the current character is computed from it and not stored a
// second time. Both input paths go through MoveToCell, which clamps, and then through Announce,
// which sends the number to the owner. The derived chart holds back a few keys first and passes
// the rest on.
TCharTable::TCharTable(const TRect& bounds) : TView(bounds) { ShowCursor(); }

// Every character in the owner's static-text colour (entry 6 of a dialog's palette).
void TCharTable::Draw() {
  const auto color = static_cast<uint8_t>(GetColor(6));
  TDrawBuffer b;
  for (int y = 0; y < kRows; ++y) {
    b.MoveChar(0, ' ', color, Size.x);
    for (int x = 0; x < kColumns; ++x) b.PutChar(x, static_cast<char>(y * kColumns + x));
    WriteLine(0, y, Size.x, 1, b);
  }
}

void TCharTable::MoveToCell(int x, int y) {
  // Clamping each axis on its own keeps Left in its row: from 64, cell (0, 2), x becomes -1 and
  // then 0, not the end of row 1.
  SetCursor(std::clamp(x, 0, kColumns - 1), std::clamp(y, 0, kRows - 1));
}

void TCharTable::Announce() {
  Message(Owner, evBroadcast, cmCharFocused, static_cast<int32_t>(CurrentChar()));
}

void TCharTable::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    // The press itself is handled before MouseEvent waits for the next move or auto-repeat, so a
    // click without movement still selects a cell.
    do {
      if (MouseInView(event.mouse.where)) {
        const TPoint at = MakeLocal(event.mouse.where);
        MoveToCell(at.x, at.y);
        Announce();
      }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kbHome: MoveToCell(0, 0); break;
      case kbEnd: MoveToCell(kColumns - 1, kRows - 1); break;
      case kbUp: MoveToCell(Cursor.x, Cursor.y - 1); break;
      case kbDown: MoveToCell(Cursor.x, Cursor.y + 1); break;
      case kbLeft: MoveToCell(Cursor.x - 1, Cursor.y); break;
      case kbRight: MoveToCell(Cursor.x + 1, Cursor.y); break;
      default:
        // This inverts y * kColumns + x: 'A' is 65, which gives column 1, row 2.
        MoveToCell(event.keyDown.charCode % kColumns, event.keyDown.charCode / kColumns);
        break;
    }
    Announce();
    ClearEvent(event);
  }
}

void TCharChart::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown &&
      (event.keyDown.keyCode == kbEsc || event.keyDown.keyCode == kbTab ||
       event.keyDown.keyCode == kbEnter)) {
    // Calls TView directly, because the table's default case would take Esc as character 27 and
    // clear the event before the owner sees it.
    TView::HandleEvent(event);
    return;
  }
  TCharTable::HandleEvent(event);
}
