// Gathering the printer editor's dialog designs and field rows.
#include "editor/printer_designs.h"

#include <span>

#include "editor/chars_dialog.h"
#include "editor/feeder_dialog.h"
#include "editor/font_dialog.h"
#include "editor/general_codes.h"
#include "editor/mode_dialog.h"
#include "editor/name_dialog.h"
#include "editor/others_dialog.h"
#include "editor/prn_select_dialog.h"

// Gathers the definitions scattered over the dialogs into two flat vectors, one of designs and one
// of field rows. Both functions build a new vector at each call and keep no state, and the order
// of the result is simply the order of the lists below.
std::vector<DialogLayout> PrinterDialogDesigns() {
  std::vector<DialogLayout> designs = NameDialogDesigns();
  for (DialogLayout (*design)() : {CharsDialogDesign, FeederDialogDesign, FontDialogDesign,
                                   ModeDialogDesign, OthersDialogDesign, PrnSelectDialogDesign}) {
    designs.push_back(design());
  }
  return designs;
}

std::vector<TFieldRow> PrinterFieldRows() {
  std::vector<TFieldRow> rows;
  // The spans give tables of different lengths one element type, without which the braced list
  // could not be looped over.
  for (std::span<const TFieldRow> fields :
       {std::span<const TFieldRow>(kCharFields), std::span<const TFieldRow>(kFeederFields),
        std::span<const TFieldRow>(kFontFields), std::span<const TFieldRow>(kModeFields),
        std::span<const TFieldRow>(kGeneralCodesFields)}) {
    rows.insert(rows.end(), fields.begin(), fields.end());
  }
  return rows;
}
