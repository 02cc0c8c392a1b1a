// The release history: its rows from the resources and the dialog around them.
#include "shell/history_dialog.h"

#include "framework/app/program.h"
#include "framework/objects/string_list.h"
#include "shell/resource_access.h"
#include "shell/shell_help_ctx.h"

namespace {
// The last key is probed too, so a row stored under key 201 stays out of the list until this bound
// is raised.
constexpr uint16_t kLastHistoryKey = 200;
using THistoryItems = TCollectionOf<THistoryItem>;
}  // namespace

bool THistoryListBox::FillList() {
  std::unique_ptr<TStringList> rows =
      UiResFile ? TakeAs<TStringList>(UiResFile->Get("History")) : nullptr;
  if (!rows) return false;
  auto items = std::make_unique<THistoryItems>(10, 10);
  for (uint16_t key = 1; key <= kLastHistoryKey; ++key) {
    const std::string text = rows->Get(key);
    // An item's index is not its key: if only keys 1, 2 and 5 hold text, they become items 0, 1
    // and 2.
    if (!text.empty()) items->Insert(std::make_unique<THistoryItem>(text));
  }
  NewList(std::move(items));
  return true;
}

std::string THistoryListBox::GetText(int item, int maxLen) {
  const auto* items = ListAs<THistoryItems>();
  const THistoryItem* row = items != nullptr ? items->At(item) : nullptr;
  // The length is tested before the cast below, where a negative maxLen would turn into a huge
  // size_t and let the whole row through.
  if (row == nullptr || maxLen <= 0) return {};
  return row->Text.substr(0, static_cast<size_t>(maxLen));
}

std::unique_ptr<THistoryDialog> THistoryDialog::Create() {
  std::unique_ptr<THistoryDialog> dialog = Load<THistoryDialog>(kKey);
  if (!dialog) return nullptr;
  dialog->ListBox = TShellListBox::Create<THistoryListBox>(*dialog, hcHistoryList);
  if (dialog->ListBox == nullptr || !dialog->ListBox->FillList()) return nullptr;
  return dialog;
}

void ShowReleaseHistory(TProgram& app) {
  app.ExecuteDialog(THistoryDialog::Create(), {});
}
