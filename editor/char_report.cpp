// TCharReport: the report line of the character chart.
#include "editor/char_report.h"

#include "editor/printer_commands.h"
#include "framework/objects/format_str.h"

// Formats a character number as a fixed line and redraws it on each chart broadcast; one argument
// serves all three fields, since %0# sets the parameter index back to the first.
std::string TCharReport::Text(uint32_t ch) {
  return FormatStr("  Char: %c Decimal: %0#%3d Hex: %0#%02x  ", {static_cast<int32_t>(ch)});
}

void TCharReport::Draw() {
  const auto color = static_cast<uint8_t>(GetColor(6));
  TDrawBuffer b;
  // Blanks fill the whole width first, so columns beyond the text are defined too.
  b.MoveChar(0, ' ', color, Size.x);
  b.MoveStr(0, Text(ShownChar), color);
  WriteLine(0, 0, Size.x, 1, b);
}

void TCharReport::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmCharFocused) {
    ShownChar = static_cast<uint32_t>(event.message.infoLong);
    DrawView();
  }
}
