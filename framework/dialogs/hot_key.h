// HotKey: the hot letter of a control's text, the character after the first tilde, upper-cased
// ("~O~pen" gives 'O', "Cop~y~" 'Y'); 0 when the text has none. MatchesHotKey tells whether a key
// press chooses it: Alt and the letter always, the plain letter (either case) when plain is true.
#pragma once

#include <string_view>

#include "framework/views/event.h"
#include "framework/views/keys.h"

inline char HotKey(std::string_view text) {
  size_t tilde = text.find('~');
  if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
  char c = text[tilde + 1];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool MatchesHotKey(const TEvent& event, char hotKey, bool plain) {
  if (hotKey == 0 || event.what != evKeyDown) return false;
  uint16_t alt = GetAltCode(hotKey);
  if (alt != 0 && event.keyDown.keyCode == alt) return true;
  if (!plain) return false;
  char c = static_cast<char>(event.keyDown.charCode);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c == hotKey;
}
