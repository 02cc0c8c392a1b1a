// TListBox: a one-scroll-bar list viewer that shows a collection, by default a collection of
// strings (TCollectionOf<std::string>, e.g. a TStringCollection). Descendants that show other
// collections override GetText.
//
// Ownership: a list handed over with NewList(std::unique_ptr) belongs to the list box, which
// disposes it when the next list comes and with itself; a list given by pointer (NewList(C*) or
// the data record) stays its giver's and is never disposed here.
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

  uint16_t ObjType() const override { return 0; }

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
    C* p = aList.release();
    SetList(p, true, p);
  }
  template <class C>
  void NewList(C* aList) {
    SetList(aList, false, aList);
  }

  // The string at item, cut to maxLen; empty when the list holds no strings or no such item.
  std::string GetText(int item, int maxLen) override;

  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

 private:
  template <class C>
  void SetList(TObject* list, bool owned, C* typed) {
    std::function<int()> count;
    if (typed != nullptr) count = [typed] { return typed->Count(); };
    Replace(list, owned, std::move(count));
  }
  void Replace(TObject* list, bool owned, std::function<int()> count);

  TObject* list_ = nullptr;
  bool owned_ = false;
  std::function<int()> count_;
};
