// TFontDialog: the font editor, on the Fonts list of a printer record: the stored dialog
// PrnFont with the entry list and the fields kFontFields: the code and the proportional code in
// code lines and the size in characters per inch in a number line. Data record: the font's
// transfer record, code at 0, size at 129, proportional code at 135 (264 bytes). A new font has
// empty codes and the size 10.00.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "editor/entry_dialog.h"
#include "editor/field_row.h"
#include "editor/printer_help_ctx.h"
#include "printers/prn_entry.h"

inline constexpr TFieldRow kFontFields[] = {
    {"Code", hcFontCode, {FieldKind::CodeLine, 3, 11, 43, 1, 128},
     {{}, offsetof(TPrnFontRec, Code)},
     "Enter printer-code to start the selected font"},
    {"Size", hcFontSize, {FieldKind::NumberLine, 3, 13, 11, 1, 7}, {{}, offsetof(TPrnFontRec, Cpi)},
     "Enter the size in Cpi for the selected font"},
    {"PropCode", hcFontPropCode, {FieldKind::CodeLine, 16, 13, 30, 1, 128},
     {{}, offsetof(TPrnFontRec, PropCode)},
     "Enter the the print-code to select the same font as proportional"},
};
static_assert(FollowsRecord(kFontFields, sizeof(TPrnFontRec)));

class TFontDialog : public TEntryDialog {
 public:
  using TEntryDialog::TEntryDialog;

  // The editor on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TFontDialog> Create(TPrnEntryList& list);

  static constexpr std::string_view kKey = "PrnFont";

  std::string KindName() const override { return "Font"; }
  std::unique_ptr<TPrnEntry> CreateEntry(std::string_view name) const override;
};

// The stored design of the editor (font_dialog_design.cpp).
DialogLayout FontDialogDesign();
