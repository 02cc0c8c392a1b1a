// TSizeStream: what it counts.
#include "streams/size_stream.h"

#include <gtest/gtest.h>

#include "framework/objects/register_objects.h"
#include "framework/objects/stream_registry.h"
#include "framework/objects/string_collection.h"

namespace {

// Checks the counter with plain writes, with a whole string collection and at the top of its
// range.
TEST(SizeStream, CountsWritesOnly) {
  TSizeStream s;
  EXPECT_EQ(s.GetSize(), 0);
  EXPECT_EQ(s.GetPos(), 0);
  s.Write("abc", 3);
  s.Write("defgh", 5);
  // A length of 0 is fine even with nullptr, as Write never uses the pointer.
  s.Write(nullptr, 0);
  EXPECT_EQ(s.GetSize(), 8);
  EXPECT_EQ(s.GetPos(), 0);
  EXPECT_TRUE(s.Ok());
  char b = 'x';
  s.Read(&b, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(s.Status, stReadError);
}

TEST(SizeStream, PutCountsTheTypeIdAndStoreDoesNot) {
  ClearStreamRegistry();
  ASSERT_TRUE(RegisterObjects());
  TStringCollection items(2, 2);
  items.Insert(std::make_unique<std::string>("~O~pen"));
  items.Insert(std::make_unique<std::string>("E~x~it"));
  TSizeStream put, store;
  put.Put(&items);
  items.Store(store);
  // Each string has six characters and takes seven bytes, which with the other seven makes 21.
  EXPECT_EQ(store.GetSize(), 6 + 7 + 7 + 1);
  EXPECT_EQ(put.GetSize(), store.GetSize() + 2);
  ClearStreamRegistry();
}

TEST(SizeStream, RefusesToCountPastTheRange) {
  TSizeStream s;
  // Leaves room for 15 bytes, so a write of 16 must fail and add nothing.
  s.Count = 0x7FFFFFF0;
  s.Write("0123456789abcdef", 16);
  EXPECT_EQ(s.Status, stWriteError);
  EXPECT_EQ(s.GetSize(), 0x7FFFFFF0);
}

}  // namespace
