// TEntryListBox: the list box of the entry editors, showing the names of one entry list of a
// printer record (TPrnEntryList), which it never owns. It takes no part in the dialog's data
// record. Whenever its focus moves to another item, and once for item 0 when it is given a
// non-empty list, it broadcasts cmEntryFocused to its owner, so that the dialog can load the
// fields of the focused entry; a key that leaves the focus where it was sends nothing, so what
// was typed into the fields is not overwritten.
#pragma once

#include <cstdint>
#include <string>

#include "shell/shell_list_box.h"

class TEntryListBox : public TShellListBox {
 public:
  using TShellListBox::TShellListBox;

  // Shows list (not owned; nullptr for none) with the focus on its first item.
  template <class C>
  void NewList(C* list) {
    TShellListBox::NewList(list);
    if (Range > 0) FocusMoved();
  }

  size_t DataSize() override { return 0; }
  void GetData(std::span<uint8_t>) override {}
  void SetData(std::span<const uint8_t>) override {}
  void FocusItem(int item) override;
  // The entry's name; empty when there is no such item.
  std::string GetText(int item, int maxLen) override;

 private:
  void FocusMoved();
};
