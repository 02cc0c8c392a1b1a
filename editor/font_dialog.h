// TFontDialog: the font editor, on the Fonts list of a printer record: the stored dialog
// PrnFont with the entry list (10470), the code (10471) and the proportional code (10475) in
// code lines and the size in characters per inch (10474) in a number line. Data record: the
// font's transfer record, code at 0, size at 129, proportional code at 135 (264 bytes). A new
// font has empty codes and the size 10.00.
#pragma once

#include <memory>

#include "editor/entry_dialog.h"

class TFontDialog : public TEntryDialog {
 public:
  using TEntryDialog::TEntryDialog;

  // The editor on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TFontDialog> Create(TPrnEntryList& list);

  std::string KindName() const override { return "Font"; }
  std::unique_ptr<TPrnEntry> CreateEntry(std::string_view name) const override;
};
