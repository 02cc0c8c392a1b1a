// TDrawBuffer: one line of cells that a view composes before writing it with WriteLine or
// WriteBuf. Every operation is clipped to the buffer: writes past its end are dropped.
//
// An attribute of 0 given to MoveChar, MoveStr or MoveBuf keeps the attribute already in the
// cells; a character of 0 given to MoveChar keeps the characters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen_buffer.h"

using TCell = platform::Cell;

inline constexpr int maxViewWidth = 1024;

class TDrawBuffer {
 public:
  TDrawBuffer() = default;

  // Fills count cells from indent with ch in attr.
  void MoveChar(int indent, char ch, uint8_t attr, int count);
  // Copies the characters of str from indent in attr; returns the number of cells written.
  int MoveStr(int indent, std::string_view str, uint8_t attr);
  // Copies str from indent, dropping tildes: text between a pair of tildes gets the high byte of
  // attrs, the rest the low byte ("~O~pen" writes "Open" with O highlighted). Returns the number
  // of cells written.
  int MoveCStr(int indent, std::string_view str, uint16_t attrs);
  // Copies count characters from source in attr.
  void MoveBuf(int indent, const char* source, uint8_t attr, int count);
  void PutChar(int indent, char ch);
  void PutAttribute(int indent, uint8_t attr);

  const TCell* Data() const { return cells_.data(); }
  TCell& operator[](int i) { return cells_[static_cast<size_t>(i)]; }
  const TCell& operator[](int i) const { return cells_[static_cast<size_t>(i)]; }

 private:
  std::array<TCell, maxViewWidth> cells_{};
};

// The number of characters a text shows, without its tildes.
int CStrLen(std::string_view str);
