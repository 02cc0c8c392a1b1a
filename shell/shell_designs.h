// The stored designs of the shell's own dialogs, for the resource generator.
#pragma once

#include <vector>

#include "shell/dialog_layout.h"

std::vector<DialogLayout> ShellDialogDesigns();
