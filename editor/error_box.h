// ErrorBox: a numbered message of StringTable, formatted with its arguments, in an error box with
// one OK button; and the numbers of the printer editor's messages.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "framework/objects/format_str.h"

enum : uint16_t {
  msgCannotFindFile = 31,  // "Cannot find file (%s)."
  msgDamaged = 40,         // "%s is damaged: %s. It was left unchanged."
  msgInUse = 41,           // "%s is in use by another program."
  msgNotSaved = 42,        // "%s: the change was not saved (%s)."
  msgNeedsName = 43,       // "%s needs a name !"
};

void ErrorBox(uint16_t message, std::initializer_list<TFormatArg> args);
