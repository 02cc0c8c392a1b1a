// Writing cells of a view to the screen through the owner chain, and placing the cursor.
#include "framework/views/view_write.h"

#include <algorithm>

#include "framework/views/group.h"
#include "framework/views/view.h"
#include "platform/screen_buffer.h"

namespace {

// Removes [a, b) from every piece.
void Cut(std::vector<TRowPiece>& pieces, int a, int b) {
  std::vector<TRowPiece> out;
  // The pieces never overlap, so one cut can split at most one of them in two.
  out.reserve(pieces.size() + 1);
  for (const TRowPiece& p : pieces) {
    if (b <= p.x1 || a >= p.x2) {
      out.push_back(p);
      continue;
    }
    // Cutting [3, 6) from [0, 10) leaves [0, 3) and [6, 10); a piece wholly inside the range
    // leaves nothing.
    if (p.x1 < a) out.push_back({p.x1, a, p.shadow});
    if (b < p.x2) out.push_back({b, p.x2, p.shadow});
  }
  pieces.swap(out);
}

// Marks [a, b) of every piece as shadowed.
void Shade(std::vector<TRowPiece>& pieces, int a, int b) {
  std::vector<TRowPiece> out;
  out.reserve(pieces.size() + 2);
  for (const TRowPiece& p : pieces) {
    // A piece already in shadow passes whole, so overlapping shadows do not split it further.
    if (p.shadow || b <= p.x1 || a >= p.x2) {
      out.push_back(p);
      continue;
    }
    int m1 = std::max(p.x1, a);
    int m2 = std::min(p.x2, b);
    if (p.x1 < m1) out.push_back({p.x1, m1, false});
    out.push_back({m1, m2, true});
    if (m2 < p.x2) out.push_back({m2, p.x2, false});
  }
  pieces.swap(out);
}

void ClipTo(std::vector<TRowPiece>& pieces, int a, int b) {
  for (TRowPiece& p : pieces) {
    p.x1 = std::max(p.x1, a);
    p.x2 = std::min(p.x2, b);
  }
  std::erase_if(pieces, [](const TRowPiece& p) { return p.x1 >= p.x2; });
}

}  // namespace

// Walks from the view to the root, shifting the pieces into each owner's coordinates, then
// clipping and covering them there. On true, out holds screen coordinates; on false its contents
// may be half converted and must not be used.
bool ClipViewRow(TView* view, int y, int x1, int x2, bool markLocked, TClippedRow& out) {
  // A framed view owns the ring of its box as well.
  const int ring = (view->Options & ofFramed) ? 1 : 0;
  if (!view->GetState(sfExposed) || y < -ring || y >= view->Size.y + ring) return false;
  x1 = std::max(x1, -ring);
  x2 = std::min(x2, view->Size.x + ring);
  if (x1 >= x2) return false;
  // Pieces are kept in the coordinates of the current level: first the view's own.
  out.pieces.assign(1, TRowPiece{x1, x2, false});
  int dx = 0;
  int cy = y;
  TView* cur = view;
  while (cur->Owner != nullptr) {
    TGroup* g = cur->Owner;
    dx += cur->Origin.x;
    cy += cur->Origin.y;
    for (TRowPiece& p : out.pieces) {
      p.x1 += cur->Origin.x;
      p.x2 += cur->Origin.x;
    }
    if (cy < g->Clip.a.y || cy >= g->Clip.b.y) return false;
    ClipTo(out.pieces, g->Clip.a.x, g->Clip.b.x);
    // Siblings listed before cur lie in front of it, so the scan stops at cur.
    for (TView* s : g->Subviews()) {
      if (s == cur) break;
      if (!s->GetState(sfVisible)) continue;
      TRect b = s->GetBounds();
      if (s->Options & ofFramed) b.Grow(1, 1);
      bool shadow = s->GetState(sfShadow);
      if (cy >= b.a.y && cy < b.b.y) {
        Cut(out.pieces, b.a.x, b.b.x);
        // With a shadow 2 wide and 1 high, a view at (2,1)-(6,3) shades columns 6 and 7 on row 2
        // here, and columns 4 to 7 on row 3 in the branch below.
        if (shadow && cy >= b.a.y + shadowSize.y) Shade(out.pieces, b.b.x, b.b.x + shadowSize.x);
      } else if (shadow && cy >= b.b.y && cy < b.b.y + shadowSize.y) {
        Shade(out.pieces, b.a.x + shadowSize.x, b.b.x + shadowSize.x);
      }
      if (out.pieces.empty()) return false;
    }
    if (out.pieces.empty()) return false;
    // Tested after clipping, so a row already covered or clipped away at this level does not ask
    // the locked group for a redraw.
    if (g->LockFlag > 0 && markLocked) {
      g->MarkLockedDraw();
      return false;
    }
    cur = g;
  }
  auto* root = dynamic_cast<TGroup*>(cur);
  if (root == nullptr || root->Screen() == nullptr) return false;
  dx += cur->Origin.x;
  cy += cur->Origin.y;
  for (TRowPiece& p : out.pieces) {
    p.x1 += cur->Origin.x;
    p.x2 += cur->Origin.x;
  }
  out.screen = root->Screen();
  if (cy < 0 || cy >= out.screen->Height()) return false;
  ClipTo(out.pieces, 0, out.screen->Width());
  out.y = cy;
  out.dx = dx;
  return !out.pieces.empty();
}

void TView::WriteBuf(int x, int y, int w, int h, const TCell* buf) {
  if (w <= 0) return;
  TClippedRow row;
  for (int i = 0; i < h; ++i) {
    if (!ClipViewRow(this, y + i, x, x + w, true, row)) continue;
    // Rows in buf lie w cells apart, so w is the stride and must stay the caller's full width even
    // when part of it is clipped.
    const TCell* src = buf + static_cast<size_t>(i) * static_cast<size_t>(w);
    for (const TRowPiece& p : row.pieces) {
      for (int sx = p.x1; sx < p.x2; ++sx) {
        // Turns a screen column back into a source index: with row.dx 10 and x 2, screen column 15
        // reads cell 3.
        TCell cell = src[sx - row.dx - x];
        if (p.shadow) cell.attr = shadowAttr;
        row.screen->At(sx, row.y) = cell;
      }
    }
  }
}

// Repeats the one row of buf on h successive rows, unlike WriteBuf, which reads a new row for
// each.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  w = std::min(w, maxViewWidth);
  if (w <= 0) return;
  TClippedRow row;
  for (int i = 0; i < h; ++i) {
    if (!ClipViewRow(this, y + i, x, x + w, true, row)) continue;
    for (const TRowPiece& p : row.pieces) {
      for (int sx = p.x1; sx < p.x2; ++sx) {
        TCell cell = buf[sx - row.dx - x];
        if (p.shadow) cell.attr = shadowAttr;
        row.screen->At(sx, row.y) = cell;
      }
    }
  }
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  count = std::min(count, maxViewWidth);
  if (count <= 0) return;
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), count);
  WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  TDrawBuffer b;
  int n = b.MoveStr(0, str, MapColor(color));
  WriteLine(x, y, n, 1, b);
}

platform::CursorState FocusedCursor(TGroup* root) {
  platform::CursorState c;
  TView* v = root;
  // Follows Current downward while it is focused; a current view that is not a group ends the walk
  // through the failed cast, with v left on it.
  for (auto* g = root; g != nullptr && g->Current != nullptr && g->Current->GetState(sfFocused);
       g = dynamic_cast<TGroup*>(g->Current)) {
    v = g->Current;
  }
  if (!v->GetState(sfCursorVis) || !v->GetState(sfFocused) || !v->GetExtent().Contains(v->Cursor)) {
    return c;
  }
  TClippedRow row;
  // markLocked is false because nothing is drawn here: a locked owner neither hides the cursor nor
  // gets a redraw request.
  if (!ClipViewRow(v, v->Cursor.y, v->Cursor.x, v->Cursor.x + 1, false, row)) return c;
  c.x = v->Cursor.x + row.dx;
  c.y = row.y;
  c.visible = true;
  c.shape = v->GetState(sfCursorIns) ? platform::CursorShape::Block
                                     : platform::CursorShape::Underline;
  return c;
}
