// The colour groups of the stored colour dialog: each item names the entry of the application
// palette it changes.
#pragma once

#include <vector>

#include "framework/dialogs/color_group.h"

std::vector<TColorGroup> ColorGroups();
