// The helpers that make the rows of a dialog design.
#include "shell/dialog_layout.h"

#include "framework/dialogs/button.h"

// The id is kept as a view, like every text in a layout, so the characters must outlive the
// design; string literals do.
ControlLayout Named(std::string_view id, ControlLayout control) {
  control.Id = id;
  return control;
}

// The position stays at the default 0, 0: the frame starts at the dialog's corner.
ControlLayout Frame(int w, int h) { return {.Kind = ControlKind::Frame, .W = w, .H = h}; }

ControlLayout Button(int x, int y, int w, int h, std::string_view title, uint16_t command,
                     uint16_t helpCtx) {
  return {.Kind = ControlKind::Button, .X = x, .Y = y, .W = w, .H = h, .Text = title,
          .Command = command, .HelpCtx = helpCtx};
}

ControlLayout DefaultButton(int x, int y, int w, int h, std::string_view title,
                            uint16_t command, uint16_t helpCtx) {
  // Built on Button, so the two differ in the flag alone.
  ControlLayout c = Button(x, y, w, h, title, command, helpCtx);
  c.ButtonFlags = bfDefault;
  return c;
}

ControlLayout Input(std::string_view id, int x, int y, int w, int maxLen, uint16_t helpCtx) {
  return {.Kind = ControlKind::InputLine, .Id = id, .X = x, .Y = y, .W = w, .H = 1,
          .MaxLen = maxLen, .HelpCtx = helpCtx};
}

ControlLayout Label(int x, int y, int w, std::string_view text, std::string_view link) {
  return {.Kind = ControlKind::Label, .X = x, .Y = y, .W = w, .H = 1, .Text = text, .Link = link};
}

ControlLayout Text(int x, int y, int w, int h, std::string_view text) {
  return {.Kind = ControlKind::StaticText, .X = x, .Y = y, .W = w, .H = h, .Text = text};
}

ControlLayout ListScrollBar(std::string_view id, int x, int y, int h) {
  // A bar 10 rows high pages by 9; the other scroll values keep their defaults. The cast is needed
  // because braces refuse to narrow an int.
  return {.Kind = ControlKind::VScrollBar, .Id = id, .X = x, .Y = y, .W = 1, .H = h,
          .Scroll = {.PgStep = static_cast<int16_t>(h - 1)}};
}

ControlLayout List(std::string_view id, int x, int y, int w, int h, std::string_view scrollBar,
                   uint16_t helpCtx) {
  // The scroll bar's Id goes into Link as it stands; nothing here checks that the design has such
  // a control.
  return {.Kind = ControlKind::ListViewer, .Id = id, .X = x, .Y = y, .W = w, .H = h,
          .HelpCtx = helpCtx, .Link = scrollBar};
}

ControlLayout CheckBoxes(std::string_view id, int x, int y, int w, int h, uint16_t helpCtx,
                         std::initializer_list<std::string_view> items) {
  // The list is copied into a vector, as its own array ends with the call; the texts are still
  // views.
  return {.Kind = ControlKind::CheckBoxes, .Id = id, .X = x, .Y = y, .W = w, .H = h,
          .HelpCtx = helpCtx, .Items = items};
}

std::vector<ControlLayout> Controls(std::initializer_list<std::vector<ControlLayout>> parts) {
  std::vector<ControlLayout> all;
  // Order is kept within and between parts, and since stored order is front-most first, the part
  // with the frame belongs last.
  for (const std::vector<ControlLayout>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
