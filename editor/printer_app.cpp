// TPrinterApp: opening the printer database, and File > Open kept to one Select Printer dialog.
#include "editor/printer_app.h"

#include <string>
#include <typeinfo>

#include "editor/messages.h"
#include "editor/printer_commands.h"
#include "editor/prn_select_dialog.h"
#include "framework/app/desktop.h"
#include "printers/printer_database.h"

namespace {

bool SelectDialogOpen() {
  return Desktop != nullptr && Desktop->FirstThat([](TView* v) {
           return typeid(*v) == typeid(TPrnSelectDialog);
         }) != nullptr;
}

}  // namespace

TPrinterApp::TPrinterApp() { OpenDatabase(); }

void TPrinterApp::OpenDatabase() {
  const std::string name(kPrinterDatabaseName);
  platform::TError error;
  std::unique_ptr<TPrinterDatabase> database = TPrinterDatabase::Open(name, true, error);
  if (!database) {
    switch (error.Code) {
      case platform::TErrorCode::kNotFound:
        ErrorBox(msgCannotFindFile, {name});
        break;
      case platform::TErrorCode::kDamaged:
        ErrorBox(msgDamaged, {error.File, error.Message});
        break;
      case platform::TErrorCode::kInUse:
        ErrorBox(msgInUse, {error.File});
        break;
      default:
        // There, but not a file this program may write (read-only, a directory, a pipe ...).
        ErrorBox(msgCannotUse, {error.File, error.Message});
        break;
    }
    return;
  }
  std::unique_ptr<TPrnSelectDialog> dialog = TPrnSelectDialog::Create(std::move(database));
  if (dialog && Desktop != nullptr) Desktop->Insert(std::move(dialog));
}

void TPrinterApp::HandleEvent(TEvent& event) {
  TShellApp::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmOpenDatabase) {
    ClearEvent(event);
    // A second F3 can come before the idle pass that disables the command.
    if (!SelectDialogOpen()) OpenDatabase();
  }
}

// The command set is settled before the shell's idle pass, which tells the menus of a change at
// once: an F3 right after the dialog closed then finds File > Open available.
void TPrinterApp::Idle() {
  if (SelectDialogOpen()) {
    DisableCommands({cmOpenDatabase});
  } else {
    EnableCommands({cmOpenDatabase});
  }
  TShellApp::Idle();
}
