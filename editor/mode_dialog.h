// TModeDialog: the mode editor ("Printer Modes"), on the Modes list of a printer record: the
// stored dialog PrnMode with the entry list and the fields kModeFields, the on-code and the
// off-code in code lines. Data record: the mode's transfer record, on-code at 0, off-code at 129
// (258 bytes). A new mode has empty codes.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "editor/entry_dialog.h"
#include "editor/field_row.h"
#include "editor/printer_help_ctx.h"
#include "printers/prn_entry.h"

inline constexpr TFieldRow kModeFields[] = {
    {"On", hcModeOn, {FieldKind::CodeLine, 8, 10, 38, 1, 128},
     {{}, offsetof(TPrnModeRec, OnCode)},
     "Enter printer-code to turnon the selected mode"},
    {"Off", hcModeOff, {FieldKind::CodeLine, 8, 12, 38, 1, 128},
     {{}, offsetof(TPrnModeRec, OffCode)},
     "Enter the printer-code to turnoff the previous selected mode"},
};
static_assert(FollowsRecord(kModeFields, sizeof(TPrnModeRec)));

class TModeDialog : public TEntryDialog {
 public:
  using TEntryDialog::TEntryDialog;

  // The editor on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TModeDialog> Create(TPrnEntryList& list);

  static constexpr std::string_view kKey = "PrnMode";

  std::string KindName() const override { return "Mode"; }
  std::unique_ptr<TPrnEntry> CreateEntry(std::string_view name) const override;
};

// The stored design of the editor (mode_dialog_design.cpp).
DialogLayout ModeDialogDesign();
