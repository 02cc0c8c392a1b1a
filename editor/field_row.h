// TFieldRow: one field of a printer editor, declared once: its help context, its control (kind,
// place in the dialog, maximum length), the entry field it shows and its hint. An editor's rows
// are listed in the order of its data record; everything else follows from them:
//   the stored design  FieldControls gives the fields' stored controls, front-most first, so the
//                      first row is inserted first and its data comes first in the record;
//   the replacement    ReplaceFields puts the editor's own line of each row in the place of the
//                      stored input line with the row's help context (check boxes stay stored);
//   the record         FieldPlace is a row's offset in the dialog's data record, the sum of the
//                      data sizes of the rows before it; RecordSize is the whole record's size,
//                      which ReplaceFields checks against the loaded dialog;
//   the hints          the resource set's hint list takes each row's Hint under its help context.
// A row's Field says where its data lies in the entry it comes from: for the font, mode, feeder
// and character editors the dialog's record is the entry's transfer record, and FollowsRecord
// checks that the places agree; the general codes dialog reads each row from the entry under
// Field.Key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "printers/real48.h"
#include "shell/dialog_layout.h"

class TGroup;
class TView;

enum class FieldKind {
  CodeLine,       // a code in the printable notation (code_input_line.h)
  NumberLine,     // a pitch (num_input_line.h)
  LineValueLine,  // the line value (line_value_input_line.h)
  CheckBoxes,     // stored check boxes, kept as they are
};

struct TFieldControl {
  FieldKind Kind;
  int X;
  int Y;
  int W;
  int H;
  int MaxLen;                                    // lines: the characters the line holds
  std::span<const std::string_view> Items = {};  // check boxes: their texts
};

struct TEntryField {
  std::string_view Key;  // the entry's key in its list; empty for the entry being edited
  size_t Offset;         // the field's offset in that entry's transfer record
};

struct TFieldRow {
  std::string_view Id;  // the name the dialog's design refers to the field by
  uint16_t HelpCtx;
  TFieldControl Control;
  TEntryField Field;
  std::string_view Hint;
};

// The size of a row's slot in the data record: a line holds a length byte and its characters,
// the number line a pitch, the check boxes a word.
constexpr size_t FieldDataSize(const TFieldRow& row) {
  switch (row.Control.Kind) {
    case FieldKind::NumberLine:
      return sizeof(Real48);
    case FieldKind::CheckBoxes:
      return sizeof(uint16_t);
    case FieldKind::CodeLine:
    case FieldKind::LineValueLine:
      break;
  }
  return static_cast<size_t>(row.Control.MaxLen) + 1;
}

constexpr size_t FieldPlace(std::span<const TFieldRow> rows, size_t index) {
  size_t place = 0;
  for (size_t i = 0; i < index; ++i) place += FieldDataSize(rows[i]);
  return place;
}

constexpr size_t RecordSize(std::span<const TFieldRow> rows) {
  return FieldPlace(rows, rows.size());
}

// Whether every row lies in the record where its field lies in the entry's transfer record of
// recordSize bytes.
constexpr bool FollowsRecord(std::span<const TFieldRow> rows, size_t recordSize) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (FieldPlace(rows, i) != rows[i].Field.Offset) return false;
  }
  return RecordSize(rows) == recordSize;
}

// The stored controls of the rows, front-most first (the last row first).
std::vector<ControlLayout> FieldControls(std::span<const TFieldRow> rows);

// Puts each line row's own line in the place of the stored control with its help context; false
// when a control is missing or the dialog's record then differs from the rows' record.
bool ReplaceFields(TGroup& dialog, std::span<const TFieldRow> rows);

// The control of dialog that shows row; nullptr when there is none.
TView* FieldView(TGroup& dialog, const TFieldRow& row);
