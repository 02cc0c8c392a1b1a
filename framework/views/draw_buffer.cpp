// TDrawBuffer operations, each clipped to the buffer.
#include "framework/views/draw_buffer.h"

#include <algorithm>

namespace {
// The part of [indent, indent + count) inside the buffer, as [begin, end).
void ClipSpan(int indent, int count, int& begin, int& end) {
  // An indent of -2 with count 3 gives [0, 1). A span wholly outside can give end below begin,
  // which the callers' loops treat as empty.
  begin = std::max(indent, 0);
  end = std::min(indent + std::max(count, 0), maxViewWidth);
}
}  // namespace

void TDrawBuffer::MoveChar(int indent, char ch, uint8_t attr, int count) {
  int begin, end;
  ClipSpan(indent, count, begin, end);
  for (int i = begin; i < end; ++i) {
    if (ch != 0) cells_[i].ch = static_cast<uint8_t>(ch);
    if (attr != 0) cells_[i].attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  int begin, end;
  ClipSpan(indent, static_cast<int>(str.size()), begin, end);
  for (int i = begin; i < end; ++i) {
    // Indexing from indent, not from begin, skips the characters cut off at the left: at indent
    // -2, cell 0 gets str[2].
    cells_[i].ch = static_cast<uint8_t>(str[i - indent]);
    if (attr != 0) cells_[i].attr = attr;
  }
  // With indent -5 and two characters the span is [0, -3), so the difference has to be raised to
  // 0.
  return std::max(end - begin, 0);
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  bool high = false;
  int pos = indent;
  int written = 0;
  for (char c : str) {
    if (c == '~') {
      high = !high;
      continue;
    }
    // Tildes take no column, so the span can't be clipped beforehand as in MoveStr; each character
    // is tested instead. pos also advances outside the buffer, which keeps later characters in
    // their columns.
    if (pos >= 0 && pos < maxViewWidth) {
      cells_[pos].ch = static_cast<uint8_t>(c);
      cells_[pos].attr = static_cast<uint8_t>(high ? attrs >> 8 : attrs & 0xFF);
      ++written;
    }
    ++pos;
  }
  return written;
}

void TDrawBuffer::MoveBuf(int indent, const char* source, uint8_t attr, int count) {
  int begin, end;
  ClipSpan(indent, count, begin, end);
  for (int i = begin; i < end; ++i) {
    // source needs no terminator, but it must hold the characters up to the clipped end.
    cells_[i].ch = static_cast<uint8_t>(source[i - indent]);
    if (attr != 0) cells_[i].attr = attr;
  }
}

void TDrawBuffer::PutChar(int indent, char ch) {
  if (indent >= 0 && indent < maxViewWidth) cells_[indent].ch = static_cast<uint8_t>(ch);
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < maxViewWidth) cells_[indent].attr = attr;
}

int CStrLen(std::string_view str) {
  return static_cast<int>(str.size() - static_cast<size_t>(std::count(str.begin(), str.end(), '~')));
}
