// TPrnSelectDialog: the printer list, New, Copy, Delete and the editor runs.
#include "editor/prn_select_dialog.h"

#include <algorithm>
#include <vector>

#include "editor/messages.h"
#include "editor/name_dialog.h"
#include "editor/printer_commands.h"
#include "editor/printer_editors.h"
#include "editor/printer_help_ctx.h"
#include "framework/app/desktop.h"
#include "framework/app/program.h"
#include "framework/dialogs/message_box.h"
#include "framework/views/keys.h"
#include "printers/printer_database.h"
#include "shell/shell_commands.h"

// Runs the printer list over one open database. The constructor gives the base class and the list
// box an index that reads that database directly, so a command changes the file first and ShowList
// then shows the result. HandleEvent sends commands to CopyPrinter and EditPrinter, and leaves
// NewItem and DeleteItem to the base class. Copy and the editors fetch their record through Read,
// and each write hands its result to Saved.
std::unique_ptr<TPrnSelectDialog> TPrnSelectDialog::Create(
    std::unique_ptr<TPrinterDatabase> database) {
  std::unique_ptr<TPrnSelectDialog> dialog = Load<TPrnSelectDialog>(kKey, std::move(database));
  // Returning nullptr here destroys the loaded dialog too, and with it the database it had taken
  // over.
  if (!dialog || dialog->ListBox == nullptr) return nullptr;
  return dialog;
}

// The index keeps a reference to *database_, so database_ must stay declared before index_:
// members are initialised in declaration order.
TPrnSelectDialog::TPrnSelectDialog(TStream& fields, std::unique_ptr<TPrinterDatabase> database)
    : TListDialog(fields),
      database_(std::move(database)),
      index_(std::make_unique<TPrinterIndex>(*database_)) {
  List = index_.get();
  ListBox = TShellListBox::Create<TPrinterListBox>(*this, hcPrinterList);
  ShowList();
}

// Members are destroyed before the base class part, so the box has to let go of the index in this
// body.
TPrnSelectDialog::~TPrnSelectDialog() {
  // The box must not show the index of a database that is gone.
  if (ListBox != nullptr) ListBox->NewList(static_cast<TPrinterIndex*>(nullptr));
}

void TPrnSelectDialog::HandleEvent(TEvent& event) {
  if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
      (event.what == evCommand && event.message.command == cmCancel)) {
    ClearEvent(event);
    // The object may be gone after this call, so the event is cleared first and the handler
    // returns without touching a member.
    Destroy(this);
    return;
  }
  TListDialog::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
      event.message.infoPtr == ListBox) {
    // A double click on a printer chooses it as Enter does: through the default button.
    ClearEvent(event);
    Message(this, evBroadcast, cmDefault, nullptr);
    return;
  }
  // An event the base class has consumed no longer has its old type and stops here.
  if (event.what != evCommand) return;
  const uint16_t command = event.message.command;
  // The range test relies on the editor commands being numbered in one run from cmPrnFonts to
  // cmPrnOthers.
  if (command >= cmPrnFonts && command <= cmPrnOthers) {
    ClearEvent(event);
    EditPrinter(command);
  } else if (command == cmPrnCopy) {
    ClearEvent(event);
    CopyPrinter();
  } else if (command == cmListWindow) {
    ClearEvent(event);
  }
}

// The key is copied because KeyAt returns only a view, while callers keep the name across dialogs
// and writes to the database.
std::optional<std::string> TPrnSelectDialog::FocusedName() const {
  const int index = FocusedIndex();
  if (index < 0) return std::nullopt;
  return std::string(index_->KeyAt(index));
}

void TPrnSelectDialog::ShowList() {
  // The constructor gets here before Create has checked the box, so ListBox can still be null.
  if (auto* box = static_cast<TPrinterListBox*>(ListBox)) box->NewList(index_.get());
}

bool TPrnSelectDialog::Saved(const platform::TError& error) {
  if (error.Ok()) return true;
  ErrorBox(msgNotSaved, {database_->FileName(), error.Message});
  return false;
}

std::unique_ptr<TPrinter> TPrnSelectDialog::Read(const std::string& name) {
  platform::TError error;
  std::unique_ptr<TPrinter> printer = database_->Get(name, &error);
  if (!printer) ErrorBox(msgDamaged, {database_->FileName(), error.Message});
  return printer;
}

void TPrnSelectDialog::NewItem() {
  const std::optional<std::string> name = AskName("NewPrinter");
  if (!name) return;
  // Put replaces a record of the same name, so without this test New would overwrite an existing
  // printer with an empty one.
  if (database_->Contains(*name)) {
    MessageBox(*Desktop, "Printer already exists !", {}, mfError | mfOKButton);
    return;
  }
  Saved(database_->Put(TPrinter(), *name));
  ShowList();
}

void TPrnSelectDialog::CopyPrinter() {
  const std::optional<std::string> source = FocusedName();
  if (!source) return;
  // Read before the name is asked: a printer that cannot be read is not offered to copy.
  const std::unique_ptr<TPrinter> printer = Read(*source);
  if (!printer) return;
  const std::optional<std::string> name = AskName("CopyPrinter");
  if (!name) return;
  Saved(database_->Put(*printer, *name));
  ShowList();
}

void TPrnSelectDialog::DeleteItem() {
  const std::optional<std::string> name = FocusedName();
  if (!name) return;
  Saved(database_->Delete(*name));
  ShowList();
}

void TPrnSelectDialog::EditPrinter(uint16_t command) {
  const std::optional<std::string> name = FocusedName();
  if (!name || Application == nullptr || Desktop == nullptr) return;
  const std::unique_ptr<TPrinter> printer = Read(*name);
  if (!printer) return;
  // Put later writes this same printer object. It is declared before the editor and so outlives
  // it, as locals are destroyed in reverse order.
  std::unique_ptr<TView> editor = MakePrinterEditor(command, *printer);
  if (!editor) return;
  // ValidView disposes of an editor it refuses.
  editor = Application->ValidView(std::move(editor));
  if (!editor) return;
  std::vector<uint8_t> scratch(editor->DataSize(), 0);
  editor->SetData(scratch);
  // Any other result skips the write, and the changed copy is dropped with printer.
  if (Desktop->ExecView(editor.get()) == cmOK) {
    editor->GetData(scratch);
    // A change the file did not take leaves the list as the file now is.
    if (!Saved(database_->Put(*printer, *name))) ShowList();
  }
}
