// TMenuBox: a pull-down menu in a single-line frame with a shadow. Items are listed one per row
// with the hot letter highlighted, the key text (Param) right-aligned and a "►" marking a
// submenu; separators are drawn as lines across the frame.
//
// Geometry: the box is as wide as its widest item needs (name + 6, plus key text + 2 or 3 for a
// submenu mark; at least 10) and two rows taller than its item count. It takes the top-left of
// the room it is given, or shifts left and up where the room is too small; when its owner changes
// size it is placed again the same way, so an open box follows a resize of the screen.
//
// Stored form (id 41): the menu view's stored form (menu_view.h).
#pragma once

#include "framework/menus/menu_view.h"

inline constexpr uint16_t idMenuBox = 41;

class TMenuBox : public TMenuView {
 public:
  // A box for menu (which the caller keeps alive) placed within bounds.
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
  explicit TMenuBox(TStream& s);

  uint16_t ObjType() const override { return idMenuBox; }

  void CalcBounds(TRect& bounds, TPoint delta) override;
  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;
  std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* menu,
                                        TMenuView* parentMenu) override;

 private:
  // The top-left corner of the room the box was given, in its owner's coordinates.
  TPoint room_;
};
