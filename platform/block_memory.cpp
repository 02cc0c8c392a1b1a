// BlockMemory: blocks in a map from handle to bytes; limits checked before memory is taken.
#include "platform/block_memory.h"

#include <cstring>
#include <new>

namespace platform {

namespace {

// The one driver lives as long as the process, so a pointer to it never dangles; removing it
// only hides it from Find.
BlockMemory& Driver() {
  static BlockMemory driver;
  return driver;
}

bool installedNow = true;

}  // namespace

BlockMemory* BlockMemory::Find() { return installedNow ? &Driver() : nullptr; }

// Assigns a fresh state to the same object, whether installing or removing. Pointers from an
// earlier Find stay valid, but the blocks they knew are gone.
void BlockMemory::SetInstalled(bool installed) {
  installedNow = installed;
  Driver() = BlockMemory();
}

// Blocks already held are not checked against the new limits; only later Allocate and Reallocate
// calls are.
void BlockMemory::SetLimits(uint32_t totalKb, int handles) {
  TotalKb = totalKb;
  Handles = handles;
}

uint32_t BlockMemory::UsedKb() const {
  uint32_t kb = 0;
  for (const auto& [handle, bytes] : Blocks) kb += static_cast<uint32_t>(bytes.size() / 1024);
  return kb;
}

std::vector<uint8_t>* BlockMemory::Block(uint16_t handle) {
  auto it = Blocks.find(handle);
  return it == Blocks.end() ? nullptr : &it->second;
}

// The handle is written only on success. A block of 0 KB still takes up a handle.
uint8_t BlockMemory::Allocate(uint16_t kb, uint16_t& handle) {
  ++CallCount;
  if (static_cast<int>(Blocks.size()) >= Handles) return xmsOutOfHandles;
  if (UsedKb() + kb > TotalKb) return xmsOutOfMemory;
  // Takes the lowest unused number, starting at 1 because Move reads handle 0 as ordinary memory.
  // With 1 and 3 in use the result is 2.
  uint16_t free = 1;
  while (Blocks.count(free) != 0) ++free;
  try {
    Blocks.emplace(free, std::vector<uint8_t>(static_cast<size_t>(kb) * 1024));
  } catch (const std::bad_alloc&) {
    return xmsOutOfMemory;
  }
  handle = free;
  return 0;
}

uint8_t BlockMemory::Free(uint16_t handle) {
  ++CallCount;
  return Blocks.erase(handle) == 1 ? 0 : xmsInvalidHandle;
}

uint8_t BlockMemory::Reallocate(uint16_t handle, uint16_t kb) {
  ++CallCount;
  std::vector<uint8_t>* block = Block(handle);
  if (block == nullptr) return xmsInvalidHandle;
  const auto currentKb = static_cast<uint32_t>(block->size() / 1024);
  // The block's old size is taken out before the new one is added: with 4 KB in use and a limit of
  // 4, growing a block from 1 to 2 KB gives 4 - 1 + 2 = 5 and fails.
  if (UsedKb() - currentKb + kb > TotalKb) return xmsOutOfMemory;
  try {
    block->resize(static_cast<size_t>(kb) * 1024);
  } catch (const std::bad_alloc&) {
    return xmsOutOfMemory;
  }
  return 0;
}

// Both ends are resolved before a byte is copied, so a failed move changes nothing. The length is
// checked first, then the source, then the destination.
uint8_t BlockMemory::Move(const BlockMove& move) {
  ++CallCount;
  if (move.Length % 2 != 0) return xmsInvalidLength;
  auto place = [&](uint16_t handle, uintptr_t offset, uint8_t badHandle, uint8_t badOffset,
                   uint8_t*& at) -> uint8_t {
    if (handle == 0) {
      at = reinterpret_cast<uint8_t*>(offset);
      return 0;
    }
    std::vector<uint8_t>* block = Block(handle);
    if (block == nullptr) return badHandle;
    // Comparing with the space left avoids offset + Length, which could wrap for a huge offset. In
    // a 1024-byte block, offset 1023 leaves 1 byte, too few for a length of 2.
    if (offset > block->size() || block->size() - offset < move.Length) return badOffset;
    at = block->data() + offset;
    return 0;
  };
  uint8_t* from = nullptr;
  uint8_t* to = nullptr;
  if (uint8_t e = place(move.SourceHandle, move.SourceOffset, xmsInvalidSourceHandle,
                        xmsInvalidSourceOffset, from)) {
    return e;
  }
  if (uint8_t e = place(move.DestHandle, move.DestOffset, xmsInvalidDestHandle,
                        xmsInvalidDestOffset, to)) {
    return e;
  }
  // memmove because both ends may overlap in one block; an empty move is skipped because an empty
  // block may have a null data pointer.
  if (move.Length > 0) std::memmove(to, from, move.Length);
  return 0;
}

}  // namespace platform
