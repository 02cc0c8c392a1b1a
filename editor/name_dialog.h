// AskName: runs a stored name dialog of the printer editor (NewPrinter, CopyPrinter, NewFont,
// NewMode, NewFeeder: one input line, OK and Cancel) modally on the desktop and gives the name
// typed, without its trailing blanks (leading blanks stay); nothing when the dialog was not
// confirmed with OK or cannot be had.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> AskName(std::string_view key);
