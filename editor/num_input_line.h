// TNumInputLine: an input line for a font's pitch. Its slot in the dialog's data record is one
// 6-byte real (real48.h); the line shows it with two decimals, within MaxLen characters
// (number_text.h), the text selected.
//
// Valid (for every command but cmCancel and cmValid) turns an empty text into "0" and accepts
// only a number of the grammar whose magnitude a 6-byte real can hold; one below the smallest
// becomes 0. The line says nothing itself: the dialog that asks it beeps and focuses it. A line
// whose text is still the one it was given to show gives back exactly the 6 bytes it was given
// (a pitch of 120/7 shown as "17.14" stays 120/7); otherwise the text is read afresh, and text
// that is not such a number gives 0.
#pragma once

#include <cstdint>
#include <string>

#include "editor/shell_input_line.h"
#include "printers/real48.h"

class TNumInputLine : public TShellInputLine {
 public:
  using TShellInputLine::TShellInputLine;

  size_t DataSize() override { return sizeof(Real48); }
  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;
  bool Valid(uint16_t command) override;

 private:
  Real48 givenValue_;
  std::string shownText_;
};
