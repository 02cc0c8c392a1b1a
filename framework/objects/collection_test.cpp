// Collections: growth by Delta, refused insertions, sorted order with and without duplicates,
// and the stored forms byte for byte, including bounded loading of damaged bytes.
#include "framework/objects/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/objects/memory_stream.h"
#include "framework/objects/register_objects.h"
#include "framework/objects/stream_registry.h"
#include "framework/objects/string_collection.h"

namespace {

// Checks the collection templates through TStringCollection, a small sorted list of test objects
// and nested stored collections. The stored-form tests write into a TMemoryStream, compare its
// bytes with a list spelled out by hand and load them again, so the layout is fixed in both
// directions. The type registry is shared state: tests that register types clear it before and
// after, so that none depends on what another left behind.
std::vector<uint8_t> Bytes(TMemoryStream& s) {
  std::vector<uint8_t> out(static_cast<size_t>(s.GetSize()));
  s.Seek(0);
  s.Read(out.data(), out.size());
  return out;
}

std::unique_ptr<TMemoryStream> StreamOf(const std::vector<uint8_t>& bytes) {
  auto s = std::make_unique<TMemoryStream>();
  s->Write(bytes.data(), bytes.size());
  // Writing leaves the position at the end, so without this a load would find nothing to read.
  s->Seek(0);
  return s;
}

std::vector<std::string> Strings(const TStringCollection& c) {
  std::vector<std::string> out;
  c.ForEach([&](const std::string& s) { out.push_back(s); });
  return out;
}

TEST(Collection, GrowsByDeltaAndRefusesBadIndexes) {
  TStringCollection c(1, 3);
  EXPECT_EQ(c.Limit(), 1);
  for (const char* s : {"b", "d", "a"}) EXPECT_GE(c.Insert(std::make_unique<std::string>(s)), 0);
  // The first item fills the limit of 1; the second adds Delta, 1 + 3 = 4, and the third still
  // fits.
  EXPECT_EQ(c.Limit(), 4);
  // With three items the last valid place is 3, directly behind the end, so 4 is refused.
  EXPECT_FALSE(c.AtInsert(4, std::make_unique<std::string>("z")));
  EXPECT_FALSE(c.AtInsert(-1, std::make_unique<std::string>("z")));
  EXPECT_FALSE(c.AtInsert(0, nullptr));
  EXPECT_EQ(c.At(3), nullptr);
  EXPECT_EQ(c.AtDelete(7), nullptr);
  EXPECT_EQ(c.Count(), 3);

  TStringCollection fixed(0, 0);  // no growth step still takes one more item at a time
  EXPECT_EQ(fixed.Insert(std::make_unique<std::string>("x")), 0);
  EXPECT_EQ(fixed.Limit(), 1);
}

TEST(Collection, StopsAtTheSixteenBitLimit) {
  TStringCollection c(0, 1000);
  c.Duplicates = true;
  for (int i = 0; i < kMaxCollectionSize; ++i) {
    // AtInsert takes the index as given and compares no keys, so equal empty strings can be
    // appended without a search.
    ASSERT_TRUE(c.AtInsert(c.Count(), std::make_unique<std::string>()));
  }
  // Steps of 1000 reach 32000; the next would give 33000, which SetLimit clamps to 32767.
  EXPECT_EQ(c.Limit(), kMaxCollectionSize);
  EXPECT_EQ(c.Insert(std::make_unique<std::string>("one too many")), -1);
  EXPECT_EQ(c.Count(), kMaxCollectionSize);
}

TEST(SortedCollection, KeepsByteOrderAndRefusesDuplicates) {
  TStringCollection c(0, 4);
  // The second "Esc" is refused, while "ESC" stays a key of its own because case counts. "\x80"
  // sorts last only if bytes compare as unsigned; as a negative char it would come before "E".
  for (const char* s : {"Esc", "ESC", "", "E", "\x80", "ESCAPE", "Esc"}) {
    c.Insert(std::make_unique<std::string>(s));
  }
  EXPECT_EQ(Strings(c), (std::vector<std::string>{"", "E", "ESC", "ESCAPE", "Esc", "\x80"}));
  int index = -1;
  EXPECT_TRUE(c.Search("ESCAPE", index));
  EXPECT_EQ(index, 3);
  // A failed search still sets index, to the place where the key would go: "ESCA" belongs between
  // "ESC" at 2 and "ESCAPE" at 3.
  EXPECT_FALSE(c.Search("ESCA", index));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(c.IndexOf(c.At(4)), 4);
  std::string stranger = "Esc";
  // IndexOf looks for the very object, not for equal text, so a separate "Esc" is not found.
  EXPECT_EQ(c.IndexOf(&stranger), -1);
  c.Free(c.At(0));
  EXPECT_EQ(*c.At(0), "E");
}

TEST(SortedCollection, DuplicatesGoFirstAndIndexOfFindsEachOne) {
  TStringCollection c(0, 4);
  c.Duplicates = true;
  c.Insert(std::make_unique<std::string>("k"));
  std::string* first = c.At(0);
  // The new "k" goes in front of its equal and moves first to 1; "a" then moves it to 2.
  EXPECT_EQ(c.Insert(std::make_unique<std::string>("k")), 0);
  EXPECT_EQ(c.Insert(std::make_unique<std::string>("a")), 0);
  EXPECT_EQ(c.IndexOf(first), 2);
  EXPECT_EQ(c.IndexOf(c.At(1)), 1);
}

// A derived sorted collection of objects that compares only the first three bytes of names.
class TTag : public TObject {
 public:
  explicit TTag(std::string name) : Name(std::move(name)) {}
  explicit TTag(TStream& s) : Name(s.ReadStr()) {}
  uint16_t ObjType() const override { return 950; }
  void Store(TStream& s) const override { s.WriteStr(Name); }
  std::string Name;
};

// Cuts keys to three bytes in Compare and counts calls in GetItem, so the tests can tell whether
// the base class reaches the overrides. KeyOf returns a view into the item's Name, valid only
// while that item lives and its Name is unchanged.
class TTagList : public TSortedCollectionOf<TTag> {
 public:
  TTagList() : TSortedCollectionOf(1, 1) {}
  explicit TTagList(TStream& s) { Load(s); }
  std::string_view KeyOf(const TTag& item) const override { return item.Name; }
  int Compare(std::string_view a, std::string_view b) const override {
    // substr(0, 3) gives the whole key when it is shorter than three bytes.
    return CompareBytes(a.substr(0, 3), b.substr(0, 3));
  }
  std::unique_ptr<TTag> GetItem(TStream& s) override {
    ++itemsRead;
    return TSortedCollectionOf::GetItem(s);
  }
  int itemsRead = 0;
};

TEST(SortedCollection, DerivedCompareAndLoadUseTheDerivedClass) {
  ClearStreamRegistry();
  // The id must equal what TTag::ObjType returns, since that is the id stored in front of each
  // item.
  ASSERT_TRUE(RegisterType({950, LoadObject<TTag>, "TTag"}));
  TTagList list;
  EXPECT_EQ(list.Insert(std::make_unique<TTag>("Letter")), 0);
  EXPECT_EQ(list.Insert(std::make_unique<TTag>("Legal")), 0);
  EXPECT_EQ(list.Insert(std::make_unique<TTag>("Letterhead")), -1);  // same first three bytes
  TMemoryStream s;
  list.Store(s);
  s.Seek(0);
  TTagList back(s);
  EXPECT_TRUE(s.Ok());
  // Two counted calls show that Load, run from the TTagList constructor body, used the GetItem of
  // TTagList.
  EXPECT_EQ(back.itemsRead, 2);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.At(1)->Name, "Letter");
  EXPECT_EQ(s.GetPos(), s.GetSize());
  ClearStreamRegistry();
}

TEST(StoredCollections, StringCollectionBytesRoundTrip) {
  TStringCollection c(5, 2);
  c.Insert(std::make_unique<std::string>("On"));
  c.Insert(std::make_unique<std::string>("Go"));
  TMemoryStream s;
  c.Store(s);
  // Count 2, limit 5 and delta 2 as little-endian 16-bit values, then each string behind its
  // length byte, in sorted order. The final 0 comes after the items and is not written by
  // TCollectionOf::Store.
  const std::vector<uint8_t> expected = {2, 0, 5, 0, 2, 0, 2, 'G', 'o', 2, 'O', 'n', 0};
  EXPECT_EQ(Bytes(s), expected);

  std::unique_ptr<TMemoryStream> in = StreamOf(expected);
  TStringCollection back(*in);
  EXPECT_TRUE(in->Ok());
  EXPECT_EQ(Strings(back), (std::vector<std::string>{"Go", "On"}));
  TMemoryStream again;
  back.Store(again);
  EXPECT_EQ(Bytes(again), expected);
}

TEST(StoredCollections, CollectionOfObjectsThroughTheRegistry) {
  ClearStreamRegistry();
  ASSERT_TRUE(RegisterObjects());
  EXPECT_TRUE(RegisterObjects()) << "registering the same classes again changes nothing";
  TCollection outer(2, 1);
  auto inner = std::make_unique<TStringCollection>(1, 1);
  inner->Insert(std::make_unique<std::string>("x"));
  outer.Insert(std::move(inner));
  outer.Insert(std::make_unique<TCollection>(0, 0));
  TMemoryStream s;
  s.Put(&outer);
  // Each object starts with its 16-bit type id, nested ones too, whereas the string "x" has only a
  // length byte.
  const std::vector<uint8_t> expected = {50, 0, 2, 0, 2, 0, 1, 0,  // TCollection 2/2/1
                                         51, 0, 1, 0, 1, 0, 1, 0, 1, 'x', 0,
                                         50, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(s), expected);
  s.Seek(0);
  std::unique_ptr<TCollection> back = GetAs<TCollection>(s);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Count(), 2);
  EXPECT_EQ(back->At(0)->ObjType(), idStringCollection);
  TMemoryStream again;
  again.Put(back.get());
  EXPECT_EQ(Bytes(again), expected);
  ClearStreamRegistry();
}

TEST(StoredCollections, DamagedBytesStopTheLoad) {
  ClearStreamRegistry();
  ASSERT_TRUE(RegisterObjects());
  // Each case starts with a type id, then count, limit and delta. FF FF reads as a count of -1; FF
  // 7F promises 32767 items where only one follows; the item id 39 05 is 0x0539, which is not
  // registered.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int16_t status;
  } cases[] = {
      {"negative count", {51, 0, 0xFF, 0xFF, 0, 0, 0, 0}, stReadError},
      {"count above limit", {51, 0, 2, 0, 1, 0, 0, 0}, stReadError},
      {"runs dry", {51, 0, 0xFF, 0x7F, 0xFF, 0x7F, 1, 0, 1, 'a'}, stReadError},
      {"no-object item", {50, 0, 1, 0, 1, 0, 0, 0, 0, 0}, stReadError},
      {"unknown item type", {50, 0, 1, 0, 1, 0, 0, 0, 0x39, 0x05}, stGetError},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TMemoryStream> s = StreamOf(c.bytes);
    EXPECT_EQ(s->Get(), nullptr) << c.what;
    EXPECT_EQ(s->Status, c.status) << c.what;
  }
  ClearStreamRegistry();
}

}  // namespace
