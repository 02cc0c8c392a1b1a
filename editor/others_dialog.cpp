// TOthersDialog: building the general codes dialog and moving its record.
#include "editor/others_dialog.h"

#include "editor/control_check.h"
#include "editor/general_codes.h"

// Uses the printer's entry list, not the caller's record, as the dialog's data: both transfer
// methods ignore their span and go through a local TGeneralCodesRec.
std::unique_ptr<TOthersDialog> TOthersDialog::Create(TPrnEntryList& list) {
  return TShellDialog::LoadFitted<TOthersDialog>(
      kKey, [](TOthersDialog& d) { return ReplaceFields(d, kGeneralCodesFields); }, list);
}

bool TOthersDialog::Valid(uint16_t command) { return CheckControls(*this, command); }

void TOthersDialog::SetData(std::span<const uint8_t>) {
  TGeneralCodesRec rec;
  GetGeneralCodes(*List, rec);
  TShellDialog::SetData(rec);
}

// The controls fill rec first; only then does PutGeneralCodes change the list.
void TOthersDialog::GetData(std::span<uint8_t>) {
  TGeneralCodesRec rec;
  TShellDialog::GetData(rec);
  PutGeneralCodes(rec, *List);
}
