// TEntryDialog: the fields in step with the list, New and Delete.
#include "editor/entry_dialog.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/messages.h"
#include "editor/name_dialog.h"
#include "editor/printer_commands.h"
#include "framework/app/desktop.h"
#include "framework/app/program.h"
#include "framework/dialogs/message_box.h"
#include "platform/beep.h"
#include "printers/prn_entry_list.h"

// Keeps one set of fields in step with the focused entry of a list. ShowList connects the box to
// the list; from then on each focus broadcast stores the fields into shown_, the entry they came
// from, and loads them from the newly focused one. New and Delete change the list and rebuild the
// box, whose broadcast refreshes the fields by the same path. GetData stores the fields as well,
// for OK.
bool TEntryDialog::ShowList(TPrnEntryList& list, uint16_t listHelpCtx) {
  entryBox_ = TShellListBox::Create<TEntryListBox>(*this, listHelpCtx);
  if (entryBox_ == nullptr) return false;
  ListBox = entryBox_;
  // List is set only after the box has its list, so the broadcast of that finds no entry yet.
  entryBox_->NewList(&list);
  List = &list;
  return true;
}

TPrnEntryList& TEntryDialog::Entries() const { return *static_cast<TPrnEntryList*>(List); }

void TEntryDialog::SetData(std::span<const uint8_t>) {
  TPrnEntry* entry = FocusedItem();
  // With nothing focused, the fields keep their text and shown_ stays as it is.
  if (entry == nullptr) return;
  std::vector<uint8_t> rec(DataSize());
  entry->GetData(rec);
  TListDialog::SetData(rec);
  shown_ = entry;
}

void TEntryDialog::GetData(std::span<uint8_t>) { StoreFields(); }

void TEntryDialog::StoreFields() {
  if (shown_ == nullptr) return;
  const size_t size = DataSize();
  std::vector<uint8_t> rec(size);
  // Holds the entry's present values, from which a refused field is filled in again.
  std::vector<uint8_t> own(size);
  TListDialog::GetData(rec);
  shown_->GetData(own);
  // The controls' slots lie in insertion order, the back-most control's first.
  bool refused = false;
  size_t offset = 0;
  for (auto it = Subviews().rbegin(); it != Subviews().rend(); ++it) {
    const size_t n = (*it)->DataSize();
    // Controls without data are passed over. A refused one gets just its own n bytes replaced, so
    // valid fields beside it are still stored.
    if (n != 0 && !(*it)->Valid(cmOK)) {
      std::copy_n(own.begin() + static_cast<ptrdiff_t>(offset), n,
                  rec.begin() + static_cast<ptrdiff_t>(offset));
      refused = true;
    }
    offset += n;
  }
  // One beep for the whole store, however many fields refused.
  if (refused) platform::Beep();
  shown_->SetData(rec);
}

void TEntryDialog::HandleEvent(TEvent& event) {
  TListDialog::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmEntryFocused) {
    // Must come first: SetData overwrites the fields and points shown_ at the new entry.
    StoreFields();
    SetData({});
  }
}

void TEntryDialog::NewItem() {
  const std::optional<std::string> name = AskName("New" + KindName());
  if (!name) return;
  if (name->empty()) {
    ErrorBox(msgNeedsName, {KindName()});
    return;
  }
  int index = 0;
  if (Entries().Search(*name, index)) {
    MessageBox(*Desktop, KindName() + " already exists !", {}, mfError | mfOKButton);
    return;
  }
  // Reached when the name has passed both checks, so a cancelled or refused name leaves the
  // current entry untouched.
  StoreFields();
  Entries().Insert(CreateEntry(*name));
  entryBox_->NewList(&Entries());
}

void TEntryDialog::DeleteItem() {
  TPrnEntry* entry = FocusedItem();
  if (entry == nullptr) return;
  if (entry == shown_) {
    // Cleared before AtFree destroys the entry; otherwise the broadcast from NewList would make
    // StoreFields write through a dangling pointer.
    shown_ = nullptr;
  } else {
    StoreFields();
  }
  Entries().AtFree(FocusedIndex());
  entryBox_->NewList(&Entries());
}
