// TColorItemList: the items of the colour group focused in the group list. cmNewColorItem
// brings a group's items (focused on the group's remembered item); focusing an item broadcasts
// cmSaveColorIndex (the item) and cmNewColorIndex (its palette index).
//
// Stored form (id 25): the list-viewer layout (list_viewer.h); the items come from the group
// list at run time.
#pragma once

#include <string>

#include "framework/dialogs/color_group.h"
#include "framework/dialogs/list_viewer.h"

inline constexpr uint16_t idColorItemList = 25;

class TColorItemList : public TListViewer {
 public:
  TColorItemList(const TRect& bounds, TScrollBar* vScrollBar);
  explicit TColorItemList(TStream& s);

  uint16_t ObjType() const override { return idColorItemList; }

  // The group whose items are shown; nullptr before the first cmNewColorItem.
  TColorGroup* Group = nullptr;

  void FocusItem(int item) override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
};
