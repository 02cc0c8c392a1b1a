// The release history (HistoryList, command cmHistory): the rows of the string list History
// (keys 1 to 200, missing keys skipped, newest last) in a list box of the shell (help context
// hcHistoryList). Its OK button is not a default button, so Enter leaves it open; OK, Esc and the close
// box close it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/collection.h"
#include "shell/dialog_layout.h"
#include "shell/shell_dialog.h"
#include "shell/shell_list_box.h"

class TProgram;

// One row of the history, at most 80 characters.
class THistoryItem : public TObject {
 public:
  explicit THistoryItem(std::string_view aText) : Text(aText.substr(0, 80)) {}
  std::string Text;
};

class THistoryListBox : public TShellListBox {
 public:
  using TShellListBox::TShellListBox;

  // Shows the rows of History from the user-interface resources; false when it is absent.
  bool FillList();
  // The row at item, empty when there is none.
  std::string GetText(int item, int maxLen) override;
};

class THistoryDialog : public TShellDialog {
 public:
  using TShellDialog::TShellDialog;

  // The dialog from the resource HistoryList with the rows of History; nullptr when either
  // cannot be read or the design has no list to replace.
  static std::unique_ptr<THistoryDialog> Create();

  static constexpr std::string_view kKey = "HistoryList";

  THistoryListBox* ListBox = nullptr;
};

// The handler of cmHistory: the release history, run in the desktop.
void ShowReleaseHistory(TProgram& app);

// The stored design of the dialog (history_dialog_design.cpp).
DialogLayout HistoryDialogDesign();
