// Builds a framework dialog from its design (shell/dialog_layout.h), ready to be stored: the
// controls inserted so that the dialog's subview list (front-most first) is the design's order,
// the references resolved to the controls they name, and every view header set as
// header_fields.h gives it. nullptr for a design whose references do not each name exactly one
// control of a kind they can refer to.
#pragma once

#include <memory>

#include "framework/dialogs/dialog.h"
#include "shell/dialog_layout.h"

std::unique_ptr<TDialog> BuildDialog(const DialogLayout& layout);
