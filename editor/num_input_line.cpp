// TNumInputLine: the pitch shown with two decimals and read back through the number grammar.
#include "editor/num_input_line.h"

#include <cstring>

#include "editor/number_text.h"

void TNumInputLine::SetData(const void* rec) {
  std::memcpy(givenValue_.bytes.data(), rec, sizeof givenValue_.bytes);
  SetText(FormatNumber(givenValue_, static_cast<size_t>(MaxLen)));
  shownText_ = Data;
}

void TNumInputLine::GetData(void* rec) {
  Real48 value = givenValue_;
  if (Data != shownText_) {
    const TParsedNumber number = ParseNumber(Data);
    value = number.Kind == TNumberKind::kNumber ? number.Value : Real48{};
  }
  std::memcpy(rec, value.bytes.data(), sizeof value.bytes);
}

bool TNumInputLine::Valid(uint16_t command) {
  if (command != cmCancel && command != cmValid) {
    if (Data.empty()) SetText("0");
    // The text shown stands for the value given, even where rounding took it past the largest
    // 6-byte real ("-2E+38" for -1.7E+38).
    if (Data != shownText_ && ParseNumber(Data).Kind != TNumberKind::kNumber) return false;
  }
  return TShellInputLine::Valid(command);
}
