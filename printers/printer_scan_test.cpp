#include "printers/printer_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "printers/test_streams.h"

namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }

const std::string kEmptyList = Hex("00 00 01 00 01 00 00");
const std::string kNewPrinter = Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList +
                                kEmptyList + kEmptyList;

// A list of stored entries in the list layout.
std::string List(const std::vector<std::string>& entries) {
  std::string out = Le16(static_cast<uint16_t>(entries.size())) + Le16(static_cast<uint16_t>(entries.size())) + Le16(1);
  for (const std::string& e : entries) out += e;
  return out + '\0';
}
std::string Str(const std::string& s) { return static_cast<char>(s.size()) + s; }
std::string Code(const std::string& name, const std::string& code) { return Le16(20053) + Str(name) + Str(code); }
std::string Font(const std::string& name) { return Le16(20054) + Str(name) + Str("\x1BM") + Str("") + Hex("85 00 00 00 00 05"); }

std::string Printer(const std::vector<std::string>& fonts, const std::vector<std::string>& others) {
  return Hex("52 4E 00 01") + List(fonts) + kEmptyList + kEmptyList + kEmptyList + List(others) + kEmptyList;
}

// A container with the objects in the given order and an index of the same order.
std::string Container(const std::vector<std::pair<std::string, std::string>>& objects) {
  std::string body;
  std::string index = Le16(static_cast<uint16_t>(objects.size())) + Le16(static_cast<uint16_t>(objects.size())) + Le16(8);
  for (const auto& [key, object] : objects) {
    index += Le32(static_cast<uint32_t>(12 + body.size())) + Le32(static_cast<uint32_t>(object.size())) + Str(key);
    body += object;
  }
  index += '\0';
  const auto indexPos = static_cast<uint32_t>(12 + body.size());
  const auto size = static_cast<uint32_t>(indexPos + index.size());
  return "FBPR" + Le32(size) + Le32(indexPos) + body + index + "FBBL" + Le32(size + 8);
}

TContainerScan Check(const std::string& bytes) {
  auto s = StreamOf(bytes);
  return CheckPrinterDatabase(*s, false);
}

TEST(CheckPrinterDatabase, AcceptsValidDatabases) {
  const std::string empty = Hex("46 42 50 52 13 00 00 00 0C 00 00 00 00 00 00 00 08 00 00 46 42 42 4C 1B 00 00 00");
  EXPECT_EQ(Container({}), empty);
  const std::string full = Container({{"Epson", Printer({Font("Elite"), Font("Pica")}, {Code("Reset", "\x1B@")})},
                                      {"HP", kNewPrinter}});
  for (const std::string& bytes : {empty, Container({{"", kNewPrinter}}), full, full + "old bytes"}) {
    const TContainerScan scan = Check(bytes);
    EXPECT_TRUE(scan.Ok()) << (scan.Problems.empty() ? "" : scan.Problems[0].Text);
  }
  const TContainerScan scan = Check(full);
  ASSERT_EQ(scan.Items.size(), 2u);
  EXPECT_EQ(scan.Items[0].Key, "Epson");
  EXPECT_EQ(scan.Items[0].Pos, 12u);
  EXPECT_EQ(scan.Items[1].Key, "HP");
}

std::string Patch(std::string bytes, size_t at, const std::string& with) { return bytes.replace(at, with.size(), with); }

TEST(CheckPrinterDatabase, NamesEachProblemWithItsOffset) {
  const std::string one = Container({{"Epson", kNewPrinter}});  // object at 12, index at 58
  const size_t linkAt = one.size() - 8;
  const struct {
    std::string bytes;
    uint32_t offset;
    const char* text;
  } cases[] = {
      {"", 0, "no \"FBPR\" header"},
      {"MZ" + one, 0, "no \"FBPR\" header"},
      {one.substr(0, 10), 0, "ends inside the header"},
      {one.substr(0, one.size() - 1), 4, "container size 79 does not fit"},
      {Patch(one, 8, Le32(200)), 8, "index position 200 out of range"},
      {Patch(one, linkAt, "XXXX"), static_cast<uint32_t>(linkAt), "no \"FBBL\" back link"},
      {Patch(one, linkAt + 4, Le32(7)), static_cast<uint32_t>(linkAt + 4), "back link length 7, expected 87"},
      {Patch(one, 58, Le16(2)), 58, "index count 2 exceeds its capacity 1"},
      {Patch(Patch(one, 58, Le16(2)), 60, Le16(2)), 78, "index record 2 of 2 runs past the end"},
      {Patch(one, 64, Le32(13)), 64, "key \"Epson\": object at 13 of 46 bytes lies outside"},
      {Patch(one, 68, Le32(47)), 64, "lies outside the objects"},
      {Container({{"b", kNewPrinter}, {"a", kNewPrinter}}), 120, "key \"a\" is out of order"},
      {Container({{"a", kNewPrinter}, {"a", kNewPrinter}}), 120, "key \"a\" appears twice"},
      {Patch(one, 12, Le16(20051)), 12, "printer \"Epson\": stored object has type 20051, not a printer record"},
      {Container({{"P", Printer({Le16(20999) + Str("x")}, {})}}), 22, "type 20999, which is no registered entry type"},
      {Container({{"P", Printer({Le16(0)}, {})}}), 22, "entry 1 of its Fonts list is missing"},
      {Container({{"P", Printer({Code("Elite", "")}, {})}}), 22, "its Fonts list holds a TPrnCode entry"},
      {Container({{"P", Printer({Font("Pica"), Font("Elite")}, {})}}), 39, "entry \"Elite\" of its Fonts list is out of order"},
      {Container({{"P", Printer({Font(std::string(20, 'x') + "1"), Font(std::string(20, 'x') + "2")}, {})}}), 56,
       "repeats a name"},
      {Container({{"P", Printer({}, {Code("Reset", "")}).substr(0, 47)}}), 59, "record ends before the end of its Others list"},
      {Container({{"P", kNewPrinter + "x"}}), 58, "record ends after 46 of the 47 bytes"},
      {Container({{"P", Patch(kNewPrinter, 4, Le16(5))}}), 16, "Fonts list count 5 exceeds its capacity 1"},
  };
  for (const auto& c : cases) {
    const TContainerScan scan = Check(c.bytes);
    ASSERT_FALSE(scan.Ok()) << c.text;
    EXPECT_EQ(scan.Problems[0].Offset, c.offset) << c.text << " / " << scan.Problems[0].Text;
    EXPECT_NE(scan.Problems[0].Text.find(c.text), std::string::npos) << scan.Problems[0].Text;
  }
}

// Entry names are in plain unsigned byte order of their first 20 bytes, a prefix first: random
// names (zero bytes, bytes from 80h, shared beginnings, lengths around 8 and 20) in pairs, in a
// list in the middle of the record and in the last list, where a name can end a few bytes before
// the record does.
TEST(ScanPrinterRecord, JudgesTheOrderOfNamesAsBytes) {
  std::mt19937 random(11);
  const std::string alphabet("\0\x01" "AB\x7F\x80\xFF", 7);
  auto name = [&] {
    std::string n(random() % 2 ? 6 + random() % 17 : random() % 5, 'F');
    for (char& c : n) {
      if (random() % 3 == 0) c = alphabet[random() % alphabet.size()];
    }
    return n;
  };
  auto entry = [](const std::string& n) { return Le16(20051) + Str(n); };
  for (int i = 0; i < 3000; ++i) {
    const std::string a = name();
    const std::string b = random() % 4 ? name() : a.substr(0, random() % (a.size() + 1)) + name();
    const int order = std::string_view(a).substr(0, 20).compare(std::string_view(b).substr(0, 20));
    const std::string inOthers =
        Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList +
        List({Code(a, "\x1B@"), Code(b, "\x1B@")}) + kEmptyList;
    const std::string atTheEnd =
        Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList + kEmptyList + List({entry(a), entry(b)});
    for (const std::string& record : {inOthers, atTheEnd}) {
      std::vector<TScanProblem> problems;
      const bool ok = ScanPrinterRecord({reinterpret_cast<const uint8_t*>(record.data()), record.size()}, 0, "P",
                                        problems);
      ASSERT_EQ(ok, order < 0) << QuoteKey(a) << " " << QuoteKey(b);
      if (order >= 0) {
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].Text.find(order == 0 ? "repeats a name" : "is out of order"), std::string::npos)
            << problems[0].Text;
      }
    }
  }
}

TEST(ScanContainer, FindsAContainerAppendedToAnotherFile) {
  const std::string set = Container({{"AboutDialog", Hex("0A 00 01 02 03")}, {"MenuBar", Hex("28 00")}});
  const std::string program = std::string("\x7F" "ELF", 4) + std::string(1000, '\0');
  auto s = StreamOf(program + set);
  const TContainerScan scan = ScanContainer(*s, true);
  ASSERT_TRUE(scan.Ok()) << scan.Problems[0].Text;
  EXPECT_EQ(scan.Start, program.size());
  ASSERT_EQ(scan.Items.size(), 2u);
  EXPECT_EQ(scan.Items[1].Key, "MenuBar");
  EXPECT_EQ(scan.Items[1].Pos, 12u + 5u);

  auto plain = StreamOf(program);
  EXPECT_FALSE(ScanContainer(*plain, true).HeaderFound);
  auto broken = StreamOf(program + set.substr(0, set.size() - 4) + Le32(5000));
  const TContainerScan bad = ScanContainer(*broken, true);
  ASSERT_FALSE(bad.Ok());
  EXPECT_NE(bad.Problems[0].Text.find("does not fit the file"), std::string::npos);
}

TEST(QuoteKey, ShowsControlBytesInHex) {
  EXPECT_EQ(QuoteKey("HP \x1B\"x\"\xE9"), "\"HP \\x1B\\x22x\\x22\\xE9\"");
}

}  // namespace
