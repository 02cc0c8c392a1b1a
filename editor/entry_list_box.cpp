// TEntryListBox: entry names, and the broadcast of every focus move.
#include "editor/entry_list_box.h"

#include "editor/printer_commands.h"
#include "printers/prn_entry_list.h"

// Compares the requested item with Focused before the base class call moves the focus, and
// broadcasts only after that call, so the owner reacts to a move already made.
void TEntryListBox::FocusItem(int item) {
  const bool moved = item != Focused;
  TShellListBox::FocusItem(item);
  if (moved) FocusMoved();
}

void TEntryListBox::FocusMoved() { Message(Owner, evBroadcast, cmEntryFocused, nullptr); }

std::string TEntryListBox::GetText(int item, int maxLen) {
  auto* entries = ListAs<TPrnEntryList>();
  const TPrnEntry* entry = entries != nullptr ? entries->At(item) : nullptr;
  // A negative maxLen has to stop here, since the cast to size_t would turn -1 into a huge length.
  if (entry == nullptr || maxLen <= 0) return {};
  return entry->Name.substr(0, static_cast<size_t>(maxLen));
}
