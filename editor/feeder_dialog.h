// TFeederDialog: the feeder editor, on the Feeders list of a printer record: the stored dialog
// PrnFeeder with the entry list and the field kFeederFields, the code in a code line. Data
// record: the code's transfer record (129 bytes). A new feeder has an empty code.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "editor/entry_dialog.h"
#include "editor/field_row.h"
#include "editor/printer_help_ctx.h"
#include "printers/prn_entry.h"

inline constexpr TFieldRow kFeederFields[] = {
    {"Code", hcFeederCode, {FieldKind::CodeLine, 3, 11, 43, 1, 128},
     {{}, offsetof(TPrnCodeRec, Code)},
     "Here you can enter the printer-code for the selected feeder"},
};
static_assert(FollowsRecord(kFeederFields, sizeof(TPrnCodeRec)));

class TFeederDialog : public TEntryDialog {
 public:
  using TEntryDialog::TEntryDialog;

  // The editor on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TFeederDialog> Create(TPrnEntryList& list);

  static constexpr std::string_view kKey = "PrnFeeder";

  std::string KindName() const override { return "Feeder"; }
  std::unique_ptr<TPrnEntry> CreateEntry(std::string_view name) const override;
};

// The stored design of the editor (feeder_dialog_design.cpp).
DialogLayout FeederDialogDesign();
