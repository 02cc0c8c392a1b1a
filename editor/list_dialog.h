// TListDialog: the base of the dialogs that edit a list: the Select Printer dialog and the entry
// editors. A list box shows List; Ins and Del (when the focused control leaves them alone: not in
// an input line) and the commands cmPrnNew and cmPrnDelete run the hooks NewItem and DeleteItem.
// The dialog closes only when every control accepts the closing command (control_check.h).
#pragma once

#include <cstdint>

#include "shell/shell_dialog.h"
#include "shell/shell_list_box.h"

class TPrnEntry;

class TListDialog : public TShellDialog {
 public:
  using TShellDialog::TShellDialog;

  // The collection the dialog edits, never owned here: an entry list of a printer record for
  // the editors, the printer index for the Select Printer dialog.
  TObject* List = nullptr;
  // The box that shows List; one of the dialog's controls.
  TShellListBox* ListBox = nullptr;

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  virtual void DeleteItem() {}
  virtual void NewItem() {}

  // The index of the focused item of List; -1 when there is no list or it is empty.
  int FocusedIndex() const;
  // The focused entry when List is an entry list; nullptr when there is none.
  TPrnEntry* FocusedItem() const;
};
