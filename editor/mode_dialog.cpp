// TModeDialog: building the mode editor and making new modes.
#include "editor/mode_dialog.h"

std::unique_ptr<TModeDialog> TModeDialog::Create(TPrnEntryList& list) {
  return TShellDialog::LoadFitted<TModeDialog>(
      kKey, [&](TModeDialog& d) { return d.Complete(list, hcModeList, kModeFields); });
}

std::unique_ptr<TPrnEntry> TModeDialog::CreateEntry(std::string_view name) const {
  return std::make_unique<TPrnMode>(name, "", "");
}
