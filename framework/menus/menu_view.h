// TMenuView: the base of the menu bar and the pull-down boxes. It shows one TMenu, tracks the
// highlighted item (Current) while it runs modally and opens submenus as boxes of their own,
// each knowing the menu view that opened it (ParentMenu).
//
// Running a menu (Execute) returns the command chosen, 0 when the menu was left without one.
// Keys: Up/Down (boxes) and Left/Right (the bar) move the highlight, skipping separators; Home
// and End go to the first and last item; Enter or the item's hot letter chooses it; Esc closes
// one level (a pull-down first, then the bar); Left/Right inside a pull-down of the bar move to
// the neighbouring pull-down; Alt+letter goes to that menu of the bar, Alt+Space to the one
// whose hot letter is F0h (the system menu). Mouse: a press or a drag highlights the item under
// the pointer, the release chooses it; a press or a release outside every menu closes them. Items whose Disabled flag is set (kept equal to "command disabled in the command
// set" on every cmCommandSetChanged) are drawn greyed and cannot be chosen.
//
// Stored form: the view header, then the menu (menu.h). Colours (palette cpMenuView, into the
// application palette's menu entries): 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected
// disabled, 6 shortcut selected.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/menus/menu.h"
#include "framework/views/view.h"

inline constexpr TPalette cpMenuView{"\x02\x03\x04\x05\x06\x07", 6};

class TMenuView : public TView {
 public:
  // A view of menu, which the caller keeps alive for the view's lifetime.
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
  // Loads the view header and the menu, which the view then owns.
  explicit TMenuView(TStream& s);

  void Store(TStream& s) const override;

  TMenuView* ParentMenu = nullptr;
  TMenu* Menu = nullptr;
  TMenuItem* Current = nullptr;

  uint16_t Execute() override;
  // The enabled item of this menu whose hot letter is ch (any case), or nullptr.
  TMenuItem* FindItem(char ch);
  // Where item is drawn, in the view's coordinates.
  virtual TRect GetItemRect(TMenuItem* item);
  // The help context of the highlighted item, of this menu or of the nearest parent menu with
  // one; the view's own when no highlighted item has one.
  uint16_t GetHelpCtx() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The enabled command item anywhere in the tree whose KeyCode is keyCode, or nullptr.
  TMenuItem* HotKey(uint16_t keyCode);
  // The view that shows a submenu; bounds is the room it may take, in the owner's coordinates.
  virtual std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* menu,
                                                TMenuView* parentMenu);

 protected:
  // Sets every command item's Disabled flag from the command set; true when one changed.
  bool UpdateMenu(TMenu* menu);
  // The attribute pair for an item: normal or selected, enabled or disabled, with its shortcut.
  uint16_t ItemColor(const TMenuItem* item);

  std::unique_ptr<TMenu> ownedMenu_;

 private:
  enum class MenuAction { Nothing, Select, Return };

  TMenuView* TopMenu();
  void TrackMouse(const TEvent& e, bool& mouseActive);
  void TrackKey(bool findNext);
  bool MouseInOwner(const TEvent& e);
  bool MouseInMenus(const TEvent& e);
  // Runs a menu selection started by event (a press, an Alt+letter, cmMenu) and turns the
  // chosen command into a command event.
  void DoSelect(TEvent& event);

  // Set when Esc closed this menu, so that the bar which opened it stays open.
  bool closedByEsc_ = false;
};
