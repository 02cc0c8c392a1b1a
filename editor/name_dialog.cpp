// AskName: the name dialogs of the printer editor.
#include "editor/name_dialog.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/program.h"
#include "framework/dialogs/dialog.h"
#include "platform/strings.h"
#include "shell/resource_access.h"

std::optional<std::string> AskName(std::string_view key) {
  if (!UiResFile || Application == nullptr) return std::nullopt;
  std::unique_ptr<TDialog> dialog = TakeAs<TDialog>(UiResFile->Get(key));
  if (!dialog) return std::nullopt;
  // The record is the name line's: a length byte and the text. (Sized by resize: the sized
  // constructor draws a false -Wfree-nonheap-object from GCC 12 in optimised builds.)
  std::vector<uint8_t> rec;
  rec.resize(dialog->DataSize());
  if (rec.empty()) return std::nullopt;
  if (Application->ExecuteDialog(std::move(dialog), rec) != cmOK) return std::nullopt;
  const size_t length = std::min<size_t>(rec[0], rec.size() - 1);
  return platform::TrimRight(std::string_view(reinterpret_cast<const char*>(rec.data() + 1), length), ' ');
}
