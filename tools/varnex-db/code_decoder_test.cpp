// The command-set tables and the decoder: per set, codes and the commands they decode to, with
// parameters at their edges; and the mistakes a table can hold.
#include "tools/varnex-db/code_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printers/notation.h"
#include "tools/varnex-db/report_text.h"

namespace {

// Decodes codes written in the printable notation under a named embedded command set, renders the
// items as one line of text and compares it with the expected line. A second group hands faulty
// table texts to TCommandSets::Read and compares the error message. The decoding path runs from
// this accessor of the embedded sets through Decoded, which calls TextToCode, DecodeCode and
// AppendItemMeaning in turn, to one parameterized test. The expected lines therefore depend on the
// tables' meanings and the report's wording as much as on the split itself, and a change to one of
// these shows up here.
const TCommandSets& Sets() {
  platform::TError error;
  const TCommandSets& sets = TCommandSets::Get(error);
  // A failed EXPECT is recorded without stopping the test, so the reference is still returned and
  // the tables' error message stands in the log ahead of whatever the caller finds next.
  EXPECT_TRUE(error.Ok()) << error.Message;
  return sets;
}

// "ESC x0: select draft quality (n = 48); ..." with "!" before a flagged item.
std::string Decoded(const std::string& set, const std::string& notation, const std::string& completes = "") {
  const TCommandSet* s = Sets().Find(set);
  // An unknown set name gives a text that matches no expected line, so the case fails with the
  // name in it and the null pointer is not dereferenced below.
  if (s == nullptr) return "no set " + set;
  // The bytes stay in a local for the whole loop because the items do not own them:
  // TParamValue::Raw is a view into the code, and ItemBytes needs the code again beside each item.
  const std::string code = TextToCode(notation);
  std::string text;
  for (const TDecoded& item : DecodeCode(code, *s, completes)) {
    if (!text.empty()) text += "; ";
    // False means that text is not allowed, as textAllowed does in LintPrinter, so printed text
    // gets the "!" just as cut-short and unexplained bytes do: the middle item of ESC R $02 { ESC
    // R NUL comes out as "!{: text, ...".
    text += (IsFlagged(item, false) ? "!" : "") + ItemBytes(code, item) + ": ";
    AppendItemMeaning(text, item, *s, false);
  }
  return text;
}

// One code and the whole line it must render to; an item split in two, merged or out of order
// fails the comparison.
struct TCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores, as GoogleTest requires.
  const char* Name;
  const char* Set;
  const char* Code;  // in the printable notation
  // The same bytes can decode differently under different keys: ESC C is completed for FormLen but
  // cut short for LeftMar, and the PCL prefix ESC &l is the page length for FormLen and the
  // vertical motion index for LineDist.
  const char* Completes;
  // Items are joined by "; " and their bytes stand as ItemBytes prints them: NUL and CR by name,
  // 02h as the three UTF-8 bytes E2 98 BB, so one control byte can take several characters here.
  const char* Expected;
};

class DecodeTest : public testing::TestWithParam<TCase> {};

TEST_P(DecodeTest, SplitsTheCodeIntoCommands) {
  const TCase& c = GetParam();
  EXPECT_EQ(Decoded(c.Set, c.Code, c.Completes), c.Expected);
}

// Two-byte values are low byte first: $2C $01 is 44 + 1 * 256 = 300, and $40 $0B is 64 + 11 * 256
// = 2880. In a combined PCL sequence a lower-case parameter character carries the group on and an
// upper-case one ends it, so ESC (s0p16.67h8.5v0s0b0T makes six items, and only the first includes
// the ESC (s prefix. For the same reason ESC (s0p alone is cut short, though its value and
// parameter character are both there. After an unexplained ESC z, decoding resumes at the next
// ESC.
const TCase kCases[] = {
    // ESC/P: characters and binary values both select, at either end of the byte.
    {"EscpDraftAndPica", "escp", "ESC x0 ESC P", "",
     "ESC x0: select draft quality (n = 48); ESC P: select 10 cpi (pica)"},
    {"EscpBinaryZero", "escp", "ESC x NUL", "", "ESC x NUL: select draft quality (n = 0)"},
    {"EscpByte255", "escp", "ESC R $FF", "", "ESC R\xC2\xA0: select international character set n (n = 255)"},
    {"EscpValueOutsideItsMeanings", "escp", "ESC x $02", "", "!ESC x\xE2\x98\xBB: no command of escp explains these bytes"},
    {"EscpCutShort", "escp", "ESC @ ESC x", "",
     "ESC @: initialize the printer; !ESC x: cut short: select draft quality needs more bytes"},
    {"EscpEscapeAtTheEnd", "escp", "CR ESC", "", "CR: carriage return; !ESC: cut short: the command is missing its last bytes"},
    {"EscpUnknownEscape", "escp", "ESC z ESC E", "",
     "!ESC z: no command of escp explains these bytes; ESC E: bold (emphasized) on"},
    {"EscpUnknownControlByte", "escp", "$01 ESC F", "",
     "!\xE2\x98\xBA: no command of escp explains these bytes; ESC F: bold (emphasized) off"},
    {"EscpText", "escp", "ESC R $02 { ESC R NUL", "",
     "ESC R\xE2\x98\xBB: international character set Germany (n = 2); !{: text, which no command of escp explains; "
     "ESC R NUL: international character set USA (n = 0)"},
    {"EscpWord", "escp", "ESC $ $2C $01", "", "ESC $,\xE2\x98\xBA: absolute horizontal position, n/60 inch (nL nH = 300)"},
    {"EscpList", "escp", "ESC D $08 $10 NUL", "", "ESC D BS \xE2\x96\xBA NUL: set horizontal tab stops (n = 8 16)"},
    {"EscpListWithoutItsEnd", "escp", "ESC D $08", "Tabs", "!ESC D BS: cut short: set horizontal tab stops needs more bytes"},
    {"EscpCompletedAtPrintTime", "escp", "ESC C", "FormLen",
     "ESC C: page length in lines; the printing program adds the value"},
    {"EscpCompletedOnlyForItsKey", "escp", "ESC C", "LeftMar",
     "!ESC C: cut short: page length in lines needs more bytes"},
    {"EscpPageLengthInInches", "escp", "ESC C NUL $0B", "", "ESC C NUL  VT: page length in inches (n = 11)"},
    {"EscpCondensed", "escp", "ESC M SI DC2", "",
     "ESC M: select 12 cpi (elite); SI: condensed on; DC2: condensed off"},
    {"AsciiControls", "ascii", "CR LF FF", "", "CR: carriage return; LF: line feed; FF: form feed"},
    {"AsciiHasNoEscapes", "ascii", "ESC @", "", "!ESC @: no command of ascii explains these bytes"},
    {"StarHeight", "star", "ESC h $02 ESC E", "", "ESC h\xE2\x98\xBB: quadruple height (n = 2); ESC E: bold (emphasized) on"},
    // ESC/P 2: its own meaning of a command comes before the included one.
    {"Escp2LineSpacing", "escp2", "ESC 3 $1E", "", "ESC 3\xE2\x96\xB2: line spacing n/180 inch (n = 30)"},
    {"Escp2ScalableFont", "escp2", "ESC X $24 $18 NUL", "",
     "ESC X$ CAN  NUL: select a scalable font at pitch 360/m, point size n/2 (m = 36, nL nH = 24)"},
    {"Escp2ScalableFontEdges", "escp2", "ESC X NUL $FF $FF ESC X $FF NUL NUL", "",
     "ESC X NUL \xC2\xA0\xC2\xA0: select a scalable font, pitch unchanged, point size n/2 (m = 0, nL nH = 65535); "
     "ESC X\xC2\xA0 NUL  NUL: select a scalable font at pitch 360/m, point size n/2 (m = 255, nL nH = 0)"},
    {"Escp2ExtendedCommand", "escp2", "ESC ( C $02 NUL $40 $0B", "",
     "ESC (C\xE2\x98\xBB NUL @ VT: page length in the defined unit (mL mH = 2880)"},
    {"ProprinterPitches", "proprinter", "DC2 ESC : SI", "",
     "DC2: select 10 cpi, condensed off; ESC :: select 12 cpi; SI: condensed (17.1 cpi) on"},
    {"ProprinterMargins", "proprinter", "ESC X $05 $50", "", "ESC X\xE2\x99\xA3P: left and right margins, in columns (left = 5, right = 80)"},
    {"ProprinterMarginsCompleted", "proprinter", "ESC X", "LeftMar",
     "ESC X: left and right margins, in columns; the printing program adds the value"},
    // Okidata: values in ASCII digits.
    {"OkidataDigits", "okidata", "ESC %9 24", "", "ESC %924: line spacing n/144 inch (n = 24)"},
    {"OkidataDigitsEdges", "okidata", "ESC HT 000 ESC HT 999", "",
     "ESC  HT 000: horizontal tab to column n (n = 0); ESC  HT 999: horizontal tab to column n (n = 999)"},
    {"OkidataDigitsCutShort", "okidata", "ESC F 6", "FormLen", "!ESC F6: cut short: form length in lines needs more bytes"},
    {"OkidataNotDigits", "okidata", "ESC F 6x", "",
     "!ESC F: no command of okidata explains these bytes; !6x: text, which no command of okidata explains"},
    {"OkidataPitchBytes", "okidata", "$1E $1C $1D", "",
     "\xE2\x96\xB2: select 10 cpi (RS); \xE2\x88\x9F: select 12 cpi (FS); \xE2\x86\x94: select 17.1 cpi (GS)"},
    // PCL: combined sequences, decimals, signs, values outside a command's meanings.
    {"PclCombined", "pcl5", "ESC (s0p16.67h8.5v0s0b0T", "",
     "ESC (s0p: fixed spacing (value = 0); 16.67h: pitch in characters per inch (value = 16.67); 8.5v: height in "
     "points (value = 8.5); 0s: style upright (value = 0); 0b: stroke weight medium (value = 0); 0T: typeface Line "
     "Printer (value = 0)"},
    {"PclSigns", "pcl5", "ESC &a+720H ESC &a-720h-1.5V", "",
     "ESC &a+720H: horizontal position in decipoints (value = +720); ESC &a-720h: horizontal position in decipoints "
     "(value = -720); -1.5V: vertical position in decipoints (value = -1.5)"},
    {"PclUniversalExit", "pcl5", "ESC %-12345X", "", "ESC %-12345X: universal exit language (value = -12345)"},
    {"PclWithoutValue", "pcl5", "ESC &d@", "", "ESC &d@: underline off (value = none)"},
    {"PclCutShortInItsGroup", "pcl5", "ESC &l", "", "!ESC &l: cut short: the command is missing its last bytes"},
    {"PclCompletedPageLength", "pcl5", "ESC &l", "FormLen",
     "ESC &l: page length in lines; the printing program adds the value"},
    {"PclCompletedLineSpacing", "pcl5", "ESC &l", "LineDist",
     "ESC &l: vertical motion index in 1/48 inch; the printing program adds the value"},
    {"PclValueWithoutParameter", "pcl5", "ESC &l1", "", "!ESC &l1: cut short: the command is missing its last bytes"},
    {"PclCombinedWithoutItsEnd", "pcl5", "ESC (s0p", "",
     "!ESC (s0p: cut short: fixed spacing needs more bytes"},
    {"PclValueNoCommandTakes", "pcl3", "ESC (s3Q", "", "!ESC (s3Q: no command of pcl3 explains these bytes"},
    {"PclBrokenSequence", "pcl5", "ESC &l1$01", "",
     "!ESC &l1\xE2\x98\xBA: no command of pcl5 explains these bytes"},
    {"Pcl5OnlyCommand", "pcl3", "ESC &l1O", "", "!ESC &l1O: no command of pcl3 explains these bytes"},
    {"Pcl5IncludesPcl3", "pcl5", "ESC E ESC (10U", "",
     "ESC E: reset the printer (prints a page in progress); ESC (10U: primary symbol set PC-8 (10U) (value = 10)"},
};

// The tests are listed as Sets/DecodeTest.SplitsTheCodeIntoCommands/EscpText and so on; without
// the name generator they would carry the table index, which shifts when a case is inserted.
INSTANTIATE_TEST_SUITE_P(Sets, DecodeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

// A table text that must be refused, with the complete message it must give.
struct TBadTable {
  const char* Name;
  // Read under the name t, so a sound header has to say "set t", and the messages begin with
  // t.txt.
  const char* Text;
  // Lines count from 1 and comment lines are counted too: in NoMeaning the faulty pattern follows
  // the header and a comment, hence t.txt:3. The two include errors name the table without a line.
  const char* Problem;
};

class BadTableTest : public testing::TestWithParam<TBadTable> {};

TEST_P(BadTableTest, IsRefusedWithItsLine) {
  const TBadTable& t = GetParam();
  // The base table is well formed, so the message has to come from t.
  const std::pair<std::string_view, std::string_view> tables[] = {
      {"base", "set base | Base | pitch=10\nCR | carriage return\n"}, {"t", t.Text}};
  platform::TError error;
  // One mistake refuses the whole batch: the caller gets null and the message, and not even the
  // sound base table comes back.
  EXPECT_EQ(TCommandSets::Read(tables, error), nullptr);
  EXPECT_EQ(error.Message, t.Problem);
}

// The first three cases break the header; the rest start with a good one, so that reading gets as
// far as the mistake meant. The values 5-1 run downwards, and 360/k names a parameter where the
// pattern has only m. ESC x # fails because x is 78h, outside the 21h-2Fh that a PCL command needs
// after ESC.
const TBadTable kBadTables[] = {
    {"NoSetLine", "ESC @ | reset\n", "t.txt:1: the first line must be: set NAME | TITLE | pitch=P"},
    {"NamedOtherwise", "set x | X | pitch=10\n", "t.txt:1: the set must be named as its file"},
    {"NoPitch", "set t | T | pitch=fast\n", "t.txt:1: pitch=P needs a number"},
    {"UnclosedParameter", "set t | T | pitch=10\nESC x <n | mode\n", "t.txt:2: a parameter without its closing >"},
    {"NoMeaning", "set t | T | pitch=10\n# a comment\nESC @\n", "t.txt:3: a command line is PATTERN | MEANING [| ATTRIBUTES]"},
    {"ParameterFirst", "set t | T | pitch=10\n<n> | any\n", "t.txt:2: a pattern starts with a fixed byte"},
    {"EscapeThenParameter", "set t | T | pitch=10\nESC <n> | any\n", "t.txt:2: ESC is followed by a fixed byte"},
    {"ListWithoutEnd", "set t | T | pitch=10\nESC D <n...> | tabs\n",
     "t.txt:2: a list <n...> is followed by the fixed byte that ends it"},
    {"PclValueOutOfPlace", "set t | T | pitch=10\nESC x # | x\n",
     "t.txt:2: a PCL command is ESC, a character 21h-2Fh, a group character 60h-7Eh or none, #, and a parameter "
     "character 40h-5Eh"},
    {"BadValues", "set t | T | pitch=10\nESC x <n=5-1> | x\n", "t.txt:2: cannot read the values \"5-1\""},
    {"UnknownAttribute", "set t | T | pitch=10\nESC P | pica | speed=2\n", "t.txt:2: unknown attribute \"speed=2\""},
    {"DividedByNoParameter", "set t | T | pitch=10\nESC X <m> | x | pitch=360/k\n",
     "t.txt:2: pitch=N/P needs a number and a parameter of the pattern"},
    {"UnknownInclude", "set t | T | pitch=10\ninclude nothing\n", "t.txt: includes the unknown set nothing"},
    {"IncludesItself", "set t | T | pitch=10\ninclude t\n", "t.txt: includes itself"},
};

INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, testing::ValuesIn(kBadTables),
                         [](const testing::TestParamInfo<TBadTable>& info) { return std::string(info.param.Name); });

TEST(CommandSetsTest, EveryEmbeddedTableReads) {
  const TCommandSets& sets = Sets();
  // The names are expected in alphabetical order, joined by commas; adding or renaming an embedded
  // table means changing this line too.
  EXPECT_EQ(sets.Names(), "ascii, escp, escp2, okidata, pcl3, pcl5, proprinter, star");
  // An included set's commands follow the set's own: pcl5 has every command of pcl3.
  const TCommandSet& pcl3 = *sets.Find("pcl3");
  const TCommandSet& pcl5 = *sets.Find("pcl5");
  // Strictly greater, because pcl5 must hold commands of its own on top of the included ones; an
  // equal count would mean that it adds none.
  EXPECT_GT(pcl5.Commands.size(), pcl3.Commands.size());
  // Equal last entries show the included commands standing at the end. The set's own must keep
  // precedence where both explain the same bytes: ESC 3 $1E under escp2 has to come out as n/180
  // inch.
  EXPECT_EQ(pcl5.Commands.back(), pcl3.Commands.back());
}

}  // namespace
