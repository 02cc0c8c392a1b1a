// TModeDialog: building the mode editor and making new modes.
#include "editor/mode_dialog.h"

std::unique_ptr<TModeDialog> TModeDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TModeDialog> d = TShellDialog::Load<TModeDialog>(kKey);
  if (!d || !d->Complete(list, hcModeList, kModeFields)) return nullptr;
  return d;
}

std::unique_ptr<TPrnEntry> TModeDialog::CreateEntry(std::string_view name) const {
  return std::make_unique<TPrnMode>(name, "", "");
}
