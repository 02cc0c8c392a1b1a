// TListBox: a list viewer over a collection (ownership rules in list_box.h).
#include "framework/dialogs/list_box.h"

#include <cstring>

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

TListBox::~TListBox() {
  if (owned_) delete list_;
}

void TListBox::Replace(TObject* list, bool owned, std::function<int()> count) {
  if (owned_ && list_ != list) delete list_;
  list_ = list;
  owned_ = owned && list != nullptr;
  count_ = std::move(count);
  Focused = 0;
  TopItem = 0;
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

void TListBox::GetData(void* rec) {
  TListBoxRec data;
  data.Items = ListAs<TCollectionOf<std::string>>();
  data.Selection = static_cast<uint16_t>(Focused);
  std::memcpy(rec, &data, sizeof data);
}

void TListBox::SetData(const void* rec) {
  TListBoxRec data;
  std::memcpy(&data, rec, sizeof data);
  NewList(data.Items);
  FocusItemNum(data.Selection);
}
