// The one container reader: sound containers, the table of damaged ones (each problem with its
// offset, and refused the same way by TResourceFile), capacities from 8000h on, and containers
// appended to another file.
#include "framework/objects/resource_container.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/objects/container_bytes_testing.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/resource_file.h"

namespace {



// Builds containers as byte strings, damages single fields and checks what ReadContainer reports.
// StreamOf writes the bytes to a memory stream and rewinds it, since writing leaves the position
// at the end; Read runs the reader on such a stream, and First picks out the first problem's
// message, which the damage tables search for their text. Rows whose header was found are also
// opened as a TResourceFile, so that both ways of reading a container are held to the same
// verdict.
std::unique_ptr<TMemoryStream> StreamOf(const std::string& bytes) {
  auto s = std::make_unique<TMemoryStream>();
  s->Write(bytes.data(), bytes.size());
  s->Seek(0);
  return s;
}

// The stream is gone when this returns, so the tests look only at what the TContainer holds.
TContainer Read(const std::string& bytes, bool findAppended = false) {
  auto s = StreamOf(bytes);
  return ReadContainer(*s, findAppended);
}

std::string First(const TContainer& c) { return c.Problems.empty() ? "" : c.Problems[0].Message; }

// The length fixes the offsets used below: a container with just this object has its index at 12 +
// 46 = 58.
const std::string kObject(46, 'o');

TEST(ReadContainer, ReadsSoundContainers) {
  const std::string empty = Container({});
  // Ties the constant to real bytes: 12 of header, 7 of empty index and 8 of back link.
  ASSERT_EQ(empty.size(), kSmallestContainer);
  const std::string two = Container({{"Epson", kObject}, {"HP", "\x01\x02"}});
  // The third input has bytes after its back link. It is still found without findAppended because
  // its header is at offset 0.
  for (const std::string& bytes : {empty, two, two + "old bytes after the back link"}) {
    const TContainer c = Read(bytes);
    EXPECT_TRUE(c.HeaderFound);
    EXPECT_TRUE(c.Ok()) << First(c);
  }
  const TContainer c = Read(two);
  EXPECT_EQ(c.ContainerSize, two.size() - 8);
  EXPECT_EQ(c.IndexPos, 12 + 46 + 2u);
  ASSERT_EQ(c.Index.Count(), 2);
  EXPECT_EQ(c.Index.At(1).Key, "HP");
  // The second object follows the first: 12 + 46 = 58.
  EXPECT_EQ(c.Index.At(1).Pos, 58u);
  EXPECT_EQ(c.Index.At(1).Size, 2u);
}

// Both readers of the container used to check these files on their own; now each is found once,
// named with its offset, and TResourceFile refuses it with a stream error and no keys.
TEST(ReadContainer, NamesEachProblemWithItsOffset) {
  const std::string one = Container({{"Epson", kObject}});  // object at 12, index at 58, link at 79
  // The patches hit fixed offsets in one: 4 container size, 8 index position, 58 key count, 60
  // capacity, 64 object position, 68 object size, 78 duplicates byte, 79 back link and 83 its
  // length. Some rows change two fields to get past an earlier check: a count of 2 needs a
  // capacity of 2 before the missing record is noticed, and a container size of 80 needs the back
  // link moved one byte on with length 88.
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", "no \"FBPR\" header at the start"},
      {"MZ" + one, "no \"FBPR\" header at the start"},
      {one.substr(0, 10), "the file ends inside the header at 0 (10 bytes)"},
      {one.substr(0, one.size() - 1), "the container size 79 at 4 does not fit the file of 86 bytes (at most 78)"},
      {Patch(one, 4, Le32(5000)), "the container size 5000 at 4 does not fit"},
      {Patch(one, 4, Le32(15)), "the container size 15 at 4 does not fit"},
      {Patch(one, 8, Le32(200)), "the index position 200 at 8 lies outside 12 to 72"},
      {Patch(one, 8, Le32(4)), "the index position 4 at 8 lies outside 12 to 72"},
      {Patch(one, 79, "XXXX"), "no \"FBBL\" back link at 79, the end of the container"},
      {Patch(one, 83, Le32(7)), "the back link length 7 at 83 is not 87"},
      {Patch(one, 58, Le16(2)), "the index count 2 at 58 exceeds its capacity 1"},
      {Patch(one, 58, Le16(0xFFFF)), "the index count 65535 at 58 is more than an index holds"},
      {Patch(Patch(one, 58, Le16(2)), 60, Le16(2)), "index record 2 of 2 at 78 runs past the end of the index"},
      {Patch(one, 64, Le32(13)), "the object of key \"Epson\" (index record at 64), 46 bytes at 13, lies outside the "
                                 "objects (12 to 58)"},
      {Patch(one, 64, Le32(4)), "46 bytes at 4, lies outside"},
      {Patch(one, 68, Le32(1)), "1 bytes at 12, lies outside"},
      {Container({{"b", kObject}, {"a", kObject}}), "key \"a\" at 120 is out of order"},
      {Container({{"a", kObject}, {"a", kObject}}), "key \"a\" at 120 appears twice"},
      {Patch(one, 78, "\x01"), "the index duplicates byte at 78 is 1, not 0"},
      {Patch(Patch(one, 4, Le32(80)), 79, std::string("\0FBBL", 5) + Le32(88)), "the index ends at 79, 1 bytes before"},
  };
  for (const auto& c : cases) {
    const TContainer found = Read(c.bytes);
    ASSERT_FALSE(found.Ok()) << c.text;
    EXPECT_EQ(found.Problems[0].Code, platform::TErrorCode::kDamaged);
    // A search, not a comparison, so a row may give just the telling part of the message.
    EXPECT_NE(First(found).find(c.text), std::string::npos) << c.text << "\n" << First(found);

    // The first two rows have no header at offset 0 and are left out here.
    if (found.HeaderFound) {
      TResourceFile file(StreamOf(c.bytes));
      EXPECT_EQ(file.Count(), 0) << c.text;
      EXPECT_EQ(file.Stream()->Status, stReadError) << c.text;
    }
  }
}

// The layout asks of the capacity only that it is not less than the count: from 8000h on it is
// no negative number, and the container keeps it.
TEST(ReadContainer, TakesCapacitiesFrom8000h) {
  // Offset 60 is the capacity, just after the two bytes of the key count.
  const std::string roomy = Patch(Container({{"Epson", kObject}}), 60, Le16(0x8000));
  const TContainer c = Read(roomy);
  ASSERT_TRUE(c.Ok()) << First(c);
  EXPECT_EQ(c.Index.Limit, 0x8000);
  std::string stored;
  c.Index.AppendTo(stored);
  // The index runs from 58 to 79, so 21 bytes must come back unchanged, the capacity among them.
  EXPECT_EQ(stored, roomy.substr(58, 21));
}

TEST(ReadContainer, FindsAContainerAppendedToAnotherFile) {
  // The lengths are given because the objects contain zero bytes, which would end a plain C
  // string.
  const std::string set = Container({{"AboutDialog", std::string("\x0A\0\x01\x02\x03", 5)}, {"MenuBar", std::string("\x28\0", 2)}});
  // The literal is split so that the "E" is not read as another digit of the hex escape.
  const std::string program = std::string("\x7F" "ELF", 4) + std::string(1000, '\0');
  const TContainer c = Read(program + set, true);
  ASSERT_TRUE(c.Ok()) << First(c);
  EXPECT_EQ(c.Start, program.size());
  ASSERT_EQ(c.Index.Count(), 2);
  EXPECT_EQ(c.Index.At(1).Key, "MenuBar");
  // Positions count from the container start, not from the start of the stream: 12 of header plus
  // the 5 bytes of the first object.
  EXPECT_EQ(c.Index.At(1).Pos, 12u + 5u);
  // Only when asked for.
  EXPECT_FALSE(Read(program + set, false).HeaderFound);

  EXPECT_FALSE(Read(program, true).HeaderFound);
  EXPECT_EQ(First(Read(program, true)), "no \"FBPR\" header at the start and no back link at the end");
  // The first two rows replace the last 4 bytes, the back link's length: 5000 is more than the
  // file holds and 20 is less than the smallest container. In the third the program is 1004 bytes
  // and the link 8, so a length of 300 leads to 1012 - 300 = 712, which is filler.
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {program + set.substr(0, set.size() - 4) + Le32(5000), "names a length of 5000 bytes, which does not fit"},
      {program + set.substr(0, set.size() - 4) + Le32(20), "names a length of 20 bytes"},
      {program + "FBBL" + Le32(300), "leads to no \"FBPR\" header at 712"},
  };
  for (const auto& bad : cases) {
    const TContainer found = Read(bad.bytes, true);
    EXPECT_NE(First(found).find(bad.text), std::string::npos) << First(found);
  }
}

TEST(QuoteKey, ShowsControlBytesInHex) {
  // A quote inside the key and the byte E9h are written in hex like the control byte, so the only
  // bare quotes are the outer two.
  EXPECT_EQ(QuoteKey("HP \x1B\"x\"\xE9"), "\"HP \\x1B\\x22x\\x22\\xE9\"");
}

}  // namespace
