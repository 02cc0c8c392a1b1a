// The command-set tables of command_sets/*.txt, embedded in the program at build time: the name
// of each (its file name without .txt) and its text, in file-name order.
#pragma once

#include <span>
#include <string_view>

struct TCommandSetText {
  std::string_view Name;
  std::string_view Text;
};

std::span<const TCommandSetText> CommandSetTexts();
