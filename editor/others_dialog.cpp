// TOthersDialog: building the general codes dialog and moving its record.
#include "editor/others_dialog.h"

#include <cstdint>

#include "editor/code_input_line.h"
#include "editor/control_check.h"
#include "editor/general_codes.h"
#include "editor/line_value_input_line.h"
#include "shell/replace_by_help_ctx.h"

std::unique_ptr<TOthersDialog> TOthersDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TOthersDialog> d = TShellDialog::Load<TOthersDialog>("PrnOthers", list);
  if (!d) return nullptr;
  for (uint16_t helpCtx : {10420, 10421, 10422, 10423, 10424, 10426}) {
    if (!ReplaceByHelpCtx(*d, std::make_unique<TCodeInputLine>(helpCtx, 128))) return nullptr;
  }
  if (!ReplaceByHelpCtx(*d, std::make_unique<TLineValueInputLine>(10425, 5))) return nullptr;
  if (d->DataSize() != sizeof(TGeneralCodesRec)) return nullptr;
  return d;
}

bool TOthersDialog::Valid(uint16_t command) { return CheckControls(*this, command); }

void TOthersDialog::SetData(std::span<const uint8_t>) {
  TGeneralCodesRec rec;
  GetGeneralCodes(*List, rec);
  TShellDialog::SetData(RecordBytes(rec));
}

void TOthersDialog::GetData(std::span<uint8_t>) {
  TGeneralCodesRec rec;
  TShellDialog::GetData(RecordBytes(rec));
  PutGeneralCodes(rec, *List);
}
