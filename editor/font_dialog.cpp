// TFontDialog: building the font editor and making new fonts.
#include "editor/font_dialog.h"

#include "editor/code_input_line.h"
#include "editor/num_input_line.h"
#include "printers/prn_entry.h"

// Loads the stored dialog, puts in its list and three input lines, and hands it out only if their
// data adds up to 129 + 6 + 129 = 264 bytes, the size of TPrnFontRec.
std::unique_ptr<TFontDialog> TFontDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TFontDialog> d = TShellDialog::Load<TFontDialog>("PrnFont");
  if (!d || !d->ShowList(list, 10470) || !d->ReplaceLine<TCodeInputLine>(10471, 128) ||
      !d->ReplaceLine<TCodeInputLine>(10475, 128) || !d->ReplaceLine<TNumInputLine>(10474, 7) ||
      d->DataSize() != sizeof(TPrnFontRec)) {
    return nullptr;
  }
  return d;
}

std::unique_ptr<TPrnEntry> TFontDialog::CreateEntry(std::string_view name) const {
  // The result of FromDouble is used without a check because 10.0 lies well within the range of a
  // Real48.
  return std::make_unique<TPrnFont>(name, "", "", *Real48::FromDouble(10.0));
}
