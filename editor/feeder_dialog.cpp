// TFeederDialog: building the feeder editor and making new feeders.
#include "editor/feeder_dialog.h"

#include "editor/code_input_line.h"
#include "printers/prn_entry.h"

// Builds the dialog in steps and gives up at the first that fails, when d frees what was built so
// far; the size check comes last because it measures the dialog with its code line already in
// place.
std::unique_ptr<TFeederDialog> TFeederDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TFeederDialog> d = TShellDialog::Load<TFeederDialog>("PrnFeeder");
  if (!d || !d->ShowList(list, 10440) || !d->ReplaceLine<TCodeInputLine>(10441, 128) ||
      d->DataSize() != sizeof(TPrnCodeRec)) {
    return nullptr;
  }
  return d;
}

std::unique_ptr<TPrnEntry> TFeederDialog::CreateEntry(std::string_view name) const {
  return std::make_unique<TPrnCode>(name, "");
}
