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

bool TEntryDialog::Complete(TPrnEntryList& list, uint16_t listHelpCtx,
                            std::span<const TFieldRow> fields) {
  entryBox_ = TShellListBox::Create<TEntryListBox>(*this, listHelpCtx);
  if (entryBox_ == nullptr || !ReplaceFields(*this, fields)) return false;
  fields_ = fields;
  ListBox = entryBox_;
  // List is set only after the box has its list, so the broadcast of that finds no entry yet.
  entryBox_->NewList(&list);
  List = &list;
  return true;
}

TPrnEntryList& TEntryDialog::Entries() const { return *static_cast<TPrnEntryList*>(List); }

void TEntryDialog::SetData(std::span<const uint8_t>) {
  TPrnEntry* entry = FocusedItem();
  // With no focused entry the texts of the fields and shown_ stay as they are.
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
  std::vector<uint8_t> own(size);
  TListDialog::GetData(rec);
  // own holds the entry's present values. For a refused field its bytes replace those in rec at
  // the same place: with the size text zz over a stored 10.0 the entry keeps 10.0 while the other
  // fields are stored.
  shown_->GetData(own);
  bool refused = false;
  for (size_t i = 0; i < fields_.size(); ++i) {
    TView* field = FieldView(*this, fields_[i]);
    if (field->Valid(cmOK)) continue;
    const auto place = static_cast<ptrdiff_t>(FieldPlace(fields_, i));
    std::copy_n(own.begin() + place, FieldDataSize(fields_[i]), rec.begin() + place);
    refused = true;
  }
  if (refused) platform::Beep();
  shown_->SetData(rec);
}

void TEntryDialog::HandleEvent(TEvent& event) {
  TListDialog::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmEntryFocused) {
    // shown_ is still the entry the fields were loaded from, though the list already focuses
    // another, so storing has to come before SetData.
    StoreFields();
    SetData({});
  }
}

void TEntryDialog::NewItem() {
  // No value means the name dialog was cancelled; an empty string means it was confirmed without a
  // name.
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
  // Typed codes are stored before NewList makes the fields show the first entry.
  StoreFields();
  Entries().Insert(CreateEntry(*name));
  entryBox_->NewList(&Entries());
}

void TEntryDialog::DeleteItem() {
  TPrnEntry* entry = FocusedItem();
  if (entry == nullptr) return;
  if (entry == shown_) {
    // The entry is about to be freed. NewList broadcasts the focus, which runs StoreFields, and
    // that would write through a dangling pointer if shown_ were kept.
    shown_ = nullptr;
  } else {
    StoreFields();
  }
  Entries().AtFree(FocusedIndex());
  entryBox_->NewList(&Entries());
}
