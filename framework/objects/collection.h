// TCollectionOf<T>: an owning, ordered list of items with the framework's Count, Limit and Delta.
//
// Limit is the room the collection has; an insertion into a full collection first adds Delta
// places (at least one), up to kMaxCollectionSize items. Items are never null: inserting nothing
// is refused. Out-of-range indexes are refused too (At gives nullptr, AtInsert false,
// AtDelete nothing).
//
// Stored form: Count (int16), Limit (uint16, not less than Count), Delta (int16), then Count
// items, each through the virtual PutItem: a stored object (type id and fields) when T is an
// object, a length-prefixed string when T is std::string. Load reads the same; Count below 0 or
// above Limit, or an item that is no object (id 0), is a stReadError, and a stream that runs dry
// stops the load. A stored Limit above kMaxCollectionSize is kept as it is.
//
// Loading: a derived class's load constructor builds its base empty and calls Load(s) in its own
// body, so that the virtual GetItem of the class being built reads the items.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/objects/object.h"
#include "framework/objects/stream.h"

inline constexpr int16_t kMaxCollectionSize = 32767;

template <class T>
class TCollectionOf : public TObject {
  static_assert(std::is_base_of_v<TObject, T> || std::is_same_v<T, std::string>,
                "items are stored objects or strings");

 public:
  TCollectionOf(int16_t limit, int16_t delta) : Delta(delta) { SetLimit(limit); }

  int16_t Count() const { return static_cast<int16_t>(Items.size()); }
  uint16_t Limit() const { return LimitValue; }
  int16_t Delta;

  T* At(int index) const { return InRange(index) ? Items[index].get() : nullptr; }
  virtual int IndexOf(const T* item) const {
    for (size_t i = 0; i < Items.size(); ++i) {
      if (Items[i].get() == item) return static_cast<int>(i);
    }
    return -1;
  }

  // Inserts item at index (0 to Count); false, and item dropped, when refused.
  bool AtInsert(int index, std::unique_ptr<T> item) {
    if (!item || index < 0 || index > Count() || !MakeRoom()) return false;
    Items.insert(Items.begin() + index, std::move(item));
    return true;
  }
  // Adds item at its place (the end here); its index, or -1 when refused (item dropped).
  virtual int Insert(std::unique_ptr<T> item) {
    const int index = Count();
    return AtInsert(index, std::move(item)) ? index : -1;
  }
  // Takes the item at index out of the collection and hands it over.
  std::unique_ptr<T> AtDelete(int index) {
    if (!InRange(index)) return nullptr;
    std::unique_ptr<T> item = std::move(Items[index]);
    Items.erase(Items.begin() + index);
    return item;
  }
  void AtFree(int index) { AtDelete(index); }
  void Free(const T* item) { AtFree(IndexOf(item)); }

  // Limit becomes aLimit, kept between Count and kMaxCollectionSize.
  void SetLimit(int aLimit) {
    LimitValue = static_cast<uint16_t>(std::clamp<int>(aLimit, Count(), kMaxCollectionSize));
  }

  template <class F>
  void ForEach(F&& f) const {
    for (const auto& item : Items) f(*item);
  }
  template <class P>
  T* FirstThat(P&& pred) const {
    for (const auto& item : Items) {
      if (pred(*item)) return item.get();
    }
    return nullptr;
  }

  void Store(TStream& s) const override {
    s.WriteI16(Count());
    s.WriteU16(LimitValue);
    s.WriteI16(Delta);
    for (const auto& item : Items) PutItem(s, *item);
  }

 protected:
  TCollectionOf() : Delta(0) {}

  void Load(TStream& s) {
    Items.clear();
    const int16_t count = s.ReadI16();
    const uint16_t limit = s.ReadU16();
    Delta = s.ReadI16();
    if (!s.Ok()) return;
    if (count < 0 || limit < count) {
      s.Error(stReadError, 0);
      return;
    }
    LimitValue = limit;
    Items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count && s.Ok(); ++i) {
      std::unique_ptr<T> item = GetItem(s);
      if (!s.Ok()) break;
      if (!item) {
        s.Error(stReadError, 0);
        break;
      }
      Items.push_back(std::move(item));
    }
  }

  virtual std::unique_ptr<T> GetItem(TStream& s) {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::make_unique<std::string>(s.ReadStr());
    } else {
      return GetAs<T>(s);
    }
  }
  virtual void PutItem(TStream& s, const T& item) const {
    if constexpr (std::is_same_v<T, std::string>) {
      s.WriteStr(item);
    } else {
      s.Put(&item);
    }
  }

 private:
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  bool MakeRoom() {
    if (Count() >= kMaxCollectionSize) return false;
    if (Count() >= LimitValue) SetLimit(LimitValue + std::max<int>(Delta, 1));
    return true;
  }

  std::vector<std::unique_ptr<T>> Items;
  uint16_t LimitValue = 0;
};

inline constexpr uint16_t idCollection = 50;

// The framework's collection of stored objects (id 50).
class TCollection : public TCollectionOf<TObject> {
 public:
  TCollection(int16_t limit, int16_t delta) : TCollectionOf(limit, delta) {}
  explicit TCollection(TStream& s) { Load(s); }

  uint16_t ObjType() const override { return idCollection; }
};
