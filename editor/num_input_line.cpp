// TNumInputLine: the pitch shown with two decimals and read back through the number grammar.
#include "editor/num_input_line.h"

#include <algorithm>
#include <typeinfo>

#include "editor/number_text.h"

void TNumInputLine::SetData(std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  std::copy(rec.begin(), rec.end(), givenValue_.bytes.begin());
  SetText(FormatNumber(givenValue_, static_cast<size_t>(MaxLen)));
  shownText_ = Data;
}

void TNumInputLine::GetData(std::span<uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  Real48 value = givenValue_;
  if (Data != shownText_) {
    const TParsedNumber number = ParseNumber(Data);
    value = number.Kind == TNumberKind::kNumber ? number.Value : Real48{};
  }
  std::copy(value.bytes.begin(), value.bytes.end(), rec.begin());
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
