// The stored controls of an editor's fields and their replacement by the editor's own lines.
#include "editor/field_row.h"

#include "editor/code_input_line.h"
#include "editor/line_value_input_line.h"
#include "editor/num_input_line.h"
#include "framework/views/group.h"

namespace {

// Every line kind is stored as a plain input line; its help context is the mark by which Replace
// later finds the place for the editor's own line.
ControlLayout StoredControl(const TFieldRow& row) {
  const TFieldControl& c = row.Control;
  if (c.Kind == FieldKind::CheckBoxes) {
    ControlLayout boxes = CheckBoxes(row.Id, c.X, c.Y, c.W, c.H, row.HelpCtx, {});
    boxes.Items.assign(c.Items.begin(), c.Items.end());
    return boxes;
  }
  return Input(row.Id, c.X, c.Y, c.W, c.MaxLen, row.HelpCtx);
}

bool Replace(TGroup& dialog, const TFieldRow& row) {
  const uint16_t ctx = row.HelpCtx;
  const int maxLen = row.Control.MaxLen;
  switch (row.Control.Kind) {
    case FieldKind::CodeLine:
      return TShellInputLine::Create<TCodeInputLine>(dialog, ctx, maxLen) != nullptr;
    case FieldKind::NumberLine:
      return TShellInputLine::Create<TNumInputLine>(dialog, ctx, maxLen) != nullptr;
    case FieldKind::LineValueLine:
      return TShellInputLine::Create<TLineValueInputLine>(dialog, ctx, maxLen) != nullptr;
    // Check boxes keep their stored control, so it is enough that one with the row's help context
    // exists.
    case FieldKind::CheckBoxes:
      break;
  }
  return FieldView(dialog, row) != nullptr;
}

}  // namespace

std::vector<ControlLayout> FieldControls(std::span<const TFieldRow> rows) {
  std::vector<ControlLayout> controls;
  // Going backwards puts the first row last, hence inserted first: the font rows come out as
  // PropCode, Size, Code.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) controls.push_back(StoredControl(*it));
  return controls;
}

bool ReplaceFields(TGroup& dialog, std::span<const TFieldRow> rows) {
  for (const TFieldRow& row : rows) {
    // A failure stops here with the earlier rows already replaced, so the dialog is then only
    // partly converted.
    if (!Replace(dialog, row)) return false;
  }
  // Any other control that adds data would shift the record; the font rows need 129 + 6 + 129 =
  // 264 bytes.
  return dialog.DataSize() == RecordSize(rows);
}

TView* FieldView(TGroup& dialog, const TFieldRow& row) {
  // The first match wins, so a help context must not be shared within a dialog.
  return dialog.FirstThat([&row](TView* v) { return v->HelpCtx == row.HelpCtx; });
}
