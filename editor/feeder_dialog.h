// TFeederDialog: the feeder editor, on the Feeders list of a printer record: the stored dialog
// PrnFeeder with the entry list (10440) and the code (10441) in a code line. Data record: the
// code's transfer record (129 bytes). A new feeder has an empty code.
#pragma once

#include <memory>

#include "editor/entry_dialog.h"

class TFeederDialog : public TEntryDialog {
 public:
  using TEntryDialog::TEntryDialog;

  // The editor on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TFeederDialog> Create(TPrnEntryList& list);

  std::string KindName() const override { return "Feeder"; }
  std::unique_ptr<TPrnEntry> CreateEntry(std::string_view name) const override;
};
