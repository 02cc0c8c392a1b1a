// TModeDialog: building the mode editor and making new modes.
#include "editor/mode_dialog.h"

#include "editor/code_input_line.h"
#include "printers/prn_entry.h"

// Builds the editor in steps, and any failed step drops the half-built dialog.
std::unique_ptr<TModeDialog> TModeDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TModeDialog> d = TShellDialog::Load<TModeDialog>("PrnMode");
  // The size check comes last, once both code lines are in place: 2 * (128 + 1) = 258 bytes.
  if (!d || !d->ShowList(list, 10460) || !d->ReplaceLine<TCodeInputLine>(10464, 128) ||
      !d->ReplaceLine<TCodeInputLine>(10461, 128) || d->DataSize() != sizeof(TPrnModeRec)) {
    return nullptr;
  }
  return d;
}

std::unique_ptr<TPrnEntry> TModeDialog::CreateEntry(std::string_view name) const {
  return std::make_unique<TPrnMode>(name, "", "");
}
