// TListDialog: Ins and Del as New and Delete, and the validation that names the bad control.
#include "editor/list_dialog.h"

#include "editor/control_check.h"
#include "editor/printer_commands.h"
#include "framework/views/keys.h"
#include "printers/prn_entry_list.h"

void TListDialog::HandleEvent(TEvent& event) {
  // The base class goes first so that the focused control gets the key before the dialog; an input
  // line uses up Ins and Del itself.
  TShellDialog::HandleEvent(event);
  if (event.what == evKeyDown) {
    const uint16_t key = event.keyDown.keyCode;
    if (key == kbIns || key == kbDel) {
      // The key event is rewritten in place and falls through to the command branch below, the
      // same path a button's command takes.
      event.what = evCommand;
      event.message.command = key == kbIns ? cmPrnNew : cmPrnDelete;
      event.message.infoPtr = nullptr;
    }
  }
  if (event.what != evCommand) return;
  if (event.message.command == cmPrnNew) {
    ClearEvent(event);
    NewItem();
  } else if (event.message.command == cmPrnDelete) {
    ClearEvent(event);
    DeleteItem();
  }
}

bool TListDialog::Valid(uint16_t command) { return CheckControls(*this, command); }

int TListDialog::FocusedIndex() const {
  // Emptiness is judged by the box's Range, not by List, so both must be set to the same
  // collection.
  if (List == nullptr || ListBox == nullptr || ListBox->Range == 0) return -1;
  return ListBox->Focused;
}

TPrnEntry* TListDialog::FocusedItem() const {
  // The cast gives null for a missing List and for a collection of another kind, where
  // FocusedIndex still works.
  auto* entries = dynamic_cast<TPrnEntryList*>(List);
  const int index = FocusedIndex();
  return entries != nullptr && index >= 0 ? entries->At(index) : nullptr;
}
