// TXmsStream over the block-memory driver: growth, word-wise edges, driver calls per transfer,
// seeks, and failures of the driver.
#include "streams/xms_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "framework/objects/memory_stream.h"

namespace {

using platform::BlockMemory;

// Tests TXmsStream against a block-memory driver whose presence, limits and call counter the tests
// can reach. The driver and the stream's static fields outlive a single test, so SetUp installs
// the driver and clears XmsProbed to make the next Create look it up again, and TearDown also
// removes any StreamError hook. The tests start with growth and odd offsets, go on to call counts,
// bad seeks and refused requests, and end with a comparison against TMemoryStream.
class XmsStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BlockMemory::SetInstalled(true);
    TXmsStream::XmsProbed = false;
    TXmsStream::XmsError = 0;
  }
  void TearDown() override {
    StreamError = nullptr;
    BlockMemory::SetInstalled(true);
    TXmsStream::XmsProbed = false;
  }
  uint64_t Calls() { return BlockMemory::Find()->Calls(); }
};

TEST_F(XmsStreamTest, StartsWithOneKilobyteAndGrowsToExactlyWhatHoldsTheLastByte) {
  auto s = TXmsStream::Create();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Blocks, 1);
  EXPECT_EQ(BlockMemory::Find()->UsedKb(), 1u);
  // One byte more than the first kilobyte, so Write must reallocate; the values wrap after 255.
  std::vector<uint8_t> bytes(1025);
  std::iota(bytes.begin(), bytes.end(), 0);
  s->Write(bytes.data(), bytes.size());
  EXPECT_TRUE(s->Ok());
  EXPECT_EQ(s->Blocks, 2);
  EXPECT_EQ(s->GetSize(), 1025);
  EXPECT_EQ(s->GetPos(), 1025);
  s->Seek(0);
  std::vector<uint8_t> back(1025);
  s->Read(back.data(), back.size());
  EXPECT_EQ(back, bytes);
  s.reset();
  EXPECT_EQ(BlockMemory::Find()->UsedKb(), 0u);
}

TEST_F(XmsStreamTest, OddEdgesTouchOnlyTheirBytes) {
  auto s = TXmsStream::Create();
  const std::string base = "0123456789";
  s->Write(base.data(), base.size());
  s->Seek(5);
  // Byte 5 is written through the word at 4, then 6 and 7 in one move; bytes 4 and 8 must survive.
  s->Write("abc", 3);
  s->Seek(0);
  std::string back(10, '\0');
  s->Read(back.data(), back.size());
  EXPECT_EQ(back, "01234abc89");
  // Odd start, odd length read across the word boundaries.
  s->Seek(3);
  std::string part(5, '\0');
  s->Read(part.data(), part.size());
  EXPECT_EQ(part, "34abc");
  EXPECT_TRUE(s->Ok());
}

TEST_F(XmsStreamTest, DriverCallsPerTransfer) {
  auto s = TXmsStream::Create();
  std::string data(64, 'd');
  s->Write(data.data(), data.size());
  struct Case {
    const char* what;
    int32_t pos;
    size_t count;
    bool write;
    uint64_t calls;
  } cases[] = {
      {"nothing read", 3, 0, false, 0},     {"nothing written", 3, 0, true, 0},
      {"even read", 4, 8, false, 1},        {"odd start read", 3, 9, false, 2},
      {"odd both ends read", 3, 10, false, 3}, {"one byte read", 3, 1, false, 2},
      {"one byte written", 3, 1, true, 3},  {"even write", 2, 8, true, 1},
      {"odd ends written", 1, 10, true, 5},
  };
  // A read costs one call for the middle and one per odd end; a written end costs two. Ten bytes
  // written at 1 are byte 1 (2 calls), bytes 2 to 9 (1) and byte 10 (2), together 5. A single byte
  // at 3 still pays for the empty middle move.
  for (const Case& c : cases) {
    s->Seek(c.pos);
    const uint64_t before = Calls();
    if (c.write) {
      s->Write(data.data(), c.count);
    } else {
      s->Read(data.data(), c.count);
    }
    EXPECT_EQ(Calls() - before, c.calls) << c.what;
    EXPECT_EQ(s->GetPos(), c.pos + static_cast<int32_t>(c.count)) << c.what;
  }
  EXPECT_TRUE(s->Ok());
}

TEST_F(XmsStreamTest, SeekPastSizeGoesThroughErrorAndKeepsThePosition) {
  // Static, so that the hook can be a lambda without captures; the assignment below restarts the
  // count when the test is repeated.
  static int hookCalls = 0;
  hookCalls = 0;
  StreamError = [](TStream&) { ++hookCalls; };
  auto s = TXmsStream::Create();
  s->Write("abcd", 4);
  s->Seek(4);
  EXPECT_TRUE(s->Ok());
  s->Seek(2);
  s->Seek(0x12345);
  EXPECT_EQ(s->Status, stReadError);
  EXPECT_EQ(static_cast<uint16_t>(s->ErrorInfo), 0x2345);
  EXPECT_EQ(s->GetPos(), 2);
  EXPECT_EQ(hookCalls, 1);
  s->Seek(-1);
  EXPECT_EQ(s->GetPos(), 2);
}

TEST_F(XmsStreamTest, NoDriverNoStream) {
  BlockMemory::SetInstalled(false);
  EXPECT_EQ(TXmsStream::Create(), nullptr);
  EXPECT_EQ(TXmsStream::XmsError, platform::xmsNotImplemented);
  BlockMemory::SetInstalled(true);
  EXPECT_EQ(TXmsStream::Create(), nullptr);  // the driver is looked for only once
}

TEST_F(XmsStreamTest, DriverFailuresLeaveTheStreamAsItWas) {
  BlockMemory::Find()->SetLimits(2, 64);
  auto s = TXmsStream::Create();
  ASSERT_NE(s, nullptr);
  std::vector<uint8_t> big(3000, 'b');
  s->Write(big.data(), 1000);
  // This would end at byte 4000 and need 4 KB, above the limit of 2.
  s->Write(big.data(), big.size());
  EXPECT_EQ(s->Status, stWriteError);
  EXPECT_EQ(s->ErrorInfo, platform::xmsOutOfMemory);
  EXPECT_EQ(s->GetPos(), 1000);
  EXPECT_EQ(s->GetSize(), 1000);
  EXPECT_EQ(s->Blocks, 1);
  // Transfers do not test Status first: the next write is made though the stream is in error.
  s->Write(big.data(), 24);
  // 1000 + 24 fills the one block exactly, so no reallocation is needed.
  EXPECT_EQ(s->GetSize(), 1024);
  // Past the block the driver refuses the read; the buffer comes back zero-filled.
  s->Reset();
  s->Seek(1024);
  uint8_t out[4] = {1, 1, 1, 1};
  s->Read(out, 4);
  EXPECT_EQ(s->Status, stReadError);
  EXPECT_EQ(s->ErrorInfo, platform::xmsInvalidSourceOffset);
  EXPECT_EQ(s->GetPos(), 1024);
  EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0);

  // The first stream still holds its kilobyte, so a limit of 1 leaves none for another.
  BlockMemory::Find()->SetLimits(1, 64);
  EXPECT_EQ(TXmsStream::Create(), nullptr);
  EXPECT_EQ(TXmsStream::XmsError, platform::xmsOutOfMemory);
}

TEST_F(XmsStreamTest, AgreesWithAMemoryStreamUnderRandomTransfers) {
  auto s = TXmsStream::Create();
  TMemoryStream model;
  std::mt19937 random(3);
  for (int step = 0; step < 2000; ++step) {
    // The + 1 lets a position equal the size, to append, and avoids a modulo by 0 while the model
    // is empty.
    const int32_t pos = static_cast<int32_t>(random() % (model.GetSize() + 1));
    s->Seek(pos);
    model.Seek(pos);
    const size_t n = random() % 2100;
    if (random() % 2 == 0) {
      std::vector<uint8_t> bytes(n);
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
      s->Write(bytes.data(), n);
      model.Write(bytes.data(), n);
    } else {
      // Kept within the model, since TXmsStream would go on into the rest of the block.
      const size_t inside = std::min<size_t>(n, static_cast<size_t>(model.GetSize() - pos));
      std::vector<uint8_t> a(inside), b(inside);
      s->Read(a.data(), inside);
      model.Read(b.data(), inside);
      ASSERT_EQ(a, b) << step;
    }
    ASSERT_TRUE(s->Ok()) << step;
    ASSERT_EQ(s->GetSize(), model.GetSize());
    // Size rounded up to kilobytes, but at least the one that Create allocates.
    ASSERT_EQ(s->Blocks, std::max(1, (s->GetSize() + 1023) / 1024)) << step;
  }
}

}  // namespace
