// The block-memory driver: its operations, limits and published error codes.
#include "platform/block_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

// The driver is shared by the whole process, so it is reset on both sides of each test. The reset
// afterwards also matters to the next fixture: its xms member dereferences Find() during
// construction, before SetUp runs, and CanBeRemoved leaves the driver removed.
class BlockMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { BlockMemory::SetInstalled(true); }
  void TearDown() override { BlockMemory::SetInstalled(true); }
  BlockMemory& xms = *BlockMemory::Find();
};

TEST_F(BlockMemoryTest, MovesKeepBytesAcrossReallocation) {
  uint16_t h = 0;
  ASSERT_EQ(xms.Allocate(1, h), 0);
  EXPECT_NE(h, 0);
  const char text[] = "even";
  // Offset 1020 plus 4 bytes ends exactly at 1024, so the text fills the last bytes of the block,
  // which growing it must keep.
  ASSERT_EQ(xms.Move({4, 0, reinterpret_cast<uintptr_t>(text), h, 1020}), 0);
  ASSERT_EQ(xms.Reallocate(h, 3), 0);
  EXPECT_EQ(xms.UsedKb(), 3u);
  char back[4] = {};
  ASSERT_EQ(xms.Move({4, h, 1020, 0, reinterpret_cast<uintptr_t>(back)}), 0);
  EXPECT_EQ(std::memcmp(back, "even", 4), 0);
  uint16_t other = 0;
  ASSERT_EQ(xms.Allocate(1, other), 0);
  ASSERT_EQ(xms.Move({2, h, 1020, other, 0}), 0);  // block to block
  EXPECT_EQ(xms.Free(h), 0);
  EXPECT_EQ(xms.Free(h), xmsInvalidHandle);
}

TEST_F(BlockMemoryTest, PublishedErrorCodes) {
  uint16_t h = 0;
  ASSERT_EQ(xms.Allocate(1, h), 0);
  char buf[4] = {};
  const auto mem = reinterpret_cast<uintptr_t>(buf);
  struct Case {
    const char* what;
    BlockMove move;
    uint8_t error;
  } cases[] = {
      {"odd length", {3, h, 0, 0, mem}, xmsInvalidLength},
      {"unknown source", {2, 99, 0, 0, mem}, xmsInvalidSourceHandle},
      {"source past the block", {2, h, 1023, 0, mem}, xmsInvalidSourceOffset},
      {"unknown destination", {2, 0, mem, 99, 0}, xmsInvalidDestHandle},
      {"destination past the block", {4, 0, mem, h, 1022}, xmsInvalidDestOffset},
      {"huge offset", {2, h, ~uintptr_t{0}, 0, mem}, xmsInvalidSourceOffset},
      {"empty move", {0, h, 1024, 0, mem}, 0},
  };
  // The cases sit on the edges: 1022 + 4 passes the end of the 1024-byte block, while an empty
  // move at offset 1024 is still allowed.
  for (const Case& c : cases) EXPECT_EQ(xms.Move(c.move), c.error) << c.what;
  EXPECT_EQ(xms.Reallocate(99, 1), xmsInvalidHandle);

  // One block of 1 KB is already held. Under a limit of 4 KB, 4 more is too much and 3 just fits;
  // then both handles are taken, so even 0 KB is refused.
  xms.SetLimits(4, 2);
  uint16_t second = 0;
  EXPECT_EQ(xms.Allocate(4, second), xmsOutOfMemory);
  EXPECT_EQ(xms.Allocate(3, second), 0);
  EXPECT_EQ(xms.Allocate(0, second), xmsOutOfHandles);
  EXPECT_EQ(xms.Reallocate(h, 2), xmsOutOfMemory);
  // Calls that fail are counted too.
  EXPECT_EQ(xms.Calls(), 1u + 7u + 1u + 4u);  // allocate, moves, reallocate, the limits
}

TEST_F(BlockMemoryTest, CanBeRemoved) {
  BlockMemory::SetInstalled(false);
  EXPECT_EQ(BlockMemory::Find(), nullptr);
}

}  // namespace
}  // namespace platform
