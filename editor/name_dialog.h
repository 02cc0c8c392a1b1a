// AskName: runs a stored name dialog of the printer editor (NewPrinter, CopyPrinter, NewFont,
// NewMode, NewFeeder: one input line, OK and Cancel) modally on the desktop and gives the name
// typed, without its trailing blanks (leading blanks stay); nothing when the dialog was not
// confirmed with OK or cannot be had.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dialog_layout.h"

std::optional<std::string> AskName(std::string_view key);

// The stored designs of the five name dialogs (name_dialog_design.cpp).
std::vector<DialogLayout> NameDialogDesigns();
