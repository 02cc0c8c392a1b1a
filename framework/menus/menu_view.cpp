// TMenuView: the modal menu loop shared by the bar and the boxes, hot letters and hot keys.
#include "framework/menus/menu_view.h"

#include "framework/views/group.h"
#include "framework/views/keys.h"

namespace {

// Runs menus modally over linked lists of items. HandleEvent passes a press, an Alt+letter or
// cmMenu to DoSelect, which has the owner run the view; Execute opens a submenu by running a
// further view in the same owner, so nested menus are nested calls linked by ParentMenu. An event
// that one level leaves unfinished is put back for the level that opened it. A chosen command
// travels the other way, as the result of each Execute, until DoSelect posts it as a command
// event. The Disabled flags live in the items themselves, so UpdateMenu has to run before a lookup
// can rely on them.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The letter of an Alt+letter key; Alt+Space stands for the system menu's hot letter F0h.
char MenuAltChar(uint16_t keyCode) {
  if (keyCode == kbAltSpace) return '\xF0';
  return GetAltChar(keyCode);
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu) {
  // HandleEvent hears of cmCommandSetChanged as a broadcast; without this bit the Disabled flags
  // would go stale.
  EventMask |= evBroadcast;
}

TMenuView::TMenuView(TStream& s) : TView(s) {
  ownedMenu_ = LoadMenu(s);
  Menu = ownedMenu_.get();
}

void TMenuView::Store(TStream& s) const {
  TView::Store(s);
  if (Menu) {
    // A view without a menu stores an empty one, because the loading constructor reads a menu
    // after every view header.
    StoreMenu(s, *Menu);
  } else {
    StoreMenu(s, TMenu{});
  }
}

TPalette TMenuView::GetPalette() const { return cpMenuView; }

uint16_t TMenuView::ItemColor(const TMenuItem* item) {
  bool selected = item == Current;
  // The low byte is the palette entry of the text, the high byte that of the shortcut: 0x0604
  // draws in entry 4 with the hot letter in 6. Disabled items name one entry twice, so their hot
  // letter does not stand out.
  if (item->Disabled) return GetColor(selected ? 0x0505 : 0x0202);
  return GetColor(selected ? 0x0604 : 0x0301);
}

TMenuItem* TMenuView::FindItem(char ch) {
  if (!Menu || ch == 0) return nullptr;
  // Only ch is folded here, so the match relies on ::HotKey giving an upper-case letter. F0h lies
  // outside a..z and passes unchanged.
  ch = UpperAscii(ch);
  for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
    if (!p->IsSeparator() && !p->Disabled && ::HotKey(p->Name) == ch) return p;
  }
  return nullptr;
}

// The base class knows no layout. With this empty rectangle TrackMouse finds no item until a
// derived class says where items are.
TRect TMenuView::GetItemRect(TMenuItem*) { return TRect(0, 0, 0, 0); }

uint16_t TMenuView::GetHelpCtx() {
  for (TMenuView* c = this; c; c = c->ParentMenu) {
    if (c->Current && !c->Current->IsSeparator() && c->Current->HelpCtx != hcNoContext) {
      return c->Current->HelpCtx;
    }
  }
  return HelpCtx;
}

namespace {
TMenuItem* FindHotKey(TMenu* menu, uint16_t keyCode) {
  if (!menu) return nullptr;
  for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
    if (p->IsSubMenu()) {
      // Searched depth first in list order, so the first of two items with the same key wins. A
      // submenu's own Disabled flag is not looked at.
      if (TMenuItem* found = FindHotKey(p->SubMenu.get(), keyCode)) return found;
    } else if (!p->IsSeparator() && !p->Disabled && p->KeyCode != kbNoKey &&
               p->KeyCode == keyCode) {
      return p;
    }
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenuView::HotKey(uint16_t keyCode) { return FindHotKey(Menu, keyCode); }

bool TMenuView::UpdateMenu(TMenu* menu) {
  bool changed = false;
  if (!menu) return changed;
  for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
    if (p->IsSubMenu()) {
      // The walk goes on after the first change, since each command item needs its flag set, not
      // just the answer.
      if (UpdateMenu(p->SubMenu.get())) changed = true;
    } else if (!p->IsSeparator()) {
      bool disabled = !CommandEnabled(p->Command);
      if (p->Disabled != disabled) {
        p->Disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect&, TMenu*, TMenuView*) {
  return nullptr;
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* p = this;
  while (p->ParentMenu) p = p->ParentMenu;
  return p;
}

void TMenuView::TrackMouse(const TEvent& e, bool& mouseActive) {
  TPoint mouse = MakeLocal(e.mouse.where);
  // Current itself is the loop variable: when the pointer is over no item it ends as nullptr,
  // which removes the highlight. mouseActive is set on a hit and not reset here.
  for (Current = Menu->Items.get(); Current; Current = Current->Next.get()) {
    if (GetItemRect(Current).Contains(mouse)) {
      mouseActive = true;
      return;
    }
  }
}

void TMenuView::TrackKey(bool findNext) {
  if (!Current) return;
  TMenuItem* start = Current;
  do {
    if (findNext) {
      Current = Current->Next ? Current->Next.get() : Menu->Items.get();
    } else {
      // The list has no back links, so the predecessor is found from the head; from the first item
      // the walk runs to the last and so wraps round. Stopping at start ends the outer loop even
      // when the menu holds nothing but separators.
      TMenuItem* prev = Menu->Items.get();
      if (prev == Current) {
        while (prev->Next) prev = prev->Next.get();
      } else {
        while (prev->Next.get() != Current) prev = prev->Next.get();
      }
      Current = prev;
    }
  } while (Current->IsSeparator() && Current != start);
}

bool TMenuView::MouseInOwner(const TEvent& e) {
  // A parent one row high is the bar; this asks whether the pointer is on the bar item that opened
  // this box.
  if (!ParentMenu || ParentMenu->Size.y != 1 || !ParentMenu->Current) return false;
  TPoint mouse = ParentMenu->MakeLocal(e.mouse.where);
  return ParentMenu->GetItemRect(ParentMenu->Current).Contains(mouse);
}

bool TMenuView::MouseInMenus(const TEvent& e) {
  for (TMenuView* p = ParentMenu; p; p = p->ParentMenu) {
    if (p->MouseInView(e.mouse.where)) return true;
  }
  return false;
}

uint16_t TMenuView::Execute() {
  bool autoSelect = false;
  bool mouseActive = false;
  uint16_t result = 0;
  MenuAction action = MenuAction::Nothing;
  TEvent e;
  closedByEsc_ = false;
  if (!Menu) return 0;
  // The outermost menu refreshes the flags of the whole tree, so the levels below need not.
  if (!ParentMenu) UpdateMenu(Menu);
  Current = Menu->Default;
  if (Current && Current->IsSeparator()) TrackKey(true);
  TMenuItem* itemShown = Current;
  DrawView();
  do {
    action = MenuAction::Nothing;
    GetEvent(e);
    switch (e.what) {
      case evMouseDown:
        if (MouseInView(e.mouse.where) || MouseInOwner(e)) {
          TrackMouse(e, mouseActive);
          if (Size.y == 1) autoSelect = true;
        } else {
          action = MenuAction::Return;
        }
        break;
      case evMouseUp:
        TrackMouse(e, mouseActive);
        if (MouseInOwner(e)) {
          // A release on the bar item that opened this box leaves the box open with its default
          // item highlighted, so a plain click on the bar works like a drag.
          Current = Menu->Default;
        } else if (Current && !Current->IsSeparator()) {
          action = MenuAction::Select;
        } else if (mouseActive || MouseInView(e.mouse.where) || !MouseInMenus(e)) {
          action = MenuAction::Return;
        } else {
          Current = Menu->Default ? Menu->Default : Menu->Items.get();
        }
        break;
      case evMouseMove:
        if (e.mouse.buttons != 0) {
          TrackMouse(e, mouseActive);
          if (!(MouseInView(e.mouse.where) || MouseInOwner(e)) && MouseInMenus(e)) {
            // A drag from this box onto a parent menu closes the box; the event is put back below,
            // and the parent goes on tracking it.
            action = MenuAction::Return;
          }
        }
        break;
      case evKeyDown:
        switch (e.keyDown.keyCode) {
          case kbUp:
          case kbDown:
            if (Size.y != 1) {
              TrackKey(e.keyDown.keyCode == kbDown);
            } else if (e.keyDown.keyCode == kbDown) {
              autoSelect = true;
            }
            break;
          case kbLeft:
          case kbRight:
            if (!ParentMenu) {
              TrackKey(e.keyDown.keyCode == kbRight);
            } else {
              // The arrow key is put back on leaving, and the bar then moves its highlight. Its
              // autoSelect is still set, so the neighbouring pull-down opens at once.
              action = MenuAction::Return;
            }
            break;
          case kbHome:
          case kbEnd:
            if (Size.y != 1 && Menu->Items) {
              Current = Menu->Items.get();
              // For End, one step back from the first item wraps to the last. Both keys go on past
              // separators.
              if (e.keyDown.keyCode == kbEnd || Current->IsSeparator()) {
                TrackKey(e.keyDown.keyCode != kbEnd);
              }
            }
            break;
          case kbEnter:
            if (Size.y == 1) autoSelect = true;
            action = MenuAction::Select;
            break;
          case kbEsc:
            action = MenuAction::Return;
            closedByEsc_ = true;
            // Cleared so that the Esc is not put back below, where it would close the parent menu
            // too.
            ClearEvent(e);
            break;
          default: {
            TMenuView* target = this;
            char ch = MenuAltChar(e.keyDown.keyCode);
            if (ch == 0) {
              ch = static_cast<char>(e.keyDown.charCode);
            } else {
              target = TopMenu();
            }
            TMenuItem* p = target->FindItem(ch);
            if (!p) {
              // Not a hot letter, so the key is tried as a hot key over the whole tree from the
              // top, whichever box is open.
              p = TopMenu()->HotKey(e.keyDown.keyCode);
              if (p && CommandEnabled(p->Command)) {
                result = p->Command;
                action = MenuAction::Return;
              }
            } else if (target == this) {
              if (Size.y == 1) autoSelect = true;
              action = MenuAction::Select;
              Current = p;
            } else if (ParentMenu != target || ParentMenu->Current != p) {
              action = MenuAction::Return;
            }
          }
        }
        break;
      case evCommand:
        if (e.message.command == cmMenu) {
          autoSelect = false;
          if (ParentMenu) action = MenuAction::Return;
        } else {
          action = MenuAction::Return;
        }
        break;
      default:
        break;
    }

    if (itemShown != Current) {
      itemShown = Current;
      DrawView();
    }

    if ((action == MenuAction::Select || (action == MenuAction::Nothing && autoSelect)) &&
        Current && !Current->IsSeparator()) {
      if (Current->IsSubMenu()) {
        // The new box gets the same mouse event first, so a press on the bar carries on into it as
        // one drag.
        if (e.what & (evMouseDown | evMouseMove)) PutEvent(e);
        TRect r = GetItemRect(Current);
        // From item to owner coordinates, starting in the row below the item. For a bar at (0,0)
        // and an item at (1,0)-(8,1) the box may start at (0,1).
        r.a.x += Origin.x;
        r.a.y = r.b.y + Origin.y;
        r.b = Owner->Size;
        if (Size.y == 1) --r.a.x;
        std::unique_ptr<TMenuView> target = TopMenu()->NewSubView(r, Current->SubMenu.get(), this);
        if (target) {
          result = Owner->ExecView(target.get());
          if (target->closedByEsc_) autoSelect = false;
        }
      } else if (action == MenuAction::Select && !Current->Disabled) {
        result = Current->Command;
      }
    }

    // A command from a submenu closes this level as well, and the cleared event is not put back. A
    // disabled command counts as no choice.
    if (result != 0 && CommandEnabled(result)) {
      action = MenuAction::Return;
      ClearEvent(e);
    } else {
      result = 0;
    }
  } while (action != MenuAction::Return);

  // The outermost menu puts back only commands; a leftover key or press ends with it.
  if (e.what != evNothing && (ParentMenu || e.what == evCommand)) PutEvent(e);
  if (Current) {
    Menu->Default = Current;
    Current = nullptr;
    DrawView();
  }
  return result;
}

void TMenuView::DoSelect(TEvent& event) {
  // Execute fetches its input with GetEvent, so the starting event is put back to drive the first
  // turn of its loop.
  PutEvent(event);
  uint16_t command = Owner->ExecView(this);
  if (command != 0 && CommandEnabled(command)) {
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = nullptr;
    PutEvent(event);
  }
  ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
  if (!Menu) return;
  switch (event.what) {
    case evMouseDown:
      DoSelect(event);
      break;
    case evKeyDown:
      if (FindItem(MenuAltChar(event.keyDown.keyCode))) {
        DoSelect(event);
      } else if (TMenuItem* p = HotKey(event.keyDown.keyCode); p && CommandEnabled(p->Command)) {
        event.what = evCommand;
        event.message.command = p->Command;
        event.message.infoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
      }
      break;
    case evCommand:
      if (event.message.command == cmMenu) DoSelect(event);
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged && UpdateMenu(Menu)) DrawView();
      break;
    default:
      break;
  }
}
