// BlockMemory: the extended-memory (XMS) driver of this platform, served inside the process.
//
// It offers the driver's four block operations with the driver's units and rules: blocks are
// allocated and resized in kilobytes (1 KB = 1024 bytes, at most 65535 KB per block), moves
// have an even length, and handle 0 in a move stands for ordinary memory, its offset then being
// the address of a buffer. Every operation returns 0 or one of the published XMS error codes
// below. The driver is installed by default; tests can remove it, limit its memory or its
// handles, and count the calls made to it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

enum : uint8_t {
  xmsNotImplemented = 0x80,
  xmsOutOfMemory = 0xA0,
  xmsOutOfHandles = 0xA1,
  xmsInvalidHandle = 0xA2,
  xmsInvalidSourceHandle = 0xA3,
  xmsInvalidSourceOffset = 0xA4,
  xmsInvalidDestHandle = 0xA5,
  xmsInvalidDestOffset = 0xA6,
  xmsInvalidLength = 0xA7,
};

// The driver's move record. With handle 0 the offset is the address of a buffer in the process.
struct BlockMove {
  uint32_t Length;
  uint16_t SourceHandle;
  uintptr_t SourceOffset;
  uint16_t DestHandle;
  uintptr_t DestOffset;
};

class BlockMemory {
 public:
  static constexpr uint32_t kDefaultTotalKb = 64 * 1024;
  static constexpr int kDefaultHandles = 64;

  // The installed driver, or nullptr when there is none.
  static BlockMemory* Find();

  uint8_t Allocate(uint16_t kb, uint16_t& handle);
  uint8_t Free(uint16_t handle);
  uint8_t Reallocate(uint16_t handle, uint16_t kb);
  uint8_t Move(const BlockMove& move);

  // Test controls. Installing or removing the driver resets it: no blocks, default limits, no
  // calls counted.
  static void SetInstalled(bool installed);
  void SetLimits(uint32_t totalKb, int handles);
  uint64_t Calls() const { return CallCount; }
  uint32_t UsedKb() const;

 private:
  // The bytes behind a handle, nullptr for an unknown one.
  std::vector<uint8_t>* Block(uint16_t handle);

  std::map<uint16_t, std::vector<uint8_t>> Blocks;
  uint32_t TotalKb = kDefaultTotalKb;
  int Handles = kDefaultHandles;
  uint64_t CallCount = 0;
};

}  // namespace platform
