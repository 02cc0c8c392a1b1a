/*
 * Checks a whole printer record and the sorted entry lists inside it. Most record tests write a
 * TPrinter with Put, rewind, load it with GetAs and compare bytes or fields, which needs the
 * classes registered beforehand. The list tests look at order, rejected duplicates and growth, and
 * test CompareEntryNames directly. The last test feeds hand-built broken records and expects a
 * null object together with a stream status.
 */
#include "printers/printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/objects/stream_registry.h"
#include "printers/prn_entry_list.h"
#include "printers/stream_testing.h"

namespace {

class PrinterTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite, so each later load can find its classes by type
  // id.
  static void SetUpTestSuite() { RegisterPrinters(); }
};

// Count 0, capacity 1 and growth step 1 as little-endian words, then the duplicates byte: 7 bytes.
const std::string kEmptyList = Hex("00 00 01 00 01 00 00");
// 52 4E is type id 20050 (0x4E52) and 00 01 is version 256; with six lists of 7 bytes that makes 4
// + 42 = 46.
const std::string kNewPrinter =
    Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList + kEmptyList + kEmptyList;

TEST_F(PrinterTest, RegistersTheSevenTypesOnce) {
  for (uint16_t id = 20050; id <= 20056; ++id) EXPECT_NE(FindStreamRec(id), nullptr) << id;
  EXPECT_TRUE(RegisterPrinters()) << "registering the same classes again changes nothing";
}

TEST_F(PrinterTest, NewRecordIsThe46DocumentedBytes) {
  TPrinter printer;
  TMemoryStream s;
  s.Put(&printer);
  EXPECT_EQ(StreamBytes(s), kNewPrinter);
  s.Seek(0);
  const auto loaded = GetAs<TPrinter>(s);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Version, 256);
  EXPECT_EQ(loaded->Fonts.Count(), 0);
  // The position shows that loading consumed the record exactly, with no byte left or read twice.
  EXPECT_EQ(s.GetPos(), 46);
}

TEST_F(PrinterTest, FullRecordStoresBackToTheSameBytes) {
  TPrinter printer;
  printer.Fonts.Insert(std::make_unique<TPrnFont>("Pica", "\x1BP", "\x1Bp1", *Real48::FromDouble(10)));
  printer.Fonts.Insert(std::make_unique<TPrnFont>("Elite", "\x1BM", "", *Real48::FromDouble(12)));
  // The literals are split because a hex escape takes every hex digit that follows: "\x1BE" would
  // be one escape, not ESC and the letter E. The same holds for the "0" below.
  printer.Modes.Insert(std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"));
  printer.Feeders.Insert(std::make_unique<TPrnCode>("Tractor", "\x1B\x19" "0"));
  printer.Chars.Insert(std::make_unique<TPrnCode>("\x84", "a\x08\""));
  printer.Others.Insert(std::make_unique<TPrnCode>("Reset", "\x1B@"));
  // Flags 3 sets both switches. The list now mixes two entry classes, so loading depends on the
  // type id stored with each entry.
  printer.Others.Insert(std::make_unique<TPrnOption>("Options", 36, 3));
  TMemoryStream s;
  s.Put(&printer);
  const std::string bytes = StreamBytes(s);
  s.Seek(0);
  const auto loaded = GetAs<TPrinter>(s);
  ASSERT_NE(loaded, nullptr);
  // Pica went in first, but the list sorts by name, so Elite stands at index 0 and Pica at 1.
  EXPECT_EQ(loaded->Fonts.At(0)->Name, "Elite");
  EXPECT_EQ(static_cast<TPrnFont*>(loaded->Fonts.At(1))->Cpi, *Real48::FromDouble(10));
  TMemoryStream again;
  again.Put(loaded.get());
  EXPECT_EQ(StreamBytes(again), bytes);
}

// An entry with a name as a stored record may hold it, longer than 20 characters.
std::unique_ptr<TPrnEntry> Named(const char* name) {
  auto entry = std::make_unique<TPrnEntry>("");
  // Assigned after construction, because the constructor would cut the name to 20 characters.
  entry->Name = name;
  return entry;
}

TEST_F(PrinterTest, EntryListSortsByTheFirst20BytesCaseIncluded) {
  TPrnEntryList list;
  for (const char* name : {"esc", "ESC", "Condensed", "Cond", "", "Double width 10 cpi X"}) {
    EXPECT_GE(list.Insert(Named(name)), 0) << name;
  }
  // Equal to "Double width 10 cpi X" in the first 20 characters: not inserted.
  EXPECT_EQ(list.Insert(Named("Double width 10 cpi Y")), -1);
  EXPECT_EQ(list.Insert(Named("ESC")), -1);
  // Byte order puts capitals before small letters, so "ESC" (0x45) precedes "esc" (0x65).
  const char* order[] = {"", "Cond", "Condensed", "Double width 10 cpi X", "ESC", "esc"};
  ASSERT_EQ(list.Count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.At(i)->Name, order[i]);
  int index = -1;
  EXPECT_TRUE(list.Search("", index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(list.Search("Double width 10 cpi and more", index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(list.Search("Co", index));
  // A failed search leaves the insertion place in index: "Co" belongs after "" and before "Cond".
  EXPECT_EQ(index, 1);
  // A new list grows one entry at a time.
  TPrnEntryList fresh;
  EXPECT_EQ(fresh.Limit(), 1);
  fresh.Insert(std::make_unique<TPrnEntry>("a"));
  fresh.Insert(std::make_unique<TPrnEntry>("b"));
  EXPECT_EQ(fresh.Limit(), 2);
}

// Names that differ at every place of the compared first 20 bytes, in and across 8-byte pieces,
// by a byte of 128 or more, by length alone, and only past the 20th byte.
TEST_F(PrinterTest, EntryNamesCompareByTheFirst20UnsignedBytes) {
  struct TCase {
    std::string Lower;
    std::string Higher;
  };
  const std::string base = "Double width 10 cpi X";
  // "\xE9" must sort after "e", which fails if bytes are compared as signed chars. "Printer 7" and
  // "Printer 8" share a full 8-byte piece and differ in the ninth byte.
  std::vector<TCase> cases = {{"", "a"}, {"Cond", "Condensed"}, {"ESC", "esc"}, {"e", "\xE9"},
                              {"Font 10 cpi", "Font 11 cpi"}, {"Printer 7", "Printer 8"}};
  // Places 0 to 15 fall in the two 8-byte pieces and 16 to 19 in the byte loop. Each place gives
  // one pair differing in that byte and one where the lower name is a strict prefix.
  for (size_t at = 0; at < kMaxEntryName; ++at) {
    std::string higher = base;
    higher[at] = static_cast<char>(static_cast<unsigned char>(higher[at]) + 1);
    cases.push_back({base, higher});
    cases.push_back({base.substr(0, at), base});
  }
  for (const TCase& c : cases) {
    EXPECT_EQ(CompareEntryNames(c.Lower, c.Higher), -1) << c.Lower << " < " << c.Higher;
    EXPECT_EQ(CompareEntryNames(c.Higher, c.Lower), 1) << c.Higher << " > " << c.Lower;
  }
  // Lengths 0, 21 (compared as 20), 8 and 16 cover no piece, two pieces with a tail, and whole
  // pieces without a tail.
  for (const std::string& same : {std::string(), base, base.substr(0, 8), base.substr(0, 16)}) {
    EXPECT_EQ(CompareEntryNames(same, same), 0) << same;
  }
  EXPECT_EQ(CompareEntryNames(base, "Double width 10 cpi Y"), 0);
  EXPECT_EQ(CompareEntryNames(base.substr(0, 20), base), 0);
}

TEST_F(PrinterTest, DamagedRecordsAreStreamErrors) {
  // Type id 20054, name "F", two absent codes and a 6-byte pitch.
  const std::string font = Hex("56 4E 01") + "F" + Hex("00 00 85 00 00 00 00 05");
  const std::string code = Hex("55 4E 01") + "F" + Hex("00");
  const std::string list1 = Hex("01 00 01 00 01 00");
  const struct {
    std::string bytes;
    int16_t status;
    // With stGetError this is the type id that was refused: bytes 07 52 read as 0x5207. The 0 in
    // the stReadError cases means that ErrorInfo is not compared.
    int16_t info;
  } cases[] = {
      // An entry type nobody registered.
      {Hex("52 4E 00 01") + list1 + Hex("07 52 01") + "x" + Hex("00") + kEmptyList, stGetError, 0x5207},
      // A plain code where only fonts belong.
      {Hex("52 4E 00 01") + list1 + code + Hex("00") + kEmptyList + kEmptyList + kEmptyList + kEmptyList +
           kEmptyList,
       stGetError, 20053},
      // A missing entry (type 0) and a count above the capacity.
      {Hex("52 4E 00 01") + list1 + Hex("00 00 00"), stReadError, 0},
      {Hex("52 4E 00 01 02 00 01 00 01 00") + font + font + Hex("00"), stReadError, 0},
      // Cut short.
      {kNewPrinter.substr(0, 45), stReadError, 0},
  };
  for (const auto& c : cases) {
    auto s = StreamOf(c.bytes);
    EXPECT_EQ(GetAs<TPrinter>(*s), nullptr);
    EXPECT_EQ(s->Status, c.status);
    if (c.info != 0) {
      EXPECT_EQ(s->ErrorInfo, c.info);
    }
  }
}

}  // namespace
