// The input history store (block layout in history_store.h).
#include "framework/dialogs/history_store.h"

#include <algorithm>
#include <vector>

#include "framework/objects/stream.h"

namespace {

// Keeps the histories of all ids in one byte block, as packed records of id, length and text with
// the newest in front. The variable used marks where the records end, and each walk steps from
// length byte to length byte up to it. Correct lengths are therefore vital, and loaded data is cut
// back to whole records before use. Since the ids share the space, adding to one list can push out
// old entries of another.
std::vector<uint8_t> block(kDefaultHistorySize, 0);
size_t used = 0;

// Offset of the record after the one at offset.
size_t NextRecord(size_t offset) { return offset + 2 + block[offset + 1]; }

// Removes the record at offset, closing the gap.
void DeleteRecord(size_t offset) {
  // With used at 20, a record at 5 with 3 characters ends at 10: bytes 10 to 19 move to 5, bytes
  // 15 to 19 are cleared and used becomes 15.
  size_t next = NextRecord(offset);
  std::copy(block.begin() + static_cast<ptrdiff_t>(next),
            block.begin() + static_cast<ptrdiff_t>(used),
            block.begin() + static_cast<ptrdiff_t>(offset));
  size_t removed = next - offset;
  std::fill(block.begin() + static_cast<ptrdiff_t>(used - removed),
            block.begin() + static_cast<ptrdiff_t>(used), 0);
  used -= removed;
}

bool RecordIs(size_t offset, uint8_t id, std::string_view text) {
  // The length is compared first, so the text comparison stays within the record.
  return block[offset] == id && block[offset + 1] == text.size() &&
         std::equal(text.begin(), text.end(), block.begin() + static_cast<ptrdiff_t>(offset + 2));
}

// Cuts the block after its last record that lies wholly inside the end mark.
void TrimDamaged() {
  size_t offset = 0;
  // The first test makes sure the length byte lies before the end mark. A length of 0 also stops
  // the walk, as HistoryAdd does not store empty text.
  while (offset + 2 <= used && block[offset + 1] != 0 && NextRecord(offset) <= used) {
    offset = NextRecord(offset);
  }
  std::fill(block.begin() + static_cast<ptrdiff_t>(offset), block.end(), 0);
  used = offset;
}

}  // namespace

void InitHistory(uint16_t size) {
  block.assign(size, 0);
  used = 0;
}

void ClearHistory() {
  std::fill(block.begin(), block.end(), 0);
  used = 0;
}

void HistoryAdd(uint8_t id, std::string_view text) {
  if (text.empty()) return;
  // The length has to fit into one byte.
  if (text.size() > 255) text = text.substr(0, 255);
  size_t need = 2 + text.size();
  // Text that could not fit even into an empty block is refused before anything is deleted.
  if (need > block.size()) return;
  for (size_t offset = 0; offset < used; offset = NextRecord(offset)) {
    if (RecordIs(offset, id, text)) {
      // Removing the equal entry first means that adding a text again moves it to the front and
      // does not duplicate it.
      DeleteRecord(offset);
      break;
    }
  }
  // Drop the oldest records until the new one fits.
  while (used + need > block.size()) {
    size_t last = 0;
    // Records can only be walked forwards, so the last one, which is the oldest, is found from the
    // start each time.
    for (size_t offset = 0; offset < used; offset = NextRecord(offset)) last = offset;
    std::fill(block.begin() + static_cast<ptrdiff_t>(last),
              block.begin() + static_cast<ptrdiff_t>(used), 0);
    used = last;
  }
  // The ranges overlap and the data moves up, so it is copied from the end; a forward copy could
  // overwrite bytes not yet moved.
  std::copy_backward(block.begin(), block.begin() + static_cast<ptrdiff_t>(used),
                     block.begin() + static_cast<ptrdiff_t>(used + need));
  block[0] = id;
  block[1] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), block.begin() + 2);
  used += need;
}

int HistoryCount(uint8_t id) {
  int count = 0;
  for (size_t offset = 0; offset < used; offset = NextRecord(offset)) {
    if (block[offset] == id) ++count;
  }
  return count;
}

std::string HistoryStr(uint8_t id, int index) {
  for (size_t offset = 0; offset < used; offset = NextRecord(offset)) {
    // The index counts down only on records of this id, so 0 is its newest entry. A negative or
    // too large index gives an empty string.
    if (block[offset] == id && index-- == 0) {
      auto first = block.begin() + static_cast<ptrdiff_t>(offset + 2);
      return std::string(first, first + block[offset + 1]);
    }
  }
  return {};
}

uint16_t HistorySize() { return static_cast<uint16_t>(block.size()); }
uint16_t HistoryUsed() { return static_cast<uint16_t>(used); }

void StoreHistory(TStream& s) {
  s.WriteU16(HistorySize());
  s.WriteU16(HistoryUsed());
  // The whole block is written, with the unused tail, because LoadHistory reads as many bytes as
  // the stored size says.
  if (!block.empty()) s.Write(block.data(), block.size());
}

void LoadHistory(TStream& s) {
  InitHistory(s.ReadU16());
  uint16_t mark = s.ReadU16();
  if (!block.empty()) s.Read(block.data(), block.size());
  // A failed read may have filled part of the block, so all of it is dropped.
  if (!s.Ok()) {
    ClearHistory();
    return;
  }
  // The mark is limited to the block before TrimDamaged uses it as the bound for its reads.
  used = std::min<size_t>(mark, block.size());
  TrimDamaged();
}
