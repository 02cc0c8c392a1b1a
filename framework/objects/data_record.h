// Data records: the bytes a view's GetData fills and its SetData reads, exactly DataSize() of
// them. A group gives each subview its own slice of the record (in insertion order); a view
// that writes past its slice is a fault of the program, reported by RecordOverrun, which ends
// the program with a message naming the class rather than corrupting the neighbour's bytes.
//
// RecordBytes gives the bytes of a plain record struct, for the callers that build records
// from typed fields, or of a string of bytes; its size must be the view's DataSize().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

template <class T>
std::span<uint8_t> RecordBytes(T& rec) {
  static_assert(std::is_trivially_copyable_v<T>, "a data record is plain bytes");
  return {reinterpret_cast<uint8_t*>(&rec), sizeof(T)};
}
template <class T>
std::span<const uint8_t> RecordBytes(const T& rec) {
  static_assert(std::is_trivially_copyable_v<T>, "a data record is plain bytes");
  return {reinterpret_cast<const uint8_t*>(&rec), sizeof(T)};
}

inline std::span<uint8_t> RecordBytes(std::string& rec) {
  return {reinterpret_cast<uint8_t*>(rec.data()), rec.size()};
}
inline std::span<const uint8_t> RecordBytes(const std::string& rec) {
  return {reinterpret_cast<const uint8_t*>(rec.data()), rec.size()};
}

// Ends the program: what was given a record of size bytes where it needs expected ones, or wrote
// size bytes into a slice of expected ones.
[[noreturn]] void RecordOverrun(const char* what, size_t size, size_t expected);

// The record's size must be expected; RecordOverrun otherwise.
inline void CheckRecordSize(const char* what, size_t size, size_t expected) {
  if (size != expected) RecordOverrun(what, size, expected);
}
