// TCodeInputLine: an input line for a printer control code. The dialog's data record carries the
// raw bytes (a length byte and at most MaxLen bytes); the line shows and takes them in the
// printable notation (printers/notation.h), the text selected so that typing replaces it.
//
// A code whose text is longer than MaxLen shows the longest beginning of the code whose text
// fits, so no byte's form is ever cut. A line whose text is still the one it was given to show
// gives back exactly the bytes it was given: a code cut for display, or one whose text would read
// back as other bytes, is not altered by an OK that only changed other fields. A stored code
// longer than the slot comes in as its first MaxLen bytes; the entry takes that slot, given back
// unchanged, as its whole code (TCodeSlot::TakeInto), so an untouched line keeps every byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/shell_input_line.h"

class TCodeInputLine : public TShellInputLine {
 public:
  using TShellInputLine::TShellInputLine;

  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;

  // The text shown for code in a line of at most maxLen characters.
  static std::string CodeText(std::string_view code, size_t maxLen);

 private:
  std::string givenCode_;
  std::string shownText_;
};
