// String lists: the builder's grouping into records, the stored bytes, lookups through the
// records (covered, uncovered, out of order), round trips, and damaged lists.
#include "framework/objects/string_list.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/memory_stream.h"
#include "framework/objects/register_objects.h"
#include "framework/objects/stream_registry.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Measures the stream, rewinds it and reads it whole. The position is left at the end, so a test
// that goes on reading from the same stream has to seek first.
Bytes All(TStream& s) {
  Bytes out(static_cast<size_t>(s.GetSize()));
  s.Seek(0);
  s.Read(out.data(), out.size());
  return out;
}

// The index records of a stored list (after the type id).
std::vector<std::array<uint16_t, 3>> IndexOf(const Bytes& stored) {
  // Words are stored low byte first.
  auto word = [&](size_t at) { return static_cast<uint16_t>(stored[at] | stored[at + 1] << 8); };
  const size_t size = word(0);
  // The block size comes first, then the block, then the record count. With the 68-byte block of
  // the first test the count is at 70 and the records start at 72.
  const size_t count = word(2 + size);
  std::vector<std::array<uint16_t, 3>> out;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 4 + size + 6 * i;
    out.push_back({word(at), word(at + 2), word(at + 4)});
  }
  return out;
}

TEST(StrListMaker, GroupsRunsOfAtMostSixteenKeys) {
  TStrListMaker maker;
  for (int key = 10106; key <= 10124; ++key) ASSERT_TRUE(maker.Put(static_cast<uint16_t>(key), "h"));
  ASSERT_TRUE(maker.Put(12, "Name:"));
  ASSERT_TRUE(maker.Put(13, ""));
  ASSERT_TRUE(maker.Put(31, "Cannot find file (%s)."));
  TMemoryStream s;
  maker.Store(s);
  const Bytes stored = All(s);
  using R = std::array<uint16_t, 3>;
  // The 19 keys from 10106 are cut after 16, so a second record starts at 10122 with 3. Each "h"
  // takes a length byte and a character, which puts that record at offset 32 and key 12 at 38.
  // "Name:" takes 6 bytes and the empty text 1, hence 45 for key 31.
  EXPECT_EQ(IndexOf(stored), (std::vector<R>{{10106, 16, 0}, {10122, 3, 32}, {12, 2, 38}, {31, 1, 45}}));
  EXPECT_EQ(stored.size(), 2 + 68 + 2 + 4 * 6u);
}

TEST(StringList, LooksUpEveryRecordAndRoundTripsItsBytes) {
  ClearStreamRegistry();
  ASSERT_TRUE(RegisterObjects());
  TStrListMaker maker;
  const std::vector<std::pair<uint16_t, std::string>> texts = {
      {40, "forty"}, {41, ""}, {42, std::string(300, 'w')}, {3, "three"}, {65535, "last"}, {7, "seven"}};
  for (const auto& [key, text] : texts) ASSERT_TRUE(maker.Put(key, text));
  TMemoryStream s;
  s.WriteStr("before");
  s.Put(&maker);
  const Bytes stored = All(s);
  // All left the position at the end. "before" takes a length byte and six characters, so the list
  // starts at 7.
  s.Seek(7);
  std::unique_ptr<TStringList> list = GetAs<TStringList>(s);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(s.GetPos(), s.GetSize());
  struct Case {
    uint16_t key;
    std::string text;
  } cases[] = {{40, "forty"}, {41, ""},     {42, std::string(255, 'w')}, {3, "three"}, {65535, "last"},
               {7, "seven"},  {43, ""},     {39, ""},                    {0, ""},      {65534, ""}};
  // The text of 300 characters comes back cut to 255, and keys beside or between the records give
  // an empty string.
  for (const Case& c : cases) EXPECT_EQ(list->Get(c.key), c.text) << c.key;
  EXPECT_TRUE(s.Ok());

  TMemoryStream again;
  again.WriteStr("before");
  again.Put(list.get());
  // The loaded list must write the same bytes as the maker did, type id included.
  EXPECT_EQ(All(again), stored);
  ClearStreamRegistry();
}

TEST(StringList, DamagedListsStayInsideTheirBytes) {
  auto load = [](const Bytes& bytes) {
    auto s = std::make_unique<TMemoryStream>();
    s->Write(bytes.data(), bytes.size());
    s->Seek(0);
    auto list = std::make_unique<TStringList>(*s);
    // The stream is handed back with its list so that it outlives the list and its status can be
    // checked.
    return std::make_pair(std::move(s), std::move(list));
  };
  // Block longer than the stream, negative and oversized index counts.
  for (const Bytes& bad : {Bytes{0xFF, 0xFF, 1, 'a'}, Bytes{1, 0, 0, 0xFF, 0xFF},
                           Bytes{1, 0, 0, 5, 0, 1, 0, 1, 0, 0, 0}}) {
    auto [s, list] = load(bad);
    EXPECT_EQ(s->Status, stReadError);
  }
  // Records whose offsets or string lengths point past the block give empty strings.
  const Bytes wild = {4, 0, 2, 'o', 'k', 9,         // block: "ok", then a length running past it
                      3, 0, 1, 0, 2, 0, 0, 0,        // keys 1, 2 from offset 0
                      5, 0, 1, 0, 200, 0,            // key 5 at offset 200
                      9, 0, 16, 0, 0, 0};            // keys 9 .. 24, only one string there
  auto [s, list] = load(wild);
  ASSERT_TRUE(s->Ok());
  // Key 1 reads length 2 and "ok". Key 2 then starts at offset 3, where length 9 runs past the
  // 4-byte block.
  EXPECT_EQ(list->Get(1), "ok");
  EXPECT_EQ(list->Get(2), "");
  EXPECT_EQ(list->Get(5), "");
  EXPECT_EQ(list->Get(9), "ok");
  EXPECT_EQ(list->Get(11), "");
  EXPECT_TRUE(s->Ok());
}

TEST(StrListMaker, RefusesWhatTheLayoutCannotHold) {
  TStrListMaker maker;
  const std::string text(255, 't');
  int added = 0;
  while (maker.Put(static_cast<uint16_t>(added), text)) ++added;
  EXPECT_EQ(added, 0xFFFF / 256);
  // The 255 texts use 256 bytes each, 65280 together. A text of 254 characters and its length byte
  // fill the block to exactly 65535, so even an empty text is refused next.
  EXPECT_TRUE(maker.Put(9999, std::string(0xFFFF - 256 * added - 1, 'f')));
  EXPECT_FALSE(maker.Put(10000, ""));
}

}  // namespace
