// TCodeInputLine: notation in, bytes out, and the untouched text kept as its bytes.
#include "editor/code_input_line.h"

#include <algorithm>
#include <typeinfo>

#include "printers/notation.h"

// Converts between the raw bytes of a code in the data record and the text in the line. SetData
// remembers the bytes it was given and the text shown for them; GetData returns those bytes while
// the text is still the same, and parses the text just when it differs.
std::string TCodeInputLine::CodeText(std::string_view code, size_t maxLen) {
  // Drops one byte at a time from the end; the test for 0 stops the unsigned counter before it
  // wraps.
  for (size_t kept = code.size();; --kept) {
    std::string text = CodeToText(code.substr(0, kept));
    if (text.size() <= maxLen || kept == 0) return text;
  }
}

void TCodeInputLine::SetData(std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  // Bounds the length byte by the slot: in 129 bytes, a stored 200 counts as 128.
  const size_t length = std::min<size_t>(rec[0], rec.size() - 1);
  givenCode_.assign(reinterpret_cast<const char*>(rec.data() + 1), length);
  SetText(CodeText(givenCode_, DataSize() - 1));
  // Copied from Data after SetText, so GetData compares with what the line really holds.
  shownText_ = Data;
}

void TCodeInputLine::GetData(std::span<uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  const std::string code = Data == shownText_ ? givenCode_ : TextToCode(Data);
  const size_t length = std::min(code.size(), rec.size() - 1);
  // Clears the tail, so bytes of a longer earlier code do not stay behind the new one.
  std::fill(rec.begin(), rec.end(), 0);
  rec[0] = static_cast<uint8_t>(length);
  std::copy_n(code.begin(), length, rec.begin() + 1);
}
