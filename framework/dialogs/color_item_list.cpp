// TColorItemList: the items of the focused colour group.
#include "framework/dialogs/color_item_list.h"

#include "framework/views/group.h"

// Shows the items of the group last announced by cmNewColorItem, through a pointer into data it
// does not own. Focusing a valid row sends the row number back to be remembered in the group, then
// the item's palette index for the dialog. The pointer stays good only as long as the vector
// holding the groups is not changed.
TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {
  EventMask |= evBroadcast;
}

TColorItemList::TColorItemList(TStream& s) : TListViewer(s) {}

void TColorItemList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (Group == nullptr || item < 0 || item >= static_cast<int>(Group->Items.size())) return;
  Message(Owner, evBroadcast, cmSaveColorIndex, static_cast<int32_t>(item));
  Message(Owner, evBroadcast, cmNewColorIndex,
          static_cast<int32_t>(Group->Items[static_cast<size_t>(item)].Index));
}

std::string TColorItemList::GetText(int item, int maxLen) {
  // Until a group has arrived there is nothing to show, so each row asked for comes back empty.
  if (Group == nullptr || item < 0 || item >= static_cast<int>(Group->Items.size()) || maxLen <= 0) {
    return {};
  }
  return Group->Items[static_cast<size_t>(item)].Name.substr(0, static_cast<size_t>(maxLen));
}

void TColorItemList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmNewColorItem &&
      event.message.infoPtr != nullptr) {
    Group = static_cast<TColorGroup*>(event.message.infoPtr);
    // SetRange may move the focus and report it before the remembered item is restored.
    int remembered = Group->Index;
    SetRange(static_cast<int>(Group->Items.size()));
    // An empty group has no row to focus, so it causes no focus call here.
    if (Range > 0) FocusItemNum(remembered);
    DrawView();
  }
}
