// TColorGroupList: the groups of the colour dialog and their stored form.
#include "framework/dialogs/color_group_list.h"

#include "framework/objects/stream.h"
#include "framework/views/group.h"

// Holds the colour groups and shows them as list rows, one row per group. Focusing a row
// broadcasts a pointer to that group, and a cmSaveColorIndex broadcast writes an item number back
// into the focused group. The pointer leads into the Groups vector itself, so adding or removing
// groups while a receiver still holds it would leave it dangling.
TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar,
                                 std::vector<TColorGroup> groups)
    : TListViewer(bounds, 1, nullptr, vScrollBar), Groups(std::move(groups)) {
  SetRange(static_cast<int>(Groups.size()));
}

TColorGroupList::TColorGroupList(TStream& s) : TListViewer(s) {
  int16_t groupCount = s.ReadI16();
  if (s.Ok() && groupCount < 0) s.Error(stReadError, static_cast<int16_t>(ObjType()));
  // Testing Ok on each pass ends both loops at the first failed read, so a count larger than the
  // data cannot go on appending empty entries.
  for (int g = 0; g < groupCount && s.Ok(); ++g) {
    TColorGroup group;
    group.Name = s.ReadStr();
    int16_t itemCount = s.ReadI16();
    if (s.Ok() && itemCount < 0) s.Error(stReadError, static_cast<int16_t>(ObjType()));
    for (int i = 0; i < itemCount && s.Ok(); ++i) {
      TColorItem item;
      item.Name = s.ReadStr();
      item.Index = s.ReadU8();
      group.Items.push_back(std::move(item));
    }
    Groups.push_back(std::move(group));
  }
  if (!s.Ok()) return;
  // Assigned directly, because SetRange may move the focus and report it. A stored focus beyond
  // the groups read falls back to row 0.
  Range = static_cast<int>(Groups.size());
  if (Focused >= Range) Focused = 0;
}

void TColorGroupList::Store(TStream& s) const {
  TListViewer::Store(s);
  s.WriteI16(static_cast<int16_t>(Groups.size()));
  for (const TColorGroup& group : Groups) {
    s.WriteStr(group.Name);
    s.WriteI16(static_cast<int16_t>(group.Items.size()));
    for (const TColorItem& item : group.Items) {
      s.WriteStr(item.Name);
      s.WriteU8(item.Index);
    }
  }
}

void TColorGroupList::FocusItem(int item) {
  // The base goes first: the broadcast below can be answered at once with cmSaveColorIndex, which
  // HandleEvent files under the focused group.
  TListViewer::FocusItem(item);
  if (item >= 0 && item < static_cast<int>(Groups.size())) {
    Message(Owner, evBroadcast, cmNewColorItem, &Groups[static_cast<size_t>(item)]);
  }
}

std::string TColorGroupList::GetText(int item, int maxLen) {
  // A negative maxLen would turn into a huge length in the cast below, so it is refused together
  // with rows outside the list.
  if (item < 0 || item >= static_cast<int>(Groups.size()) || maxLen <= 0) return {};
  return Groups[static_cast<size_t>(item)].Name.substr(0, static_cast<size_t>(maxLen));
}

void TColorGroupList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmSaveColorIndex &&
      Focused >= 0 && Focused < static_cast<int>(Groups.size())) {
    Groups[static_cast<size_t>(Focused)].Index = event.message.infoInt;
  }
}
