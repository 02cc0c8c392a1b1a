// ErrorBox: a numbered message of StringTable, formatted with its arguments, in an error box with
// one OK button on the desktop; nothing while there is no desktop.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "framework/objects/format_str.h"

void ErrorBox(uint16_t message, std::initializer_list<TFormatArg> args);
