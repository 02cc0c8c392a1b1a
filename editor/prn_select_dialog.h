// TPrnSelectDialog: the program's main window, a modeless dialog listing the printers of the open
// printer database, which it owns. New adds an empty printer (a name already present gives
// "Printer already exists !"), Copy writes the focused printer under another name (an existing
// one is replaced without a question), Delete removes the focused printer without asking; after
// each the focus is on the first printer. Fonts, Modes, Feeder, Chars and Others open the
// editors (printer_editors.h) on a copy of the focused printer read afresh, and write it back on
// OK; a double click on a printer (or Space in the list) acts as Enter, through the default
// button Fonts. Every change reaches the file at once; a change the file does not take is reported
// (message 42) and the list shows what the file holds. With an empty list every button but New
// does nothing. A printer whose record cannot be read (database damage confined to it) is listed
// like the others: the editors and Copy show message 40 with the file and the problem and open
// nothing, not even the name dialog; Delete removes it.
//
// Close, Esc, the close box and Window > Close destroy the dialog, which closes the database.
// The window list's cmListWindow is answered, so the dialog is listed there. Printer names are
// whole keys (up to 255 characters, 128 as typed). Not registered for streaming.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/list_dialog.h"
#include "editor/printer_list_box.h"
#include "platform/error.h"
#include "shell/dialog_layout.h"

class TPrinter;
class TPrinterDatabase;

class TPrnSelectDialog : public TListDialog {
 public:
  // The dialog stored as PrnSelect on database; nullptr (the database closed) when it cannot be
  // built.
  static std::unique_ptr<TPrnSelectDialog> Create(std::unique_ptr<TPrinterDatabase> database);

  static constexpr std::string_view kKey = "PrnSelect";

  TPrnSelectDialog(TStream& fields, std::unique_ptr<TPrinterDatabase> database);
  ~TPrnSelectDialog() override;

  void HandleEvent(TEvent& event) override;
  void DeleteItem() override;
  void NewItem() override;
  void CopyPrinter();
  // Runs the editor of command on the focused printer.
  void EditPrinter(uint16_t command);
  // The focused printer's name, whole; nothing when the list is empty.
  std::optional<std::string> FocusedName() const;

  TPrinterDatabase& Database() { return *database_; }

 private:
  // True for a change that reached the file; false after message 42 with its cause.
  bool Saved(const platform::TError& error);
  // The record stored under name; nullptr after message 40 when it does not load.
  std::unique_ptr<TPrinter> Read(const std::string& name);
  // Shows the database's index again, the focus on the first printer.
  void ShowList();

  std::unique_ptr<TPrinterDatabase> database_;
  std::unique_ptr<TPrinterIndex> index_;
};

// The stored design of the dialog (prn_select_dialog_design.cpp).
DialogLayout PrnSelectDialogDesign();
