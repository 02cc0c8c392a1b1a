// Alt- and Ctrl-letter key codes: the scan code of the letter's key, character 0 (Alt) or the
// control character (Ctrl).
#include "framework/views/keys.h"

namespace {
// Scan codes of the letter keys A..Z on the PC keyboard.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

int LetterIndex(char ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a';
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  return -1;
}

int ScanIndex(uint8_t scan) {
  for (int i = 0; i < 26; ++i) {
    if (kLetterScan[i] == scan) return i;
  }
  return -1;
}
}  // namespace

uint16_t GetAltCode(char ch) {
  int i = LetterIndex(ch);
  return i < 0 ? 0 : static_cast<uint16_t>(kLetterScan[i] << 8);
}

char GetAltChar(uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  int i = ScanIndex(static_cast<uint8_t>(keyCode >> 8));
  return i < 0 ? 0 : static_cast<char>('A' + i);
}

uint16_t GetCtrlCode(char ch) {
  int i = LetterIndex(ch);
  return i < 0 ? 0 : static_cast<uint16_t>((kLetterScan[i] << 8) | (i + 1));
}

char GetCtrlChar(uint16_t keyCode) {
  int c = keyCode & 0xFF;
  if (c < 1 || c > 26) return 0;
  return ScanIndex(static_cast<uint8_t>(keyCode >> 8)) == c - 1 ? static_cast<char>('A' + c - 1)
                                                                 : 0;
}

char HotKey(std::string_view text) {
  const size_t tilde = text.find('~');
  if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
  const char c = text[tilde + 1];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
