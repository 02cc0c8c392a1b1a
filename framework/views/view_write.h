// The clipping walk shared by the writes of every view and by the placing of the cursor: a row
// segment of a view, cut by every owner's clip rectangle and by the visible views in front of the
// view and of each owner, with the cells under their shadows marked.
#pragma once

#include <vector>

#include "platform/screen_buffer.h"

class TGroup;
class TView;

struct TRowPiece {
  int x1;  // screen columns [x1, x2)
  int x2;
  bool shadow;
};

struct TClippedRow {
  platform::ScreenBuffer* screen = nullptr;
  int y = 0;   // screen row
  int dx = 0;  // screen column minus view column
  std::vector<TRowPiece> pieces;
};

// Clips [x1, x2) of row y of view (view coordinates; a framed view reaches one cell past its
// extent on every side, the ring of its box). False when nothing of it reaches a screen
// (hidden, covered, outside). With markLocked, a locked owner on the way records that it must be
// drawn when unlocked, and the row is dropped.
bool ClipViewRow(TView* view, int y, int x1, int x2, bool markLocked, TClippedRow& out);

// Where the terminal's cursor goes for a root group: the cursor of the view at the end of the
// focus chain when that view shows it (sfCursorVis) and the cell is inside the view and not
// covered; hidden otherwise. sfCursorIns gives the block shape.
platform::CursorState FocusedCursor(TGroup* root);
