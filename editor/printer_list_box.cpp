// TPrinterListBox and TPrinterIndex: printer names straight from the database's index.
#include "editor/printer_list_box.h"

#include "printers/printer_database.h"

// Names are read from the database's index at each call and not kept here, so a change to the
// database shows at the next read.
int TPrinterIndex::Count() const { return database_.Index().Count(); }

std::string_view TPrinterIndex::KeyAt(int index) const {
  const TResourceIndex& items = database_.Index();
  if (index < 0 || index >= items.Count()) return {};
  return items.At(index).Key;
}

std::string TPrinterListBox::GetText(int item, int maxLen) {
  auto* index = ListAs<TPrinterIndex>();
  // A negative maxLen must stop here, as the cast to size_t would turn it into a huge length.
  if (index == nullptr || maxLen <= 0) return {};
  return std::string(index->KeyAt(item).substr(0, static_cast<size_t>(maxLen)));
}
