// TCharsDialog: the character conversion editor, on the Chars list of a printer record (List,
// which outlives the dialog). A conversion is a TPrnCode named by the one character it replaces.
//
// The stored dialog PrnChars, drawn in the gray palette, gets the chart of all 256 characters
// (hcCharChart, framed, block cursor, focused first) and the report line under it (framed),
// both ahead of the stored controls; its input line, the field of kCharFields, becomes a code
// line. The current character is the one the report shows. Its line holds the conversion; an empty line stands
// for none, so storing it removes the conversion, and a non-empty one makes or replaces it.
//
// The line belongs to the character it was last loaded for: before the chart's cursor moves
// on (cmCharFocused) and on GetData it is stored into that character as OK stores it, so a
// code typed for one character and left by moving away is shown again on coming back, and a
// line left alone gives back what it was given. Delete removes the current character's
// conversion and empties the line at once. Nothing reaches the database here: the caller
// writes the record after OK and drops it otherwise. Data record: the line's code slot (129
// bytes).
#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string_view>

#include "editor/field_row.h"
#include "editor/printer_help_ctx.h"
#include "printers/prn_entry.h"
#include "shell/shell_dialog.h"

class TCharReport;
class TPrnEntryList;

inline constexpr TFieldRow kCharFields[] = {
    {"Code", hcCharCode, {FieldKind::CodeLine, 3, 14, 32, 1, 128}, {{}, offsetof(TPrnCodeRec, Code)},
     "Enter the printer-code which should replace printed character"},
};
static_assert(FollowsRecord(kCharFields, sizeof(TPrnCodeRec)));

class TCharsDialog : public TShellDialog {
 public:
  TCharsDialog(TStream& fields, TPrnEntryList& list);

  // The editor on list; nullptr when it cannot be built from the resources.
  static std::unique_ptr<TCharsDialog> Create(TPrnEntryList& list);

  static constexpr std::string_view kKey = "PrnChars";

  void GetData(std::span<uint8_t> rec) override;
  void HandleEvent(TEvent& event) override;
  void SetData(std::span<const uint8_t> rec) override;

  // The conversion of the current character; nullptr when it has none.
  TPrnCode* CurrentConversion() const;

  TPrnEntryList* List;
  TCharReport* Report = nullptr;

 private:
  // Stores the line as the conversion of ch.
  void StoreLine(uint8_t ch);
  TPrnCode* ConversionOf(uint8_t ch) const;

  uint8_t shownChar_ = 0;  // the character the line was loaded for
};

// The stored design of the editor (chars_dialog_design.cpp).
DialogLayout CharsDialogDesign();
