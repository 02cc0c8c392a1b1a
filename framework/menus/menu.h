// The menu tree: TMenu holds a singly linked list of TMenuItem; an item is a command item, a
// submenu or a separator line, and owns its successor and its submenu.
//
// An item with an empty Name is a separator; its other fields carry no meaning but are kept, so
// a stored menu is written back byte for byte. An item with a Name and Command 0 is a submenu
// (SubMenu, possibly empty); one with a Name and a Command is a command item whose Param is the
// key text shown at its right.
//
// Stored form of a menu: a sequence of items, each introduced by the byte FFh, ended by 00h.
//   item     = FFh, Name (string), Command (uint16), Disabled (uint8), KeyCode (uint16),
//              HelpCtx (uint16), then
//              - a complete nested menu when Name is not empty and Command is 0,
//              - Param (string) when Name is not empty and Command is not 0,
//              - nothing for a separator.
// Readers are bounded: at most kMaxMenuItems items in one menu and kMaxMenuDepth nested levels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TStream;
struct TMenu;

struct TMenuItem {
  std::unique_ptr<TMenuItem> Next;
  std::string Name;
  uint16_t Command = 0;
  bool Disabled = false;
  uint16_t KeyCode = 0;
  uint16_t HelpCtx = 0;
  std::string Param;
  std::unique_ptr<TMenu> SubMenu;

  bool IsSeparator() const { return Name.empty(); }
  bool IsSubMenu() const { return !Name.empty() && Command == 0; }
};

struct TMenu {
  std::unique_ptr<TMenuItem> Items;
  // The item highlighted when the menu opens; one of Items or nullptr.
  TMenuItem* Default = nullptr;
};

inline constexpr int kMaxMenuItems = 255;
inline constexpr int kMaxMenuDepth = 8;

// Builders for menus made in code, in the nesting style:
//   NewMenu(NewSubMenu("~F~ile", hc, NewMenu(NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hc)),
//           NewSubMenu(...)))
std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);
// A submenu given as nullptr becomes an empty menu. A menu of items whose default is the first.
std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);

// Reads a stored menu. Empty, with the stream's Status set, on a read error or when the menu is
// nested too deeply or holds too many items.
std::unique_ptr<TMenu> LoadMenu(TStream& s);
void StoreMenu(TStream& s, const TMenu& menu);

// The item with that command in the tree: walks the items in order, searching each submenu first
// (recursively); a command item matches when its command is equal and it is not disabled (or
// whether or not it is, with disabledToo: for an item that shows a state kept up to date while
// its command is disabled). Separators never match. nullptr when nothing matches.
TMenuItem* FindMenuItem(TMenu* menu, uint16_t command, bool disabledToo = false);
