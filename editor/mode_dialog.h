// TModeDialog: the mode editor ("Printer Modes"), on the Modes list of a printer record: the
// stored dialog PrnMode with the entry list (10460) and the on-code (10461) and off-code (10464)
// in code lines. Data record: the mode's transfer record, on-code at 0, off-code at 129 (258
// bytes). A new mode has empty codes.
#pragma once

#include <memory>

#include "editor/entry_dialog.h"

class TModeDialog : public TEntryDialog {
 public:
  using TEntryDialog::TEntryDialog;

  // The editor on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TModeDialog> Create(TPrnEntryList& list);

  std::string KindName() const override { return "Mode"; }
  std::unique_ptr<TPrnEntry> CreateEntry(std::string_view name) const override;
};
