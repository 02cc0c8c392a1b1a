// TFontDialog: building the font editor and making new fonts.
#include "editor/font_dialog.h"

std::unique_ptr<TFontDialog> TFontDialog::Create(TPrnEntryList& list) {
  return TShellDialog::LoadFitted<TFontDialog>(
      kKey, [&](TFontDialog& d) { return d.Complete(list, hcFontList, kFontFields); });
}

std::unique_ptr<TPrnEntry> TFontDialog::CreateEntry(std::string_view name) const {
  // The result of FromDouble is used without a check because 10.0 lies well within the range of a
  // Real48.
  return std::make_unique<TPrnFont>(name, "", "", *Real48::FromDouble(10.0));
}
