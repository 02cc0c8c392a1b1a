// TListBox: a one-scroll-bar list viewer that shows a collection, by default a collection of
// strings (TCollectionOf<std::string>, e.g. a TStringCollection). Descendants that show other
// collections override GetText.
//
// Ownership: a list handed over with NewList(std::unique_ptr) belongs to the list box, which
// disposes it when the next list comes and with itself; a list given by pointer (NewList(C*) or
// the data record) is borrowed: it stays its giver's, who keeps it alive while it is shown.
//
// Data record (TListBoxRec): the string list shown and the focused item. SetData shows the
// record's list (borrowed) and focuses Selection; GetData gives back the list and the focus.
//
// A list box is built in code and has no stored form of its own (ObjType 0): the stored
// dialogs hold plain list viewers (id 5) that the program replaces by list boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/dialogs/list_viewer.h"
#include "framework/objects/collection.h"

struct TListBoxRec {
  TCollectionOf<std::string>* Items = nullptr;
  uint16_t Selection = 0;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);
  ~TListBox() override;

  uint16_t ObjType() const override { return idNotStored; }

  // The list shown, nullptr for none; ListAs gives it as its own class (nullptr for another).
  TObject* List() const { return list_; }
  template <class C>
  C* ListAs() const {
    return dynamic_cast<C*>(list_);
  }
  // The number of items of the list shown now (0 without a list).
  int ListCount() const { return list_ != nullptr ? count_() : 0; }

  // Shows aList: the previous list is disposed when the box owned it, Range becomes the list's
  // Count, the focus goes to item 0 and the box is redrawn.
  template <class C>
  void NewList(std::unique_ptr<C> aList) {
    C* shown = aList.get();
    Replace(std::move(aList), shown, Counter(shown));
  }
  template <class C>
  void NewList(C* aList) {
    Replace(nullptr, aList, Counter(aList));
  }

  // The string at item, cut to maxLen; empty when the list holds no strings or no such item.
  std::string GetText(int item, int maxLen) override;

  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;

 private:
  template <class C>
  static std::function<int()> Counter(C* list) {
    if (list == nullptr) return {};
    return [list] { return list->Count(); };
  }
  // Shows list; owned is the list itself when the box takes it over, empty when it is borrowed.
  void Replace(std::unique_ptr<TObject> owned, TObject* list, std::function<int()> count);

  std::unique_ptr<TObject> owned_;  // the list shown, when it is the box's own
  TObject* list_ = nullptr;         // the list shown, owned or borrowed
  std::function<int()> count_;
};
