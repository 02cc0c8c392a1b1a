// ErrorBox: StringTable's text in the framework's message box.
#include "shell/error_box.h"

#include <string>

#include "framework/app/desktop.h"
#include "framework/app/program.h"
#include "framework/dialogs/message_box.h"
#include "shell/resource_access.h"

void ErrorBox(uint16_t message, std::initializer_list<TFormatArg> args) {
  // Without StringTable the box still opens, only with an empty text; a missing Desktop in the
  // next line is what suppresses the box itself.
  const std::string text = StringTable != nullptr ? StringTable->Get(message) : std::string();
  if (Desktop != nullptr) MessageBox(*Desktop, text, args, mfError | mfOKButton);
}
