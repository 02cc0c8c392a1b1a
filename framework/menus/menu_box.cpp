// TMenuBox: its size from the items, the frame lines and the item rows.
#include "framework/menus/menu_box.h"

#include <algorithm>

#include "framework/views/group.h"

namespace {

// The box for menu within bounds.
TRect BoxRect(const TRect& bounds, const TMenu* menu) {
  // The height starts at the two frame rows, and every item, separators included, adds one.
  int w = 10;
  int h = 2;
  if (menu) {
    for (const TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
      if (!p->IsSeparator()) {
        // Three cells on each side of the name hold the outer blank, the frame and an inner blank.
        // "~O~pen" with key text "F3" needs 4 + 6 + 2 + 2 = 14.
        int l = CStrLen(p->Name) + 6;
        if (p->IsSubMenu()) {
          l += 3;
        } else if (!p->Param.empty()) {
          l += CStrLen(p->Param) + 2;
        }
        w = std::max(l, w);
      }
      ++h;
    }
  }
  TRect r = bounds;
  // The size is never cut down. With room from column 70 to 80 and a width of 14, the box keeps
  // the right edge and starts at 66, left of the room.
  if (r.a.x + w < r.b.x) {
    r.b.x = r.a.x + w;
  } else {
    r.a.x = r.b.x - w;
  }
  if (r.a.y + h < r.b.y) {
    r.b.y = r.a.y + h;
  } else {
    r.a.y = r.b.y - h;
  }
  return r;
}

// One row of the frame: a blank, the left character, the fill, the right character, a blank.
void FrameLine(TDrawBuffer& b, int width, const char* chars, uint8_t frameColor,
               uint8_t fillColor) {
  b.MoveChar(0, ' ', frameColor, 1);
  b.MoveChar(1, chars[0], frameColor, 1);
  // Only the fill takes fillColor, so an item's colour stops short of the frame.
  b.MoveChar(2, chars[1], fillColor, width - 4);
  b.MoveChar(width - 2, chars[2], frameColor, 1);
  b.MoveChar(width - 1, ' ', frameColor, 1);
}

constexpr char kTop[] = "\xDA\xC4\xBF";
constexpr char kItem[] = "\xB3 \xB3";
constexpr char kLine[] = "\xC3\xC4\xB4";
constexpr char kBottom[] = "\xC0\xC4\xD9";
constexpr char kSubMenuMark = '\x10';

}  // namespace

// room_ keeps the corner that was asked for, not the shifted one, so a later placement can move
// the box back once there is space.
TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(BoxRect(bounds, menu), menu, parentMenu), room_(bounds.a) {
  State |= sfShadow;
  Options |= ofPreProcess;
}

TMenuBox::TMenuBox(TStream& s) : TMenuView(s), room_(Origin) {}

void TMenuBox::CalcBounds(TRect& bounds, TPoint) {
  // Without an owner the room is exactly the box's own size, which puts the box back at room_.
  const TPoint ownerSize = Owner != nullptr ? Owner->Size : room_ + Size;
  bounds = BoxRect(TRect(room_.x, room_.y, ownerSize.x, ownerSize.y), Menu);
}

void TMenuBox::Draw() {
  TDrawBuffer b;
  uint8_t normal = static_cast<uint8_t>(GetColor(0x0301));
  int y = 0;
  FrameLine(b, Size.x, kTop, normal, normal);
  WriteLine(0, y++, Size.x, 1, b);
  if (Menu) {
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
      if (p->IsSeparator()) {
        FrameLine(b, Size.x, kLine, normal, normal);
      } else {
        uint16_t color = ItemColor(p);
        // Fills the whole row first, since the buffer still holds the previous row and the texts
        // below cover only part of it.
        FrameLine(b, Size.x, kItem, normal, static_cast<uint8_t>(color));
        b.MoveCStr(3, p->Name, color);
        if (p->IsSubMenu()) {
          b.MoveChar(Size.x - 4, kSubMenuMark, static_cast<uint8_t>(color), 1);
        } else if (!p->Param.empty()) {
          // The key text ends at column Size.x - 4, the column of the submenu mark.
          b.MoveStr(Size.x - 3 - static_cast<int>(p->Param.size()), p->Param,
                    static_cast<uint8_t>(color));
        }
      }
      WriteLine(0, y++, Size.x, 1, b);
    }
  }
  FrameLine(b, Size.x, kBottom, normal, normal);
  WriteLine(0, y, Size.x, 1, b);
}

TRect TMenuBox::GetItemRect(TMenuItem* item) {
  int y = 1;
  // Rows must count as in Draw, separators included. An item that is not found yields the row
  // after the last item, which is the bottom frame.
  for (TMenuItem* p = Menu ? Menu->Items.get() : nullptr; p && p != item; p = p->Next.get()) ++y;
  return TRect(2, y, Size.x - 2, y + 1);
}

std::unique_ptr<TMenuView> TMenuBox::NewSubView(const TRect& bounds, TMenu* menu,
                                                TMenuView* parentMenu) {
  return std::make_unique<TMenuBox>(bounds, menu, parentMenu);
}
