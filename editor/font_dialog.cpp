// TFontDialog: building the font editor and making new fonts.
#include "editor/font_dialog.h"

std::unique_ptr<TFontDialog> TFontDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TFontDialog> d = TShellDialog::Load<TFontDialog>(kKey);
  if (!d || !d->Complete(list, hcFontList, kFontFields)) return nullptr;
  return d;
}

std::unique_ptr<TPrnEntry> TFontDialog::CreateEntry(std::string_view name) const {
  return std::make_unique<TPrnFont>(name, "", "", *Real48::FromDouble(10.0));
}
