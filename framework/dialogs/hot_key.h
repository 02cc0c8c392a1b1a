// MatchesHotKey: whether a key press chooses a control's hot letter (HotKey of its text, keys.h):
// Alt and the letter always, the plain letter (either case) when plain is true.
#pragma once


#include "framework/views/event.h"
#include "framework/views/keys.h"

inline bool MatchesHotKey(const TEvent& event, char hotKey, bool plain) {
  if (hotKey == 0 || event.what != evKeyDown) return false;
  uint16_t alt = GetAltCode(hotKey);
  if (alt != 0 && event.keyDown.keyCode == alt) return true;
  if (!plain) return false;
  char c = static_cast<char>(event.keyDown.charCode);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c == hotKey;
}
