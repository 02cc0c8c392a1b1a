// TMenuBar: the top line of the screen with the names of the top-level menus, each opening a
// pull-down box (TMenuBox) below its name. It preprocesses keys, so Alt+letter opens a menu and
// an item's hot key fires its command whatever view is focused; F10 (cmMenu) or a press on the
// bar starts the menu. It grows with its owner's right edge.
//
// Layout: the names start at column 1, each as " name " (its width without tildes plus 2); a name
// that does not fit entirely is not drawn.
//
// Stored form (id 40): the menu view's stored form (menu_view.h).
#pragma once

#include <memory>

#include "framework/menus/menu_view.h"

inline constexpr uint16_t idMenuBar = 40;

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);
  explicit TMenuBar(TStream& s);

  uint16_t ObjType() const override { return idMenuBar; }

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;
  std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* menu,
                                        TMenuView* parentMenu) override;
};
