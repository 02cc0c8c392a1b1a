// The menu tree: builders, the bounded reader and writer of stored menus, FindMenuItem.
#include "framework/menus/menu.h"

#include "framework/objects/stream.h"

namespace {

// Converts a tree of menus to a flat run of bytes and back, builds such trees in code and searches
// them by command. Reading and writing both recurse at a submenu and must test an item's kind in
// the same order. No kind is stored: Name and Command decide what follows HelpCtx.
constexpr uint8_t kItemMark = 0xFF;
constexpr uint8_t kMenuEnd = 0x00;

// depth is 0 for the outermost menu, so eight levels below it load and a ninth fails. On failure
// the owning pointers free whatever was already built.
std::unique_ptr<TMenu> LoadMenuAt(TStream& s, int depth) {
  if (depth > kMaxMenuDepth) {
    s.Error(stError, 0);
    return nullptr;
  }
  auto menu = std::make_unique<TMenu>();
  // tail is the empty link the next item goes into, so items keep their stored order without
  // walking the list.
  std::unique_ptr<TMenuItem>* tail = &menu->Items;
  int count = 0;
  for (;;) {
    uint8_t mark = s.ReadU8();
    if (!s.Ok()) return nullptr;
    if (mark == kMenuEnd) break;
    // The count rises before the comparison: 255 items pass, the mark of a 256th is refused.
    if (mark != kItemMark || ++count > kMaxMenuItems) {
      s.Error(stError, 0);
      return nullptr;
    }
    auto item = std::make_unique<TMenuItem>();
    item->Name = s.ReadStr();
    item->Command = s.ReadU16();
    item->Disabled = s.ReadU8() != 0;
    item->KeyCode = s.ReadU16();
    item->HelpCtx = s.ReadU16();
    if (item->IsSubMenu()) {
      item->SubMenu = LoadMenuAt(s, depth + 1);
      if (!item->SubMenu) return nullptr;
    } else if (!item->IsSeparator()) {
      item->Param = s.ReadStr();
    }
    if (!s.Ok()) return nullptr;
    *tail = std::move(item);
    tail = &(*tail)->Next;
  }
  menu->Default = menu->Items.get();
  return menu;
}

}  // namespace

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  item->Name = std::move(name);
  item->Command = command;
  item->KeyCode = keyCode;
  item->HelpCtx = helpCtx;
  item->Param = std::move(param);
  return item;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  item->Name = std::move(name);
  item->HelpCtx = helpCtx;
  // Command stays 0, which makes a named item a submenu; a null subMenu is replaced so SubMenu is
  // set.
  item->SubMenu = subMenu ? std::move(subMenu) : std::make_unique<TMenu>();
  return item;
}

std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->Next = std::move(next);
  return item;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
  auto menu = std::make_unique<TMenu>();
  menu->Items = std::move(items);
  menu->Default = menu->Items.get();
  return menu;
}

std::unique_ptr<TMenu> LoadMenu(TStream& s) { return LoadMenuAt(s, 0); }

void StoreMenu(TStream& s, const TMenu& menu) {
  for (const TMenuItem* item = menu.Items.get(); item; item = item->Next.get()) {
    s.WriteU8(kItemMark);
    s.WriteStr(item->Name);
    s.WriteU16(item->Command);
    s.WriteU8(item->Disabled ? 1 : 0);
    s.WriteU16(item->KeyCode);
    s.WriteU16(item->HelpCtx);
    if (item->IsSubMenu()) {
      if (item->SubMenu) {
        StoreMenu(s, *item->SubMenu);
      } else {
        // A lone end mark is an empty menu, so a missing submenu loads back as an empty one.
        s.WriteU8(kMenuEnd);
      }
    } else if (!item->IsSeparator()) {
      s.WriteStr(item->Param);
    }
  }
  s.WriteU8(kMenuEnd);
}

TMenuItem* FindMenuItem(TMenu* menu, uint16_t command, bool disabledToo) {
  if (!menu) return nullptr;
  for (TMenuItem* item = menu->Items.get(); item; item = item->Next.get()) {
    if (item->IsSubMenu()) {
      // The submenu's own Disabled flag is not consulted, and a miss inside continues with the
      // item after it.
      if (TMenuItem* found = FindMenuItem(item->SubMenu.get(), command, disabledToo)) return found;
    } else if (!item->IsSeparator() && item->Command == command &&
               (disabledToo || !item->Disabled)) {
      return item;
    }
  }
  return nullptr;
}
