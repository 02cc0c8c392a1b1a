// The colour groups a colour dialog offers: named groups of named items, each item naming the
// entry of the palette it changes (1-based, as the palette's own indexes). Group.Index is the
// item last focused in the group (0 at first); it is not part of any stored form.
//
// The broadcasts by which the colour dialog's controls keep each other in step:
//   cmNewColorItem (infoPtr: TColorGroup*)  group list -> item list: a group was focused
//   cmNewColorIndex (infoByte: palette index) item list -> dialog: an item was focused
//   cmSaveColorIndex (infoInt: item)           item list -> group list: remember the item
//   cmColorSet (infoByte: attribute)           display -> selectors: the colour shown now
//   cmColorForegroundChanged, cmColorBackgroundChanged (infoByte: 0..15)
//                                              selectors -> display: the user chose a colour
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : uint16_t {
  cmColorForegroundChanged = 71,
  cmColorBackgroundChanged = 72,
  cmColorSet = 73,
  cmNewColorItem = 74,
  cmNewColorIndex = 75,
  cmSaveColorIndex = 76,
};

struct TColorItem {
  std::string Name;
  uint8_t Index = 0;
};

struct TColorGroup {
  std::string Name;
  std::vector<TColorItem> Items;
  int Index = 0;
};
