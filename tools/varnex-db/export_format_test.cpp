/*
 * Checks the export text in both directions. Records are made from printer objects or raw bytes,
 * written by WriteExportText into a string, read back by ReadExportText and compared byte for
 * byte. Texts with a mistake go to the reader alone, and the line, column and wording of the
 * reported error are compared. The helpers Export and Import carry expectations of their own, so a
 * failed write or read is reported even where a test looks just at the result. StoreRecord and
 * LoadRecord turn objects into stored bytes and back, which needs the printer types registered
 * before the first test runs.
 */
#include "tools/varnex-db/export_format.h"

#include <gtest/gtest.h>

// toml++ configured as the reader is: floats through <charconv>.
#define TOML_FLOAT_CHARCONV 1
#include <toml++/toml.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/objects/memory_stream.h"
#include "tools/varnex-db/table_splitter.h"

namespace {

class ExportFormatTest : public testing::Test {
 protected:
  // googletest calls this once, before the first test of the suite, so the types are registered a
  // single time however many tests run. Each test must use TEST_F with this fixture to count on
  // it.
  static void SetUpTestSuite() { RegisterPrinters(); }
};

// A sink that appends every piece to text.
TTextSink Gather(std::string& text) {
  // The string is captured by reference and must outlive the sink. Since this sink takes each
  // piece, a false from WriteExportText in these tests means a record that does not load, and its
  // reason is in what.
  return [&text](std::string_view piece) {
    text += piece;
    return true;
  };
}

std::string Export(const std::vector<TStoredRecord>& records) {
  std::string text;
  std::string what;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one. After a failure the text gathered so far is still returned.
  EXPECT_TRUE(WriteExportText(records, "PRINTER.RES", Gather(text), what)) << what;
  return text;
}

std::vector<TStoredRecord> Import(const std::string& text) {
  std::vector<TStoredRecord> records;
  TTextError error;
  // The whole text is printed with the error, so that its line and column can be looked up in the
  // test log. The caller goes on with whatever records hold, so tests that index the result check
  // its size first.
  EXPECT_TRUE(ReadExportText(text, records, error)) << error.Line << ":" << error.Column << ": " << error.What
                                                    << "\n" << text;
  return records;
}

void ExpectSameRecords(std::vector<TStoredRecord> expected, const std::vector<TStoredRecord>& actual,
                       const std::string& text) {
  // Reading returns the records in name order while the test lists them in any order. The
  // parameter is a copy, so sorting leaves the caller's vector as it was.
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
  // Guards the indexing below. ASSERT leaves just this helper, and the calling test runs on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].Key, expected[i].Key);
    // Compared inside EXPECT_TRUE, so that a difference prints the readable export text instead of
    // two strings of raw bytes.
    EXPECT_TRUE(actual[i].Bytes == expected[i].Bytes) << "record " << i << " differs\n" << text;
  }
}

// Each printer's table in text is laid out exactly as toml++'s formatter lays out the table it
// parses to, as the export text was written when toml++ formatted it.
void ExpectTomlLayout(const std::string& text) {
  // The newline before the bracket ties the match to the start of a line. Found positions
  // therefore point at the newline of the empty line above a printer, not at its bracket.
  constexpr std::string_view kStart = "\n[printer.";
  size_t at = text.find(kStart);
  ASSERT_NE(at, std::string::npos) << text;
  // The sought text is 12 characters long: a newline, the ten of "format = 1" and a newline. A
  // match at at - 12 thus ends right where the empty line before the first printer begins, and
  // nothing else can stand between them.
  ASSERT_EQ(text.rfind("\nformat = 1\n", at), at - 12) << "the lines before the printers";
  while (at != std::string::npos) {
    const size_t next = text.find(kStart, at + 1);
    // Cuts one table out, from its bracket up to but not including the newline that ends its last
    // line, as the formatter writes none there. With at = 100 and next = 180 the block is the 78
    // characters 101 to 178; 179 ends the last line and 180 is the empty line. For the last
    // printer the size of the text takes the place of next.
    const std::string block = text.substr(at + 1, (next == std::string::npos ? text.size() : next) - at - 2);
    std::ostringstream formatted;
    // Each block is parsed by itself, so the formatter sees a document with one printer. The flags
    // belong to the expected layout: without allow_unicode_strings, letters outside ASCII would
    // come out as escapes and differ from the export.
    formatted << toml::toml_formatter(toml::parse(block),
                                      toml::format_flags::allow_unicode_strings | toml::format_flags::indent_array_elements);
    EXPECT_EQ(block, formatted.str());
    at = next;
  }
}

// The stored bytes of a small printer with an entry in each list the editor fills.
std::string SmallRecord() {
  TPrinter p;
  p.Fonts.Insert(std::make_unique<TPrnFont>("Pica", "\x1BP", "\x1Bp1", *Real48::FromDouble(10)));
  // The literals are split because a hexadecimal escape takes all the hex digits that follow:
  // "\x1BE" would be one escape, not ESC and the letter E. The feeder's "0" below stands apart for
  // the same reason.
  p.Modes.Insert(std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"));
  p.Feeders.Insert(std::make_unique<TPrnCode>("Tractor", "\x1B\x19" "0"));
  // The length 7 is given because the code ends in a zero byte, which would otherwise end the
  // string after six. The name is the single code-page-437 byte $84, which the export shows as the
  // UTF-8 letter C3 A4.
  p.Chars.Insert(std::make_unique<TPrnCode>("\x84", std::string("\x1BR\x02{\x1BR\x00", 7)));
  p.Others.Insert(std::make_unique<TPrnCode>("Reset", "\x1B@"));
  // The 3 sets both switches, so the text is expected to show reposition and tabs-relative as
  // true.
  p.Others.Insert(std::make_unique<TPrnOption>("Options", 36, 3));
  return StoreRecord(p);
}

TEST_F(ExportFormatTest, WritesReadableFieldsAndReadsThemBack) {
  const std::vector<TStoredRecord> records = {{"Epson FX-80", SmallRecord()}};
  const std::string text = Export(records);
  // Lists with one entry are looked for as whole lines, keys in alphabetical order. The two
  // entries of others are looked for one by one, so the test does not depend on where that list is
  // broken into lines.
  for (const char* line : {"format = 1\n", "\n[printer.\"Epson FX-80\"]\n",
                           "chars = [ { code = \"ESC R $02 { ESC R NUL\", name = \"\xC3\xA4\" } ]\n",
                           "fonts = [ { code = \"ESC P\", cpi = 10.0, name = \"Pica\", proportional = \"ESC p1\" } ]\n",
                           "{ code = \"ESC @\", name = \"Reset\" }",
                           "{ name = \"Options\", reposition = true, tabs-relative = true, value = 36 }",
                           "feeders = [ { code = \"ESC $19 0\", name = \"Tractor\" } ]\n", "version = 256\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // Nothing needs its bytes beside it.
  EXPECT_EQ(text.find("-bytes"), std::string::npos) << text;
  ExpectSameRecords(records, Import(text), text);
}

// A stored record built field by field, for bytes that the printer objects would not write.
class TRecordBuilder {
 public:
  // A record starts with its type id and version word: 20050 is $4E52 and gives the bytes 52 4E,
  // then 256 gives 00 01. Six lists must follow, in the order fonts, modes, feeders, chars,
  // others, reserved.
  TRecordBuilder() { Word(20050).Word(256); }
  // Words are stored low byte first.
  TRecordBuilder& Word(uint16_t w) {
    Bytes += static_cast<char>(w & 0xFF);
    Bytes += static_cast<char>(w >> 8);
    return *this;
  }
  TRecordBuilder& Byte(uint8_t b) {
    Bytes += static_cast<char>(b);
    return *this;
  }
  // A length byte, then the characters. The text may have at most 255 bytes; at 256 the length
  // byte would wrap to 0 while the characters were still appended.
  TRecordBuilder& Str(std::string_view s) {
    Byte(static_cast<uint8_t>(s.size()));
    Bytes += s;
    return *this;
  }
  // A list is its number of entries, its capacity, its growth step, the entries and a duplicates
  // byte. Empty with the default capacity 1 and growth 1, that makes seven bytes: 00 00 01 00 01
  // 00 00.
  TRecordBuilder& EmptyList() { return Word(0).Word(1).Word(1).Byte(0); }
  std::string Bytes;
};

TEST_F(ExportFormatTest, OddRecordsComeBackByteForByte) {
  TPrinter codes;
  // The code ends in a space byte, which its text would lose, so code-bytes "1B 50 20" is
  // expected. The pitch 16.67 is expected to need no bytes of its own.
  codes.Fonts.Insert(std::make_unique<TPrnFont>("Blank end", "\x1BP ", "", *Real48::FromDouble(16.67)));
  // These codes are the plain letters E, S, C and $, 1, B, which look like the notation of the
  // escape byte. They have to come back as letters.
  codes.Modes.Insert(std::make_unique<TPrnMode>("Letters", "ESC", "$1B"));
  // 128 escape bytes written as "ESC" with blanks between take 128 * 3 + 127 = 511 characters,
  // past the 255 that a notation may have, so this code needs its bytes too.
  codes.Others.Insert(std::make_unique<TPrnCode>("Reset", std::string(128, '\x1B')));
  // In the 6-byte real format an exponent byte of 0 means zero, whatever the other five bytes
  // hold. The decimal for zero could not give back the bytes 1 to 5, so cpi-bytes must carry them.
  auto longFont = std::make_unique<TPrnFont>("", "", "", Real48{{0, 1, 2, 3, 4, 5}});
  // Name and code are set on the finished object, so their full lengths, past the 20 compared
  // characters and at the 255 limit, do not depend on what the constructor does with its
  // arguments.
  longFont->Name = "A font name far longer than twenty characters";
  longFont->Code = std::string(255, 'x');
  codes.Fonts.Insert(std::move(longFont));
  // The name has five bytes with a zero in fourth place. The literal is split since "\01" would be
  // read as one octal escape, and the length is given since the zero would end the string.
  codes.Feeders.Insert(std::make_unique<TPrnCode>(std::string("Bin\0" "1", 5), "\xFF\x01"));
  codes.Reserved.Insert(std::make_unique<TPrnEntry>("plain"));
  codes.Reserved.Insert(std::make_unique<TPrnOption>("opt", -32768, 2));
  codes.Reserved.Insert(std::make_unique<TPrnMode>("mode", "a", "b"));
  // Growth and capacity that differ from the defaults must appear in the text. An empty list has
  // the default capacity max(0, 1) = 1, so the 0 set for chars is written as well, beside the 40
  // for fonts.
  codes.Fonts.Delta = 5;
  codes.Fonts.SetLimit(40);
  codes.Chars.SetLimit(0);
  codes.Version = 3;

  // A switch byte 2, which the objects would write as 1, beside a duplicates byte 1.
  TRecordBuilder switches;
  switches.EmptyList().EmptyList().EmptyList().EmptyList();
  // One option in others: count, capacity and growth of 1, the entry's type id, its name, the
  // value 48, the two switch bytes and the list's duplicates byte.
  switches.Word(1).Word(1).Word(1).Word(20056).Str("Options").Word(48).Byte(2).Byte(1).Byte(1);
  switches.EmptyList();
  // A duplicates byte 1 alone: the objects keep it, but no field of the text carries it.
  TRecordBuilder duplicates;
  duplicates.EmptyList().EmptyList().Word(0).Word(1).Word(1).Byte(1).EmptyList().EmptyList().EmptyList();

  // A pitch below 0.1, whose width toml++ counts through a logarithm that wraps around, after a
  // code that has already taken the entry to the line width: toml++ stops counting there.
  TPrinter tiny;
  // 1e-38 is still within the 6-byte real, whose smallest positive value is about 2.9e-39, so
  // FromDouble has a result to dereference.
  tiny.Fonts.Insert(std::make_unique<TPrnFont>("", std::string(109, 'x'), "", *Real48::FromDouble(1e-38)));

  const std::vector<TStoredRecord> records = {
      {"Codes that need their bytes", StoreRecord(codes)},
      {"Tiny pitch", StoreRecord(tiny)},
      {"Switch bytes", switches.Bytes},
      {"Duplicates byte", duplicates.Bytes},
      {std::string("Key with \0 and \xFF", 16), StoreRecord(TPrinter())},
      {"", SmallRecord()},
  };
  const std::string text = Export(records);
  for (const char* line : {"proportional = \"\"", "code-bytes = \"1B 50 20\"", "cpi = 16.67",
                           "cpi-bytes = \"00 01 02 03 04 05\"", "capacity = { chars = 0, fonts = 40 }\n",
                           "growth = { fonts = 5 }\n", "version = 3\n", "class = \"option\"",
                           "[printer.\"Key with \\u0000 and \xC2\xA0\"]", "name = \"Bin\\u00001\"",
                           "record-bytes = \"52 4E 00 01"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  ExpectSameRecords(records, Import(text), text);
  ExpectTomlLayout(text);
}

// Random printers: names and codes of any bytes and length, pitches of any six bytes, lists of
// any room and growth step, reserved entries of every class.
std::string RandomBytes(std::mt19937& random, size_t max) {
  // The length runs from 0 to max inclusive, so empty names and codes occur.
  std::string s(random() % (max + 1), '\0');
  // One byte in four can be anything; the others come from characters that mean something in the
  // notation, such as blanks, "$" and the letters of ESC. Codes that look like notation or end in
  // a blank therefore come up often.
  for (char& c : s) c = static_cast<char>(random() % 4 == 0 ? random() % 256 : "ESC $1b@ (s0p\x1B\x0F"[random() % 14]);
  return s;
}

std::unique_ptr<TPrnEntry> RandomEntry(std::mt19937& random, int kind) {
  const std::string name = RandomBytes(random, 24);
  std::unique_ptr<TPrnEntry> e;
  switch (kind) {
    case 0: {
      Real48 cpi;
      // Any six bytes exercise cpi-bytes. Half of the pitches are then replaced by a decimal from
      // 0.00 to 29.99, the kind of value a user would type.
      for (uint8_t& b : cpi.bytes) b = static_cast<uint8_t>(random());
      if (random() % 2) cpi = *Real48::FromDouble((random() % 3000) / 100.0);
      auto font = std::make_unique<TPrnFont>("", "", "", cpi);
      font->Code = RandomBytes(random, 255);
      font->PropCode = RandomBytes(random, 40);
      e = std::move(font);
      break;
    }
    case 1: {
      auto mode = std::make_unique<TPrnMode>("", "", "");
      mode->OnCode = RandomBytes(random, 60);
      mode->OffCode = RandomBytes(random, 60);
      e = std::move(mode);
      break;
    }
    case 2: {
      auto code = std::make_unique<TPrnCode>("", "");
      code->Code = RandomBytes(random, 200);
      e = std::move(code);
      break;
    }
    // The cast keeps the low 16 bits, so values cover the whole range from -32768 to 32767; the
    // second number covers the four settings of the two switches.
    case 3: e = std::make_unique<TPrnOption>("", static_cast<int16_t>(random()), static_cast<uint16_t>(random() % 4)); break;
    default: e = std::make_unique<TPrnEntry>(""); break;
  }
  // Set here for all classes alike. Names reach 24 bytes, past the 20 that the order of a list
  // looks at.
  e->Name = name;
  return e;
}

TEST_F(ExportFormatTest, RandomDatabasesComeBackByteForByte) {
  // The fixed seed makes a failing round come again when the same build is run.
  std::mt19937 random(20260);
  for (int round = 0; round < 40; ++round) {
    std::vector<TStoredRecord> records;
    const int printers = static_cast<int>(random() % 6);
    for (int n = 0; n < printers; ++n) {
      TPrinter p;
      p.Version = static_cast<uint16_t>(random() % 3 == 0 ? random() : 256);
      for (size_t list = 0; list < kPrinterListCount; ++list) {
        const int entries = static_cast<int>(random() % 6);
        for (int i = 0; i < entries; ++i) {
          // Entries must suit their list: fonts in list 0, modes in 1, codes in 2 and 3, codes or
          // options in 4. Reserved, the last, takes all five classes.
          const int kind = list == 0 ? 0 : list == 1 ? 1 : list < 4 ? 2 : list == 4 ? 2 + static_cast<int>(random() % 2)
                                                                                  : static_cast<int>(random() % 5);
          p.List(list).Insert(RandomEntry(random, kind));
        }
        // The capacity asked for, 0 to 49, can be smaller than the number of entries, and the
        // growth step below can be zero or negative. What has to survive the trip is what
        // StoreRecord then writes for such a list.
        if (random() % 3 == 0) p.List(list).SetLimit(static_cast<int>(random() % 50));
        if (random() % 3 == 0) p.List(list).Delta = static_cast<int16_t>(random());
      }
      std::string key = RandomBytes(random, 40);
      // A repeated name is dropped, since the reader refuses a printer met twice.
      if (std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.Key == key; })) continue;
      records.push_back({key, StoreRecord(p)});
    }
    const std::string text = Export(records);
    ExpectSameRecords(records, Import(text), text);
    // A round can end with no printers at all, and the layout check fails on a text without a
    // printer table.
    if (!records.empty()) ExpectTomlLayout(text);
    // Exporting what was read gives the same text.
    EXPECT_EQ(Export(Import(text)), Export([&] {
                // Import returns name order and Export keeps the order it is given, so the
                // original records are sorted before the two texts are compared.
                auto sorted = records;
                std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
                return sorted;
              }()));
    // One failing round already prints its whole text; further rounds would bury it.
    if (HasFailure()) break;
  }
}

TEST_F(ExportFormatTest, BadTextsAreReportedWhereTheyGoWrong) {
  const std::string head = "format = 1\n[printer.A]\n";
  // The text in what need only occur in the message, and an empty one accepts any wording, as for
  // the parser's own messages. Columns count characters, not bytes: in x = 'ä'ä the second ä is at
  // column 8, though it is the ninth byte. An unknown key is reported at the key, a bad value at
  // the value, and a missing key at the table that lacks it.
  const struct {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* what;
  } cases[] = {
      {"not TOML", "format = 1\n[printer.A\n", 2, 11, ""},
      {"truncated string", head + "fonts = [ { name = \"Pica, cpi = 10 } ]\n", 3, 39, "string"},
      {"truncated list", head + "fonts = [ { name = \"Pica\", cpi = 10 },\n", 3, 40, "end-of-file"},
      {"no format", "[printer.A]\n", 1, 1, "no format key"},
      // Characters that the parser itself must never see (toml_guard.h).
      {"letter outside a string", head + "version = 1 # \xC3\xA4 in a comment\n\"\xC3\xA4\" = 1 \xC3\xA4\n", 4, 9,
       "a character that is not ASCII outside a string or comment"},
      {"after a line-ending backslash", head + "x = \"\"\"\xC3\xA4 \\\n   \xC3\xA4\"\"\"\n", 4, 4,
       "a character that is not ASCII after a line-ending backslash"},
      {"after a literal string", head + "x = '\xC3\xA4'\xC3\xA4\n", 3, 8, "outside a string or comment"},
      // A quote where no string can begin: the parser reads on over it into what follows.
      {"quote after a sign", head + "chars = [ { code = \"E\", name =-\"\xC3\x9C\" } ]\n", 3, 33,
       "outside a string or comment"},
      {"quote after a number's point", head + "fonts = [ { name = \"P\", cpi = 10.\"\xC3\x96\" } ]\n", 3, 35,
       "outside a string or comment"},
      {"quote after a string", head + "x = \"a\"\"\xC3\xA4\"\n", 3, 9, "outside a string or comment"},
      {"quote after a number", head + "version = 12\"\xC3\xA4\"\n", 3, 14, "outside a string or comment"},
      {"quote after a word and blanks", head + "x = true \t \"\xC3\xA4\"\n", 3, 13, "outside a string or comment"},
      // Bytes that are not UTF-8, wherever they stand.
      {"stray continuation byte", head + "# \x80\n", 3, 3, "a byte that is not UTF-8 ($80)"},
      {"overlong form", head + "x = \"\xC0\xAF\"\n", 3, 6, "a byte that is not UTF-8 ($C0)"},
      {"surrogate", head + "x = \"\xED\xA0\x80\"\n", 3, 6, "a byte that is not UTF-8 ($ED)"},
      {"past U+10FFFF", head + "x = \"\xF4\x90\x80\x80\"\n", 3, 6, "a byte that is not UTF-8 ($F4)"},
      {"cut at the end", head + "x = 1 # \xC3", 3, 9, "a byte that is not UTF-8 ($C3)"},
      {"unknown format", "format = 7\n", 1, 10, "format 7 is not known"},
      {"unknown top key", "format = 1\nprinters = 1\n", 2, 1, "unknown key \"printers\" in the text"},
      {"printers not tables", "format = 1\nprinter = [1]\n", 2, 11, "printer must hold the printers"},
      {"a printer not a table", "format = 1\nprinter = { A = 1 }\n", 2, 17, "a printer must be a table, not an integer"},
      {"unknown printer key", head + "colour = \"red\"\n", 3, 1, "unknown key \"colour\" in a printer"},
      {"unknown font key", head + "fonts = [ { name = \"Pica\", cpi = 10, pitch = 10 } ]\n", 3, 38,
       "unknown key \"pitch\" in a font"},
      {"option key in a mode", head + "modes = [ { name = \"Bold\", value = 1 } ]\n", 3, 28,
       "unknown key \"value\" in a mode"},
      {"no name", head + "feeders = [ { code = \"FF\" } ]\n", 3, 13, "a code has no name"},
      {"entry not a table", head + "feeders = [ \"FF\" ]\n", 3, 13, "an entry of feeders must be a table, not a string"},
      {"wrong type", head + "version = \"256\"\n", 3, 11, "version must be an integer, not a string"},
      {"cpi a string", head + "fonts = [ { name = \"Pica\", cpi = \"10\" } ]\n", 3, 34, "cpi must be a number, not a string"},
      {"switch a number", head + "others = [ { name = \"Options\", value = 1, reposition = 1 } ]\n", 3, 56,
       "reposition must be true or false, not an integer"},
      {"value out of range", head + "others = [ { name = \"Options\", value = -40000 } ]\n", 3, 40,
       "value must lie from -32768 to 32767, not -40000"},
      {"version out of range", head + "version = 65536\n", 3, 11, "version must lie from 0 to 65535"},
      {"no cpi", head + "fonts = [ { name = \"Pica\" } ]\n", 3, 11, "a font needs cpi"},
      {"cpi out of range", head + "fonts = [ { name = \"Pica\", cpi = 1e300 } ]\n", 3, 34,
       "cpi lies beyond the range of a 6-byte real"},
      {"bad hexadecimal", head + "feeders = [ { name = \"Bin\", code-bytes = \"1B 4G\" } ]\n", 3, 42,
       "code-bytes must be hexadecimal pairs"},
      {"half a byte", head + "feeders = [ { name = \"Bin\", code = \"ESC $04\", code-bytes = \"1B 0\" } ]\n", 3, 60,
       "code-bytes ends in half a byte"},
      {"text edited beside its bytes",
       head + "feeders = [ { name = \"Bin\", code = \"ESC 4\", code-bytes = \"1B 20\" } ]\n", 3, 36,
       "code does not match code-bytes"},
      {"character without CP437 form", head + "chars = [ { name = \"\xE2\x82\xAC\", code = \"E\" } ]\n", 3, 20,
       "name holds U+20AC, a character that code page 437 does not have"},
      {"printer name without CP437 form", "format = 1\n[printer.\"\xE2\x82\xAC\"]\n", 2, 10,
       "the printer name holds U+20AC"},
      {"code text too long", head + "feeders = [ { name = \"Bin\", code = \"" + std::string(256, 'x') + "\" } ]\n", 3,
       36, "code is longer than 255 characters"},
      {"duplicate printer", head + "[printer.B]\n[printer.A]\n", 4, 1, "printer \"A\" is already described at line 2"},
      {"one printer in two spellings", "format = 1\n[printer.\"\xC3\x9F\"]\n[printer.\"\xCE\xB2\"]\n", 3, 10,
       "is already described at line 2"},
      {"duplicate entry", head + "modes = [ { name = \"Bold\" },\n  { name = \"Bold\" } ]\n", 4, 12,
       "modes holds \"Bold\" twice"},
      {"entries not a list", head + "fonts = 3\n", 3, 9, "fonts must be a list of entries"},
      {"reserved without class", head + "reserved = [ { name = \"x\" } ]\n", 3, 14,
       "an entry of reserved names its class"},
      {"unknown class", head + "reserved = [ { name = \"x\", class = \"pen\" } ]\n", 3, 36,
       "class must be entry, code, mode, font or option, not \"pen\""},
      {"capacity below the count", head + "capacity = { modes = 0 }\nmodes = [ { name = \"Bold\" } ]\n", 3, 22,
       "capacity of modes must lie from 1 to 32767, not 0"},
      {"capacity of no list", head + "capacity = { pens = 3 }\n", 3, 14, "unknown list \"pens\" in capacity"},
      {"record-bytes of no record", head + "record-bytes = \"52 4E 00 01\"\n", 3, 16, "record-bytes hold no printer record"},
      {"fields that do not describe record-bytes",
       head + "record-bytes = \"52 4E 00 01 00 00 01 00 01 00 00 00 00 01 00 01 00 00 00 00 01 00 01 00 00 00 00 01 00 01 "
              "00 00 00 00 01 00 01 00 00 00 00 01 00 01 00 00\"\n",
       3, 16, "the printer's fields do not describe its record-bytes"},
  };
  for (const auto& c : cases) {
    std::vector<TStoredRecord> records;
    TTextError error;
    EXPECT_FALSE(ReadExportText(c.text, records, error)) << c.name;
    // A failed read hands out nothing, even when sound printers came before the mistake, as in the
    // duplicate printer case.
    EXPECT_TRUE(records.empty()) << c.name;
    EXPECT_EQ(error.Line, c.line) << c.name << ": " << error.What;
    EXPECT_EQ(error.Column, c.column) << c.name << ": " << error.What;
    EXPECT_NE(error.What.find(c.what), std::string::npos) << c.name << ": " << error.What;
  }
}

// The text is read a printer table at a time: a mistake in any table, far down, names its line
// in the whole text, and a printer is known again however far apart its tables stand.
TEST_F(ExportFormatTest, MistakesInLaterTablesNameTheirLineInTheText) {
  // Forty printers of three lines each, from line 2 to line 121.
  std::string many = "format = 1\n";
  for (int i = 0; i < 40; ++i) many += "[printer.\"P" + std::to_string(100 + i) + "\"]\nversion = 1\n\n";
  const std::string tables = many.substr(std::string("format = 1\n").size());
  const struct {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* what;
  } cases[] = {
      {"in the second table", "format = 1\n[printer.A]\n\n[printer.B]\nversion = 1\ncolour = 1\n", 6, 1,
       "unknown key \"colour\" in a printer"},
      {"parser's own in the last table", many + "[printer.Z]\nversion = = 1\n", 123, 11, ""},
      {"cut string in the last table", many + "[printer.Z]\nmodes = [ { name = \"Bold } ]\n", 123, 29, "string"},
      {"guard's in the last table", many + "[printer.Z]\n\n  x = \xC3\xA4\n", 124, 7,
       "a character that is not ASCII outside a string or comment"},
      {"semantic in the last table", many + "[printer.Z]\nmodes = [ { name = \"Bold\", value = 1 } ]\n", 123, 28,
       "unknown key \"value\" in a mode"},
      {"a printer again far down", "format = 1\n[printer.A]\n" + tables + "[printer.\"A\"]\n", 123, 1,
       "printer \"A\" is already described at line 2"},
      {"a printer again under a longer name", many + "[[printer.P105.fonts]]\nname = \"Pica\"\ncpi = 10\n", 122, 1,
       "printer \"P105\" is already described at line 17"},
      {"one printer in two spellings far apart",
       "format = 1\n[printer.\"\xC3\x9F\"]\n" + tables + "[printer.\"\xCE\xB2\"]\n", 123, 10,
       "is already described at line 2"},
      {"format in a later table", many + "[format]\nversion = 1\n", 122, 1, "format is given once, before the first table"},
  };
  for (const auto& c : cases) {
    std::vector<TStoredRecord> records;
    TTextError error;
    EXPECT_FALSE(ReadExportText(c.text, records, error)) << c.name;
    EXPECT_EQ(error.Line, c.line) << c.name << ": " << error.What;
    EXPECT_EQ(error.Column, c.column) << c.name << ": " << error.What;
    EXPECT_NE(error.What.find(c.what), std::string::npos) << c.name << ": " << error.What;
  }
}

// Sixty printers of three lines each, from line 2 to line 181, each with a comment of 100 KB: far
// more text than is read ahead of the printers handed out. tables replaces the three lines of a
// printer by number.
std::string LongText(const std::map<int, std::string>& tables) {
  // About 6 MB in all with the 60 printers, so mistakes in distant tables fall into different
  // pieces of the text.
  const std::string comment = "# " + std::string(100 << 10, 'x') + "\n";
  std::string text = "format = 1\n";
  for (int i = 0; i < 60; ++i) {
    const auto it = tables.find(i);
    text += it != tables.end() ? it->second : "[printer.\"P" + std::to_string(100 + i) + "\"]\n" + comment + "version = 1\n";
  }
  return text;
}

TEST_F(ExportFormatTest, MistakesFarApartAreToldInTextOrder) {
  const struct {
    const char* name;
    std::map<int, std::string> tables;
    int line;
    int column;
    const char* what;
  } cases[] = {
      {"a key before a guard's refusal",
       {{50, "[printer.P150]\n\ncolour = 1\n"}, {58, "[printer.P158]\n\n  x = \xC3\xA4\n"}}, 154, 1,
       "unknown key \"colour\" in a printer"},
      {"a parser's mistake before a key",
       {{40, "[printer.P140]\n\nversion = = 1\n"}, {45, "[printer.P145]\n\ncolour = 1\n"}}, 124, 11, ""},
      {"a printer again before a parser's mistake",
       {{50, "[printer.P103]\n\nversion = 1\n"}, {55, "[printer.P155]\n\nversion = = 1\n"}}, 152, 1,
       "printer \"P103\" is already described at line 11"},
      {"a guard's refusal before a printer again",
       {{30, "[printer.P130]\n\n  x = \xC3\xA4\n"}, {50, "[printer.P103]\n\nversion = 1\n"}}, 94, 7,
       "a character that is not ASCII outside a string or comment"},
      {"the last table", {{59, "[printer.P159]\n\nversion = 1.5\n"}}, 181, 11, "version must be an integer"},
  };
  for (const auto& c : cases) {
    std::vector<TStoredRecord> records;
    TTextError error;
    EXPECT_FALSE(ReadExportText(LongText(c.tables), records, error)) << c.name;
    EXPECT_EQ(error.Line, c.line) << c.name << ": " << error.What;
    EXPECT_EQ(error.Column, c.column) << c.name << ": " << error.What;
    EXPECT_NE(error.What.find(c.what), std::string::npos) << c.name << ": " << error.What;
  }
}

TEST_F(ExportFormatTest, ALongTextGivesItsRecordsInTextOrder) {
  // Names that fall in the opposite order of the text.
  std::map<int, std::string> tables;
  // The names run from P200 down to P141 while the versions rise from 0 to 59, so a reader that
  // sorted its records would fail both comparisons at the end.
  for (int i = 0; i < 60; ++i) {
    tables[i] = "[printer.\"P" + std::to_string(200 - i) + "\"]\n# " + std::string(100 << 10, 'x') + "\nversion = " +
                std::to_string(i) + "\n";
  }
  const std::string text = LongText(tables);
  TTableSplitter pieces(text);
  // The reader is used directly because ReadExportText sorts by name. It draws on the splitter at
  // each Next, so the splitter is declared first and destroyed last.
  TExportTextReader reader(pieces);
  TStoredRecord record;
  TTextError error;
  std::vector<std::string> keys;
  std::vector<uint16_t> versions;
  while (reader.Next(record, error)) {
    keys.push_back(record.Key);
    const std::unique_ptr<TPrinter> printer = LoadRecord(record.Bytes);
    ASSERT_NE(printer, nullptr) << record.Key;
    versions.push_back(printer->Version);
  }
  // Next returns false at the end and at a mistake alike; the empty What tells that the end was
  // reached.
  EXPECT_EQ(error.What, "");
  ASSERT_EQ(keys.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(keys[static_cast<size_t>(i)], "P" + std::to_string(200 - i));
    EXPECT_EQ(versions[static_cast<size_t>(i)], i);
  }
}

TEST_F(ExportFormatTest, HeaderLikeLinesAndLongerHeadersBelongToTheirPrinter) {
  const std::string text =
      "format = 1\n[printer.A]\n"
      "modes = [ { name = \"\"\"Bold \\\n[printer.B]\"\"\" } ]\n"
      "[[printer.A.fonts]]\nname = \"Pica\"\ncpi = 10\n"
      "[[printer.A.fonts]]\nname = '''\n[printer.C]'''\ncpi = 12\n"
      "[printer.D]\n";
  const std::vector<TStoredRecord> records = Import(text);
  // Just A and D are printers. The lines that look like headers of B and C lie inside multi-line
  // strings, and the two longer headers add fonts to A instead of starting a printer.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Key, "A");
  EXPECT_EQ(records[1].Key, "D");
  const std::unique_ptr<TPrinter> a = LoadRecord(records[0].Bytes);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->Modes.Count(), 1);
  // The line-ending backslash removes the line break but not the blank before it. In the literal
  // string below, the line break right after the opening quotes is dropped by TOML, which leaves
  // "[printer.C]".
  EXPECT_EQ(a->Modes.At(0)->Name, "Bold [printer.B]");
  ASSERT_EQ(a->Fonts.Count(), 2);
  // Name order, which here agrees with the text: "P" is $50 and "[" is $5B.
  EXPECT_EQ(a->Fonts.At(0)->Name, "Pica");
  EXPECT_EQ(a->Fonts.At(1)->Name, "[printer.C]");
}

TEST_F(ExportFormatTest, HandWrittenTextsMayLeaveOutDefaults) {
  const std::string text =
      "format = 1\n[printer.\"Star NL-10\"]\n"
      "fonts = [ { name = \"Pica\", cpi = 10, code = \"ESC P nul\" },\n"
      "          { name = \"Elite\", cpi = 12, code = \"ESC M\" } ]\n"
      "others = [ { name = \"Options\", value = 36 } ]\n";
  const std::vector<TStoredRecord> records = Import(text);
  ASSERT_EQ(records.size(), 1u);
  const std::unique_ptr<TPrinter> p = LoadRecord(records[0].Bytes);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Version, 256);
  // Sorted by name, whatever the order of the text.
  ASSERT_EQ(p->Fonts.Count(), 2);
  EXPECT_EQ(p->Fonts.At(0)->Name, "Elite");
  // The cast is unchecked and relies on the list of fonts holding TPrnFont objects.
  const auto* pica = static_cast<const TPrnFont*>(p->Fonts.At(1));
  // The lower-case nul in the text must be read as the control byte, so the code is three bytes
  // long and ends in zero.
  EXPECT_EQ(pica->Code, std::string("\x1BP\0", 3));
  EXPECT_EQ(pica->PropCode, "");
  // The text says 10 without a decimal point; an integer must give the same six bytes as 10.0.
  EXPECT_EQ(pica->Cpi, *Real48::FromDouble(10));
  // The entry names no class; in others it is the value key that makes it an option instead of a
  // code.
  const auto* option = static_cast<const TPrnOption*>(p->Others.At(0));
  EXPECT_EQ(option->Value, 36);
  EXPECT_FALSE(option->Reposition);
  EXPECT_FALSE(option->TabsRelative);
}

}  // namespace
