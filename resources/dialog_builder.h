// Builds a framework dialog from its table (dialog_layouts.h), ready to be stored: the controls
// inserted so that the dialog's subview list (front-most first) is the table's order, links and
// the current control resolved, and every view header set as header_fields.h gives it.
#pragma once

#include <memory>

#include "framework/dialogs/dialog.h"
#include "resources/dialog_layouts.h"

std::unique_ptr<TDialog> BuildDialog(const DialogLayout& layout);
