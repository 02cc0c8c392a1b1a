// TColorDialog: edits a palette, "Colors", 61 x 18. The group list and the item list pick a
// palette entry; the foreground and background selectors (or, for monochrome, the mono selector)
// change it, and the display shows it. The entry's byte in the dialog's own copy of the palette
// changes at once; the caller's palette only through GetData.
//
// Data record: the palette as a length byte n and n attribute bytes (DataSize n + 1 for the
// palette held). The record is length-prefixed, so it may be longer: SetData reads the palette its
// length byte gives (within the record), GetData needs room for the palette held. SetData takes a
// copy and shows the focused group's focused item.
//
// Stored form (id 26): the dialog part (dialog.h); references to the display, the group list,
// the foreground label, the foreground selector, the background label, the background selector,
// the monochrome label and the monochrome selector (8 x uint16, 1-based numbers of the dialog's
// stored subviews); the working palette (length byte and that many bytes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs/color_group.h"
#include "framework/dialogs/dialog.h"

class TColorDisplay;
class TColorGroupList;
class TColorSelector;
class TLabel;
class TMonoSelector;

inline constexpr uint16_t idColorDialog = 26;

class TColorDialog : public TDialog {
 public:
  // The dialog for palette (copied) with groups; the mono selector and its label are hidden.
  TColorDialog(std::string_view palette, std::vector<TColorGroup> groups);
  explicit TColorDialog(TStream& s);

  uint16_t ObjType() const override { return idColorDialog; }
  void Store(TStream& s) const override;

  TColorDisplay* Display = nullptr;
  TColorGroupList* Groups = nullptr;
  TLabel* ForLabel = nullptr;
  TColorSelector* ForSel = nullptr;
  TLabel* BakLabel = nullptr;
  TColorSelector* BakSel = nullptr;
  TLabel* MonoLabel = nullptr;
  TMonoSelector* MonoSel = nullptr;
  std::string Pal;

  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;
  void HandleEvent(TEvent& event) override;

 private:
  // Shows the palette entry index (1-based) in the display; none when Pal has no such entry.
  void ShowEntry(int index);
};
