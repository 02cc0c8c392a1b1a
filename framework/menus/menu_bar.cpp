// TMenuBar: drawing the top line and the rectangles of its names.
#include "framework/menus/menu_bar.h"

#include "framework/menus/menu_box.h"

// Lays the top-level names out in one row and reports the same cells as rectangles. Draw and
// GetItemRect each walk the list from column 1 and add the name's width plus 2, so a change to the
// spacing must be made in both. NewSubView supplies the box for an item's submenu.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr) {
  // The base already holds the raw pointer; moving the owner leaves the menu at the same address.
  ownedMenu_ = std::move(menu);
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
}

TMenuBar::TMenuBar(TStream& s) : TMenuView(s) {}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(0x0301)), Size.x);
  int x = 1;
  if (Menu) {
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
      if (p->IsSeparator()) continue;
      int l = CStrLen(p->Name);
      // The last letter lands in column x + l, which must lie inside the row.
      if (x + l < Size.x) {
        uint16_t color = ItemColor(p);
        b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
        b.MoveCStr(x + 1, p->Name, color);
        b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(color), 1);
      }
      x += l + 2;
    }
  }
  WriteLine(0, 0, Size.x, 1, b);
}

TRect TMenuBar::GetItemRect(TMenuItem* item) {
  TRect r(1, 0, 1, 1);
  for (TMenuItem* p = Menu ? Menu->Items.get() : nullptr; p; p = p->Next.get()) {
    // With "~F~ile" first, its rectangle spans columns 1 to 7 and the next name starts at 7; a
    // separator gets an empty width.
    r.a.x = r.b.x;
    if (!p->IsSeparator()) r.b.x += CStrLen(p->Name) + 2;
    if (p == item) return r;
  }
  return TRect(0, 0, 0, 0);
}

std::unique_ptr<TMenuView> TMenuBar::NewSubView(const TRect& bounds, TMenu* menu,
                                                TMenuView* parentMenu) {
  return std::make_unique<TMenuBox>(bounds, menu, parentMenu);
}
