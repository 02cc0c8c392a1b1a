// The stored menu bar and status line of the resource set, as data.
//
// The menu table lists the bar's submenus in order, each followed by its items and separator
// lines; the status table lists the definitions with their key items. Texts are CP437 bytes with
// tilde pairs marking the highlighted letters.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class MenuRowKind {
  SubMenu,  // starts a submenu of the menu bar
  Item,     // a command item of the current submenu
  Line,     // a separator line of the current submenu
};

struct MenuRow {
  MenuRowKind Kind;
  std::string_view Name{};
  uint16_t Command = 0;
  uint16_t KeyCode = 0;
  std::string_view Param{};  // the key text shown at the right of an item
  uint16_t HelpCtx = 0;
  bool Disabled = false;
};

struct StatusKeyRow {
  std::string_view Text;  // empty for a key binding that is not shown
  uint16_t KeyCode;
  uint16_t Command;
};

struct StatusDefRow {
  uint16_t Min;
  uint16_t Max;
  std::vector<StatusKeyRow> Keys;
};

const std::vector<MenuRow>& MenuBarRows();
const std::vector<StatusDefRow>& StatusLineRows();
