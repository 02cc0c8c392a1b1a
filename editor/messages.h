// The numbers of the printer editor's messages in StringTable; ErrorBox shows them.
#pragma once

#include <cstdint>

#include "shell/error_box.h"

enum : uint16_t {
  msgCannotFindFile = 31,  // "Cannot find file (%s)."
  msgDamaged = 40,         // "%s is damaged: %s. It was left unchanged."
  msgInUse = 41,           // "%s is in use by another program."
  msgNotSaved = 42,        // "%s: the change was not saved (%s)."
  msgNeedsName = 43,       // "%s needs a name !"
  msgCannotUse = 44,       // "%s cannot be used: %s."
};
