// Measurements of the printer records layer; prints figures, asserts nothing.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "printers/notation.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Codes like those of real command sets: escape sequences with parameters and text.
std::vector<std::string> TypicalCodes(size_t count) {
  std::mt19937 random(7);
  const char* const pieces[] = {"\x1B", "(s", "1P", "\x1B&l", "66P", "\r", "\n", "\x0F", "\x12",
                                "k", "\x1Bx1", "$", "A", "0", "\x7F", "ESC", "10H", "\x0C"};
  std::vector<std::string> codes(count);
  for (std::string& code : codes) {
    const size_t parts = 1 + random() % 6;
    for (size_t i = 0; i < parts; ++i) code += pieces[random() % std::size(pieces)];
  }
  return codes;
}

void NotationThroughput() {
  const std::vector<std::string> codes = TypicalCodes(20000);
  std::vector<std::string> texts;
  texts.reserve(codes.size());
  size_t codeBytes = 0;
  size_t textBytes = 0;
  const int rounds = 50;
  auto start = Clock::now();
  for (int r = 0; r < rounds; ++r) {
    texts.clear();
    for (const std::string& code : codes) {
      texts.push_back(CodeToText(code));
      codeBytes += code.size();
    }
  }
  const double toText = Seconds(start);
  start = Clock::now();
  size_t checksum = 0;
  for (int r = 0; r < rounds; ++r) {
    for (const std::string& text : texts) {
      checksum += TextToCode(text).size();
      textBytes += text.size();
    }
  }
  const double toCode = Seconds(start);
  std::printf("CodeToText: %.1f MB/s of code\n", codeBytes / toText / 1e6);
  std::printf("TextToCode: %.1f MB/s of text (checksum %zu)\n", textBytes / toCode / 1e6, checksum);
}

}  // namespace

int main() {
  NotationThroughput();
  return 0;
}
