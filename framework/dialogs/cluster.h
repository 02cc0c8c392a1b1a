// TCluster: a group of items in columns (each column as tall as the view, as wide as its longest
// item plus 6) of which one is selected (Sel, drawn highlighted while the cluster is focused).
// The arrows move Sel (Left and Right by a column), Space presses it, a hot letter (Alt+letter
// anywhere in the dialog; the plain letter when the cluster is focused or the focused control
// takes no typing) focuses and presses its item, a click presses the item under the mouse when
// the button is released on it. Items whose bit in EnableMask is clear are greyed and cannot be
// chosen. The help context is HelpCtx + Sel (hcDragging while dragged, as for every view); the
// data record is the low 16 bits of Value.
//
// Stored form (check boxes id 15, radio buttons id 16): the view header; then, in the second
// layout version (ofVersion20 in Options), Value (uint32), Sel (int16), EnableMask (uint32); in
// the first, Value (uint16) and Sel (int16), with every item enabled (the loaded cluster is
// raised to the second version, and stored again in the first); then the item texts as a string
// collection (string_collection.h), in their order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/objects/string_collection.h"
#include "framework/views/view.h"

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> strings);
  explicit TCluster(TStream& s);

  void Store(TStream& s) const override;

  uint32_t Value = 0;
  int Sel = 0;
  uint32_t EnableMask = 0xFFFFFFFF;
  TStringCollection Strings{0, 0};  // item texts, a tilde pair marks the hot letter

  // Whether item can be chosen (items from 32 on never can).
  bool ButtonState(int item) const;
  // Draws the items with icon (5 characters, e.g. " [ ] ") and marker, put at the icon's
  // position 2 for every marked item.
  void DrawBox(std::string_view icon, char marker);
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  uint16_t GetHelpCtx() override;

  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;

  // Whether item is shown marked.
  virtual bool Mark(int item) = 0;
  // Chooses item (Space, hot letter, click).
  virtual void Press(int item) = 0;
  // Sel has moved to item with the arrows or a hot letter.
  virtual void MovedTo(int item);

 private:
  // The first column of item, and the item at a point of the view (-1 for none).
  int Column(int item) const;
  int Row(int item) const;
  int FindSel(TPoint p) const;
  // The item reached from item by step: -1 up, 1 down, -2 left, 2 right (wrapping).
  int Neighbour(int item, int step) const;
  void MoveSel(int step);
  bool PressHotKey(TEvent& event);
  // The text of item, which must exist.
  const std::string& Item(int item) const { return *Strings.At(item); }
};
