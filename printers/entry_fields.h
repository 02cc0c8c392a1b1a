// The fields of an entry class, described once. Each entry class has a static Fields(v) that
// calls v with one TFieldSpec per field, in stored order: its kind, its name (the key the export
// text gives it), the member that holds it and its place in the class's transfer record. Store
// and load, GetData and SetData, the stored kinds the byte walker checks and the export text are
// all visitors over that list, so a field is added in one place.
//
// Kinds, their stored form and their transfer form:
//   Name       string (length byte, bytes)   not in the transfer record
//   Code       string                        code slot (TCodeSlot), written and taken back
//   Pitch      6 bytes (real48.h)            6 bytes, written and taken back
//   LineValue  int16                         decimal text: a length byte and 5 characters, written
//                                            only (an editor replaces the option entry whole)
//   Switch     1 byte, 0 or 1                bit Bit of a 16-bit word, written only
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

enum class TFieldKind : uint8_t { Name, Code, Pitch, LineValue, Switch };

// Names and codes are stored as strings; the other kinds have a fixed stored size.
constexpr bool IsStoredString(TFieldKind kind) { return kind <= TFieldKind::Code; }
constexpr size_t FixedStoredSize(TFieldKind kind) {
  switch (kind) {
    case TFieldKind::Pitch: return 6;
    case TFieldKind::LineValue: return 2;
    case TFieldKind::Switch: return 1;
    case TFieldKind::Name:
    case TFieldKind::Code: break;
  }
  return 0;
}
// The bytes a field takes in a transfer record.
constexpr size_t TransferSize(TFieldKind kind) {
  switch (kind) {
    case TFieldKind::Code: return 129;
    case TFieldKind::Pitch: return 6;
    case TFieldKind::LineValue: return 6;
    case TFieldKind::Switch: return 2;
    case TFieldKind::Name: break;
  }
  return 0;
}

inline constexpr size_t kNotTransferred = SIZE_MAX;

template <class Entry, class T>
struct TFieldSpec {
  TFieldKind Kind;
  std::string_view Name;
  T Entry::*Member;
  size_t Place = kNotTransferred;  // offset in the transfer record
  uint16_t Bit = 0;                // a switch's bit in the word at Place
};

// Calls f(field, value) for each field of entry, value being the member the field names (const
// when entry is).
template <class Entry, class F>
constexpr void ForEachField(Entry& entry, F&& f) {
  auto bound = [&entry, &f](const auto& field) { f(field, entry.*field.Member); };
  std::remove_const_t<Entry>::Fields(bound);
}

template <class Entry>
constexpr size_t FieldCount() {
  size_t n = 0;
  auto count = [&n](const auto&) { ++n; };
  Entry::Fields(count);
  return n;
}

// The kinds of Entry's fields in stored order.
template <class Entry>
inline constexpr std::array<TFieldKind, FieldCount<Entry>()> kFieldKinds = [] {
  std::array<TFieldKind, FieldCount<Entry>()> kinds{};
  size_t i = 0;
  auto take = [&kinds, &i](const auto& field) { kinds[i++] = field.Kind; };
  Entry::Fields(take);
  return kinds;
}();

// True when the transferred fields of Entry fill a record of recordSize bytes exactly: each one
// inside it, none overlapping another (the switches share their word), no byte left over.
template <class Entry>
constexpr bool FieldsFillRecord(size_t recordSize) {
  std::array<size_t, FieldCount<Entry>()> begin{};
  std::array<size_t, FieldCount<Entry>()> end{};
  size_t n = 0;
  size_t total = 0;
  auto take = [&](const auto& field) {
    if (field.Place == kNotTransferred) return;
    for (size_t i = 0; i < n; ++i) {
      if (field.Kind == TFieldKind::Switch && begin[i] == field.Place) return;
    }
    begin[n] = field.Place;
    end[n] = field.Place + TransferSize(field.Kind);
    total += end[n] - begin[n];
    ++n;
  };
  Entry::Fields(take);
  for (size_t i = 0; i < n; ++i) {
    if (end[i] > recordSize) return false;
    for (size_t j = 0; j < i; ++j) {
      if (begin[i] < end[j] && begin[j] < end[i]) return false;
    }
  }
  return total == recordSize;
}
