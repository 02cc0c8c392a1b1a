// TOthersDialog: the general codes dialog, on the Others list of a printer record (List, which
// outlives the dialog): the stored dialog PrnOthers with the fields of general_codes.h, the six
// codes in code lines, the line value in a line-value line of 5 characters; the two switches
// stay as stored. SetData shows the list's general codes, GetData puts all seven keys
// back (general_codes.h); entries under other keys are left alone. Nothing reaches the database
// here: the caller writes the record after OK and drops it otherwise. OK is refused, with the
// focus on the field and a beep (control_check.h), while the line value is not one.
#pragma once

#include <memory>
#include <string_view>

#include "shell/dialog_layout.h"
#include "shell/shell_dialog.h"

class TPrnEntryList;

class TOthersDialog : public TShellDialog {
 public:
  TOthersDialog(TStream& fields, TPrnEntryList& list) : TShellDialog(fields), List(&list) {}

  // The dialog on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TOthersDialog> Create(TPrnEntryList& list);

  static constexpr std::string_view kKey = "PrnOthers";

  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;
  bool Valid(uint16_t command) override;

  TPrnEntryList* List;
};

// The stored design of the dialog (others_dialog_design.cpp).
DialogLayout OthersDialogDesign();
