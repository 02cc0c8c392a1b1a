// TFeederDialog: building the feeder editor and making new feeders.
#include "editor/feeder_dialog.h"

std::unique_ptr<TFeederDialog> TFeederDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TFeederDialog> d = TShellDialog::Load<TFeederDialog>(kKey);
  if (!d || !d->Complete(list, hcFeederList, kFeederFields)) return nullptr;
  return d;
}

std::unique_ptr<TPrnEntry> TFeederDialog::CreateEntry(std::string_view name) const {
  return std::make_unique<TPrnCode>(name, "");
}
