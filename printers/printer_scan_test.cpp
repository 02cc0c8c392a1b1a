/*
 * Feeds hand-built byte strings to the printer scanner and checks its verdict, its messages and
 * the file offsets they name. Small helpers build the input from the inside out: entries go into a
 * list, lists into a printer record, and Container wraps keyed records into a database. The
 * database tests pass such bytes through Check and read the findings from the returned container;
 * one of them also loads the record as an object to compare the two readings. The last test skips
 * the container and calls ScanPrinterRecord on bare records with base 0. The expected offsets
 * depend on the exact byte lengths of the helpers, so changing a helper's layout moves them.
 */
#include "printers/printer_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/objects/container_bytes_testing.h"
#include "printers/printer.h"
#include "printers/stream_testing.h"

namespace {


// Count 0, capacity 1 and a third word 1, all little-endian, then the duplicates byte: 7 bytes.
const std::string kEmptyList = Hex("00 00 01 00 01 00 00");
// 52 4E is 20050 (idPrinter) in little-endian order. Four bytes and six lists of 7 make 46, so the
// first list's count lies at 4, its capacity at 6 and its duplicates byte at 10, the places that
// the tests patch. It must stay below kEmptyList, which has to be initialized first.
const std::string kNewPrinter = Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList +
                                kEmptyList + kEmptyList;


// A list of stored entries in the list layout.
std::string List(const std::vector<std::string>& entries) {
  // The capacity equals the count, because a count above its capacity is a problem of its own.
  std::string out = Le16(static_cast<uint16_t>(entries.size())) + Le16(static_cast<uint16_t>(entries.size())) + Le16(1);
  for (const std::string& e : entries) out += e;
  // The character 0 is appended as a real byte, the list's duplicates byte, and is no string
  // terminator.
  return out + '\0';
}
std::string Code(const std::string& name, const std::string& code) { return Le16(20053) + Str(name) + Str(code); }
// The fields follow the stored order: name, code, proportional code, six bytes of pitch. A
// four-letter name makes 2 + 5 + 3 + 1 + 6 = 17 bytes.
std::string Font(const std::string& name) { return Le16(20054) + Str(name) + Str("\x1BM") + Str("") + Hex("85 00 00 00 00 05"); }

// Fonts is the first list and Others the fifth. The first font therefore starts at record offset 4
// + 6 = 10, and without fonts the first entry of Others at 4 + 4 * 7 + 6 = 38.
std::string Printer(const std::vector<std::string>& fonts, const std::vector<std::string>& others) {
  return Hex("52 4E 00 01") + List(fonts) + kEmptyList + kEmptyList + kEmptyList + List(others) + kEmptyList;
}


// The stream ends with this call; the tests afterwards use only the findings and the index in the
// container.
TContainer Check(const std::string& bytes) {
  auto s = StreamOf(bytes);
  return CheckPrinterDatabase(*s);
}

// Gives an empty text when there is no problem, so it can be streamed into a failure message
// without indexing an empty vector.
std::string First(const TContainer& c) { return c.Problems.empty() ? "" : c.Problems[0].Message; }

TEST(CheckPrinterDatabase, AcceptsValidDatabases) {
  // Spelling out the empty database pins down Container itself, on which the inputs of the other
  // database tests rest.
  const std::string empty = Hex("46 42 50 52 13 00 00 00 0C 00 00 00 00 00 00 00 08 00 00 46 42 42 4C 1B 00 00 00");
  EXPECT_EQ(Container({}), empty);
  const std::string full = Container({{"Epson", Printer({Font("Elite"), Font("Pica")}, {Code("Reset", "\x1B@")})},
                                      {"HP", kNewPrinter}});
  // A list capacity from 8000h on is a capacity, not a negative number.
  const std::string roomy = Patch(kNewPrinter, 6, Le16(0x8000));
  // Also accepted are an empty key and bytes left over behind the end of the container.
  for (const std::string& bytes : {empty, Container({{"", kNewPrinter}}), full, full + "old bytes",
                                   Container({{"P", roomy}})}) {
    const TContainer c = Check(bytes);
    EXPECT_TRUE(c.Ok()) << First(c);
    EXPECT_TRUE(c.Warnings.empty());
  }
  const TContainer c = Check(full);
  // Asserted rather than expected, so that At is not reached with a missing item.
  ASSERT_EQ(c.Index.Count(), 2);
  EXPECT_EQ(c.Index.At(0).Key, "Epson");
  EXPECT_EQ(c.Index.At(0).Pos, 12u);
  EXPECT_EQ(c.Index.At(1).Key, "HP");
}

// The check and loading read a list capacity alike: from 8000h on it is taken and kept.
TEST(CheckPrinterDatabase, AgreesWithLoadingOnListCapacities) {
  // Loading needs the printer types registered; the scan works on the bytes alone.
  RegisterPrinters();
  const std::string roomy = Patch(kNewPrinter, 6, Le16(0x8000));
  EXPECT_TRUE(Check(Container({{"P", roomy}})).Ok());
  auto s = StreamOf(roomy);
  const std::unique_ptr<TPrinter> printer = GetAs<TPrinter>(*s);
  ASSERT_NE(printer, nullptr);
  // 8000h must come back as 32768; read as a signed word it would be -32768.
  EXPECT_EQ(printer->Fonts.Limit(), 0x8000);
  TMemoryStream again;
  again.Put(printer.get());
  EXPECT_EQ(StreamBytes(again), roomy);
}

// Every message names the file offset of what it found.
TEST(CheckPrinterDatabase, NamesEachProblemWithItsOffset) {
  const std::string one = Container({{"Epson", kNewPrinter}});  // object at 12, index at 58
  // Offsets in the texts are file offsets: 12 for the header plus the place in the record. The
  // first font is at 12 + 10 = 22, and "Pica" takes 17 bytes, so "Elite" is at 39. The cut record
  // keeps 38 bytes up to the entry and the 9 of Code("Reset", ""), losing the duplicates byte at
  // 12 + 47 = 59.
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"MZ" + one, "no \"FBPR\" header at the start"},
      {Patch(one, 8, Le32(200)), "the index position 200 at 8 lies outside 12 to 72"},
      {Patch(one, 12, Le16(20051)), "printer \"Epson\": the stored object at 12 has type 20051, not a printer record"},
      {Container({{"P", Printer({Le16(20999) + Str("x")}, {})}}),
       "entry 1 of its Fonts list at 22 has type 20999, which is no registered entry type"},
      {Container({{"P", Printer({Le16(0)}, {})}}), "entry 1 of its Fonts list at 22 is missing"},
      {Container({{"P", Printer({Code("Elite", "")}, {})}}), "its Fonts list holds a TPrnCode entry at 22"},
      {Container({{"P", Printer({Font("Pica"), Font("Elite")}, {})}}), "entry \"Elite\" of its Fonts list at 39 is out of order"},
      {Container({{"P", Printer({Font(std::string(20, 'x') + "1"), Font(std::string(20, 'x') + "2")}, {})}}),
       "of its Fonts list at 56 repeats a name"},
      {Container({{"P", Printer({}, {Code("Reset", "")}).substr(0, 47)}}), "the record ends at 59, before the end of its Others list"},
      {Container({{"P", kNewPrinter + "x"}}), "the record ends at 58, after 46 of the 47 bytes"},
      {Container({{"P", Patch(kNewPrinter, 4, Le16(5))}}), "the Fonts list count 5 at 16 exceeds its capacity 1"},
      {Container({{"P", Patch(kNewPrinter, 4, Le16(0x8000))}}), "the Fonts list count -32768 at 16 is negative"},
  };
  for (const auto& c : cases) {
    const TContainer found = Check(c.bytes);
    ASSERT_FALSE(found.Ok()) << c.text;
    EXPECT_EQ(found.Problems[0].Code, platform::TErrorCode::kDamaged);
    // Only the first problem is compared, and as a substring, so a case may leave out the start of
    // the message.
    EXPECT_NE(First(found).find(c.text), std::string::npos) << First(found);
  }
}

// Bytes that the layout fixes but loading passes over are warnings: the file stays usable.
TEST(CheckPrinterDatabase, WarnsOfDuplicatesBytesAndSwitchesThatAreNotZeroOrOne) {
  // The entry starts at 12 + 38 = 50; 2 bytes of type, 8 of name and 2 of value put the switches
  // at 62 and 63. The 1 at 62 must stay silent, so exactly one warning is due.
  const std::string option = Le16(20056) + Str("Options") + Le16(36) + Hex("01 02");
  const struct {
    std::string record;
    const char* text;
  } cases[] = {
      {Patch(kNewPrinter, 10, "\x01"), "printer \"P\": the duplicates byte of its Fonts list at 22 is 1, not 0"},
      {Printer({}, {option}), "printer \"P\": a switch of its TPrnOption entry at 63 is 2, neither 0 nor 1"},
  };
  for (const auto& c : cases) {
    const TContainer found = Check(Container({{"P", c.record}}));
    EXPECT_TRUE(found.Ok()) << First(found);
    ASSERT_EQ(found.Warnings.size(), 1u) << c.text;
    EXPECT_EQ(found.Warnings[0].Message, c.text);
  }
}

// Entry names are in plain unsigned byte order of their first 20 bytes, a prefix first: random
// names (zero bytes, bytes from 80h, shared beginnings, lengths around 8 and 20) in pairs, in a
// list in the middle of the record and in the last list, where a name can end a few bytes before
// the record does.
TEST(ScanPrinterRecord, JudgesTheOrderOfNamesAsBytes) {
  std::mt19937 random(11);
  // The explicit length 7 keeps the leading zero byte, and the split literal stops \x01 from
  // taking A and B as further hex digits.
  const std::string alphabet("\0\x01" "AB\x7F\x80\xFF", 7);
  auto name = [&] {
    // Lengths run from 0 to 4 or from 6 to 22, to fall on both sides of 8 and 20. Filling with one
    // letter gives many pairs a long shared beginning.
    std::string n(random() % 2 ? 6 + random() % 17 : random() % 5, 'F');
    for (char& c : n) {
      if (random() % 3 == 0) c = alphabet[random() % alphabet.size()];
    }
    return n;
  };
  // A plain entry has nothing after its name, so in the last list only the duplicates byte follows
  // the second name.
  auto entry = [](const std::string& n) { return Le16(20051) + Str(n); };
  for (int i = 0; i < 3000; ++i) {
    const std::string a = name();
    // One time in four, b starts with a piece of a, possibly empty or the whole of it.
    const std::string b = random() % 4 ? name() : a.substr(0, random() % (a.size() + 1)) + name();
    // The reference result comes from the standard library, which compares char as unsigned bytes,
    // and not from CompareEntryNames.
    const int order = std::string_view(a).substr(0, 20).compare(std::string_view(b).substr(0, 20));
    const std::string inOthers =
        Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList +
        List({Code(a, "\x1B@"), Code(b, "\x1B@")}) + kEmptyList;
    const std::string atTheEnd =
        Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList + kEmptyList + List({entry(a), entry(b)});
    for (const std::string& record : {inOthers, atTheEnd}) {
      std::vector<platform::TError> problems;
      std::vector<platform::TError> warnings;
      const bool ok = ScanPrinterRecord({reinterpret_cast<const uint8_t*>(record.data()), record.size()}, 0, "P",
                                        problems, warnings);
      ASSERT_EQ(ok, order < 0) << QuoteKey(a) << " " << QuoteKey(b);
      if (order >= 0) {
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].Message.find(order == 0 ? "repeats a name" : "is out of order"), std::string::npos)
            << problems[0].Message;
      }
    }
  }
}

}  // namespace
