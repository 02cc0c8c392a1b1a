// TCodeInputLine: notation in, bytes out, and the untouched text kept as its bytes.
#include "editor/code_input_line.h"

#include <algorithm>
#include <cstring>

#include "printers/notation.h"

std::string TCodeInputLine::CodeText(std::string_view code, size_t maxLen) {
  for (size_t kept = code.size();; --kept) {
    std::string text = CodeToText(code.substr(0, kept));
    if (text.size() <= maxLen || kept == 0) return text;
  }
}

void TCodeInputLine::SetData(const void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  const size_t length = std::min<size_t>(p[0], DataSize() - 1);
  givenCode_.assign(reinterpret_cast<const char*>(p + 1), length);
  SetText(CodeText(givenCode_, DataSize() - 1));
  shownText_ = Data;
}

void TCodeInputLine::GetData(void* rec) {
  const std::string code = Data == shownText_ ? givenCode_ : TextToCode(Data);
  auto* p = static_cast<uint8_t*>(rec);
  const size_t length = std::min(code.size(), DataSize() - 1);
  std::memset(p, 0, DataSize());
  p[0] = static_cast<uint8_t>(length);
  std::memcpy(p + 1, code.data(), length);
}
