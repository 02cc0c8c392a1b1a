// The words of the resource set: the message list, the hint list and the release history.
//
// Messages and hints are keyed texts in CP437. The hints are listed in the order they are added
// to the stored list, which fixes how its index records group runs of consecutive keys: menus and
// common buttons, then the shell's dialogs and gadgets, then the file and directory dialogs, then
// the printer editor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KeyedText {
  uint16_t Key;
  std::string_view Text;
};

const std::vector<KeyedText>& MessageTexts();
const std::vector<KeyedText>& HintTexts();

// The rows of the release history, keys 1 to 4: each 64 characters, a blank, the date
// dd.mm.yy, a blank, B3h, a blank, the description padded to 46, B3h, a blank, the version.
std::vector<std::string> HistoryRows();
