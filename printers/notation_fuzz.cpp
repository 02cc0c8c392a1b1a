// Fuzzes TextToCode on any text, and the round trip of CodeToText on any code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "printers/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const std::string code = TextToCode(input);
  if (code.size() > std::min<size_t>(input.size(), 255) || (!code.empty() && code.back() == ' ')) std::abort();

  std::string source = input.substr(0, 255);
  const std::string text = CodeToText(source);
  if (text.size() > 255 || (!text.empty() && (text.front() == ' ' || text.back() == ' '))) std::abort();
  // The text reads back as a beginning of the code without its closing spaces, and as all of
  // it when nothing had to be cut.
  while (!source.empty() && source.back() == ' ') source.pop_back();
  const std::string back = TextToCode(text);
  if (source.compare(0, back.size(), back) != 0) std::abort();
  if (source.size() * 5 <= 255 && back != source) std::abort();
  return 0;
}
