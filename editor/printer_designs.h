// The stored designs of every dialog of the printer editor and the rows of every editor's
// fields, for the resource generator.
#pragma once

#include <vector>

#include "editor/field_row.h"
#include "shell/dialog_layout.h"

std::vector<DialogLayout> PrinterDialogDesigns();
std::vector<TFieldRow> PrinterFieldRows();
