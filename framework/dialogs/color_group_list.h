// TColorGroupList: the list of colour groups (color_group.h). Focusing a group broadcasts
// cmNewColorItem with it; cmSaveColorIndex keeps the item focused in the focused group.
//
// Stored form (id 24): the list-viewer layout (list_viewer.h); the group count (int16); per
// group its Name (string), the item count (int16) and per item its Name (string) and palette
// index (uint8). A negative count is a stream error. Range follows the groups read.
#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/color_group.h"
#include "framework/dialogs/list_viewer.h"

inline constexpr uint16_t idColorGroupList = 24;

class TColorGroupList : public TListViewer {
 public:
  TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar, std::vector<TColorGroup> groups);
  explicit TColorGroupList(TStream& s);

  uint16_t ObjType() const override { return idColorGroupList; }
  void Store(TStream& s) const override;

  std::vector<TColorGroup> Groups;

  void FocusItem(int item) override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
};
