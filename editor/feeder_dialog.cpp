// TFeederDialog: building the feeder editor and making new feeders.
#include "editor/feeder_dialog.h"

std::unique_ptr<TFeederDialog> TFeederDialog::Create(TPrnEntryList& list) {
  return TShellDialog::LoadFitted<TFeederDialog>(
      kKey, [&](TFeederDialog& d) { return d.Complete(list, hcFeederList, kFeederFields); });
}

std::unique_ptr<TPrnEntry> TFeederDialog::CreateEntry(std::string_view name) const {
  return std::make_unique<TPrnCode>(name, "");
}
