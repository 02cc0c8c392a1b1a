// TPrinterListBox: the list of the Select Printer dialog: the printer names of the database's
// index (TPrinterIndex), in index order, whole. It behaves as the entry list box does in every
// other respect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/entry_list_box.h"
#include "framework/objects/object.h"

class TPrinterDatabase;

// The index of an open printer database as a list to show: it reads the database's own index,
// so it always shows what the file holds.
class TPrinterIndex : public TObject {
 public:
  explicit TPrinterIndex(const TPrinterDatabase& database) : database_(database) {}

  int Count() const;
  // The printer name at index; empty when there is none.
  std::string_view KeyAt(int index) const;

 private:
  const TPrinterDatabase& database_;
};

class TPrinterListBox : public TEntryListBox {
 public:
  using TEntryListBox::TEntryListBox;

  std::string GetText(int item, int maxLen) override;
};
