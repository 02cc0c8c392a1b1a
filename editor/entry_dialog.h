// TEntryDialog: the common part of the font, mode and feeder editors. A list box shows the
// names of one entry list of a printer record (List, which outlives the dialog); the fields
// below it show the codes of the focused entry and are put back into it.
//
// The fields belong to the entry they were last loaded from. Before they show another entry
// (the list focus moved, New or Delete rebuilt the list) and on GetData they are stored into
// that entry, exactly as OK stores them; a field the user left alone gives back what it was
// given, so merely moving through the list alters nothing. A field that refuses OK at that
// moment (a size that is not a number) is not stored: the entry keeps its value there, the beep
// sounds and the move goes ahead. Once their entry is deleted the fields belong to none and
// nothing is stored from them until the next entry is loaded. Nothing reaches the database
// here: the caller writes the record after OK and drops it otherwise.
//
// New asks for a name in the stored dialog "New" + KindName(); trailing blanks are dropped; a
// name already in the list (first 20 characters, case included) gives "<kind> already exists !",
// an empty one "<kind> needs a name !"; otherwise CreateEntry makes the entry, which goes to its
// sorted place, and the list is shown again with the focus on the first entry. Delete removes
// the focused entry and shows the list again the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "editor/entry_list_box.h"
#include "editor/field_row.h"
#include "editor/list_dialog.h"

class TPrnEntryList;

class TEntryDialog : public TListDialog {
 public:
  using TListDialog::TListDialog;

  void GetData(std::span<uint8_t> rec) override;
  void HandleEvent(TEvent& event) override;
  void SetData(std::span<const uint8_t> rec) override;
  void DeleteItem() override;
  void NewItem() override;

  // The kind of entry, as a word: "Font", "Mode", "Feeder".
  virtual std::string KindName() const = 0;
  // A new entry of the list's kind named name (cut to 20 characters), with empty codes.
  virtual std::unique_ptr<TPrnEntry> CreateEntry(std::string_view name) const = 0;

 protected:
  // Completes a loaded editor: the entry list box in the place of the stored list viewer with
  // listHelpCtx, showing list, and the editor's own lines for fields (field_row.h), which lie in
  // the record as in the entry's transfer record. False when a control to replace is missing or
  // the record is not the rows' one.
  bool Complete(TPrnEntryList& list, uint16_t listHelpCtx, std::span<const TFieldRow> fields);

 private:
  TPrnEntryList& Entries() const;
  // Stores the fields into the entry they show, as described above.
  void StoreFields();

  std::span<const TFieldRow> fields_;
  TEntryListBox* entryBox_ = nullptr;
  TPrnEntry* shown_ = nullptr;  // the entry the fields were loaded from
};
