// The built-in CP437 upper-case table.
#include "platform/country.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Starts with every byte mapped to itself, then overwrites the letters that have an upper case.
// Entry 0 stands for 80h, so the pair 87h, 80h sets entry 7.
constexpr std::array<uint8_t, 128> MakeUpperTable() {
  std::array<uint8_t, 128> table{};
  for (int i = 0; i < 128; ++i) table[i] = static_cast<uint8_t>(0x80 + i);
  constexpr uint8_t pairs[][2] = {
      {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
      {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8},
  };
  for (const auto& pair : pairs) table[pair[0] - 0x80] = pair[1];
  return table;
}

constexpr std::array<uint8_t, 128> kUpper = MakeUpperTable();

}  // namespace

char NatUpCase(char ch) {
  // char may be signed; without the cast, bytes from 80h up could be negative and miss the table.
  const auto c = static_cast<uint8_t>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 0x80) return static_cast<char>(kUpper[c - 0x80]);
  return ch;
}

std::string NatUpperCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = NatUpCase(ch);
  return out;
}

}  // namespace platform
