// TSortedCollectionOf<T>: a collection kept in the order of its items' keys.
//
// KeyOf gives an item's key and Compare orders two keys (default: plain unsigned byte order, a
// prefix first). Insert puts an item at its sorted place and refuses an item whose key is
// already present unless Duplicates is set (a duplicate then goes before the equal items).
// Loading keeps the stored order; it does not re-sort.
//
// Stored form: the collection's (Count, Limit, Delta, items), then the Duplicates byte (0 or 1).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/objects/collection.h"

// Plain byte order of two keys: negative, zero or positive.
int CompareBytes(std::string_view a, std::string_view b);

template <class T>
class TSortedCollectionOf : public TCollectionOf<T> {
 public:
  TSortedCollectionOf(int16_t limit, int16_t delta) : TCollectionOf<T>(limit, delta) {}

  bool Duplicates = false;

  virtual std::string_view KeyOf(const T& item) const = 0;
  virtual int Compare(std::string_view key1, std::string_view key2) const {
    return CompareBytes(key1, key2);
  }

  // True when an item with key is present; index is then the first such item, otherwise the
  // place where key would be inserted.
  bool Search(std::string_view key, int& index) const {
    int low = 0;
    int high = this->Count();
    bool found = false;
    while (low < high) {
      const int mid = low + (high - low) / 2;
      const int c = Compare(KeyOf(*this->At(mid)), key);
      if (c < 0) {
        low = mid + 1;
      } else {
        if (c == 0) found = true;
        high = mid;
      }
    }
    index = low;
    return found;
  }

  int IndexOf(const T* item) const override {
    if (item == nullptr) return -1;
    int index = 0;
    if (!Search(KeyOf(*item), index)) return -1;
    for (; index < this->Count(); ++index) {
      if (this->At(index) == item) return index;
      if (Compare(KeyOf(*this->At(index)), KeyOf(*item)) != 0) break;
    }
    return -1;
  }

  int Insert(std::unique_ptr<T> item) override {
    if (!item) return -1;
    int index = 0;
    if (Search(KeyOf(*item), index) && !Duplicates) return -1;
    return this->AtInsert(index, std::move(item)) ? index : -1;
  }

  void Store(TStream& s) const override {
    TCollectionOf<T>::Store(s);
    s.WriteU8(Duplicates ? 1 : 0);
  }

 protected:
  TSortedCollectionOf() = default;

  void Load(TStream& s) {
    TCollectionOf<T>::Load(s);
    Duplicates = s.ReadU8() != 0;
  }
};

// Sorted collections of stored objects; derived classes give KeyOf.
using TSortedCollection = TSortedCollectionOf<TObject>;
