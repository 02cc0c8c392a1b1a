// TListBox: a list viewer over a collection (ownership rules in list_box.h).
#include "framework/dialogs/list_box.h"

#include <cstring>
#include <typeinfo>

// Shows a collection through two members, the list pointer and a function that counts its items,
// while a separate owning pointer is filled only for lists handed over. Both NewList forms and
// SetData end in Replace, which swaps these and resets the view.
TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

TListBox::~TListBox() = default;

void TListBox::Replace(std::unique_ptr<TObject> owned, TObject* list,
                       std::function<int()> count) {
  // The list shown again by pointer while the box owns it stays the box's.
  if (owned || list != owned_.get()) owned_ = std::move(owned);
  list_ = list;
  count_ = std::move(count);
  Focused = 0;
  TopItem = 0;
  // ListCount uses both list_ and count_, so they are set first; without a list it returns 0 and
  // does not call the empty counter.
  SetRange(ListCount());
  if (Range > 0) FocusItem(0);
  DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
  auto* strings = ListAs<TCollectionOf<std::string>>();
  if (strings == nullptr || maxLen <= 0) return {};
  const std::string* s = strings->At(item);
  if (s == nullptr) return {};
  return s->substr(0, static_cast<size_t>(maxLen));
}

size_t TListBox::DataSize() { return sizeof(TListBoxRec); }

void TListBox::GetData(std::span<uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  TListBoxRec data;
  data.Items = ListAs<TCollectionOf<std::string>>();
  data.Selection = static_cast<uint16_t>(Focused);
  std::memcpy(rec.data(), &data, sizeof data);
}

void TListBox::SetData(std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  TListBoxRec data;
  std::memcpy(&data, rec.data(), sizeof data);
  // The list must come before the selection, since showing a list puts the focus back on item 0.
  NewList(data.Items);
  FocusItemNum(data.Selection);
}
