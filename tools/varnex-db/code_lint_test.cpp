// lint's findings in crafted printers: a sound printer gives none, and each case adds to it one
// entry that gives exactly one finding.
#include "tools/varnex-db/code_lint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printers/notation.h"

namespace {

// Builds small printers in memory, runs them through PrinterCodes and LintPrinter, and compares
// the findings, rendered as text lines, with the expected ones. Font, Mode and Code convert the
// printable notation to bytes as they insert an entry. The two sound printers must give no finding
// at all; each parameterized case adds one faulty entry to a freshly built sound printer, so the
// line that appears can be put down to that entry.
void Font(TPrinter& p, const char* name, const char* code, double cpi) {
  p.Fonts.Insert(std::make_unique<TPrnFont>(name, TextToCode(code), "", *Real48::FromDouble(cpi)));
}
void Mode(TPrinter& p, const char* name, const char* on, const char* off) {
  p.Modes.Insert(std::make_unique<TPrnMode>(name, TextToCode(on), TextToCode(off)));
}
void Code(TPrnEntryList& list, const char* name, const char* code) {
  list.Insert(std::make_unique<TPrnCode>(name, TextToCode(code)));
}

// An Epson printer as the sample stores one, without a mistake.
std::unique_ptr<TPrinter> SoundPrinter() {
  auto p = std::make_unique<TPrinter>();
  Font(*p, "Pica", "ESC x0 ESC P", 10);
  Font(*p, "Condensed", "ESC P SI", 17.16);  // within the 1% the manuals' figures differ by
  Mode(*p, "Bold", "ESC E", "ESC F");
  Code(p->Feeders, "Tractor", "ESC $19 0");
  // The { would be flagged as text in another list; LintPrinter allows text only in character
  // conversions.
  Code(p->Chars, "\x84", "ESC R $02 { ESC R NUL");
  // Codes such as ESC C end where a value belongs and pass only under their own key, which has to
  // reach DecodeCode as completes. Only the first element is spelled std::pair: it fixes the
  // element type of the list, and the others convert to it.
  for (const auto& [key, code] : {std::pair{"Reset", "ESC @"}, {"FormLen", "ESC C"}, {"LeftMar", "ESC l"},
                                  {"Tabs", "ESC D"}, {"LineDist", "ESC 3"}, {"FormFeed", "FF"}}) {
    Code(p->Others, key, code);
  }
  p->Others.Insert(std::make_unique<TPrnOption>("Options", 36, 3));
  return p;
}

// A LaserJet as the sample stores one, without a mistake.
std::unique_ptr<TPrinter> SoundPclPrinter() {
  auto p = std::make_unique<TPrinter>();
  Font(*p, "Courier", "ESC (8U ESC (s0p10h12v0s0b3T", 10);
  Mode(*p, "Bold", "ESC (s3B", "ESC (s0B");
  Code(p->Feeders, "Tray", "ESC &l1H");
  // ESC &l serves both FormLen and LineDist, and ESC &a both LeftMar and Tabs; the key picks the
  // command that is completed. The repeated codes give no finding, since only fonts are compared
  // with one another.
  for (const auto& [key, code] : {std::pair{"Reset", "ESC E"}, {"FormLen", "ESC &l"}, {"LeftMar", "ESC &a"},
                                  {"Tabs", "ESC &a"}, {"LineDist", "ESC &l"}, {"FormFeed", "FF"}}) {
    Code(p->Others, key, code);
  }
  return p;
}

// "Fonts "Pica" code, byte 3: what" for each finding.
std::vector<std::string> Findings(const TPrinter& printer, const char* set) {
  platform::TError error;
  const TCommandSet* s = TCommandSets::Get(error).Find(set);
  EXPECT_NE(s, nullptr) << set;
  // The failure is already recorded above; returning here only keeps the null set from being
  // dereferenced.
  if (s == nullptr) return {};
  // Kept in a local because each finding points at an element of this vector.
  const std::vector<TPrinterCode> codes = PrinterCodes(printer);
  std::vector<std::string> lines;
  for (const TLintFinding& f : LintPrinter(codes, *s)) {
    std::string line = std::string(kPrinterListNames[f.Code->List]) + " \"" + f.Code->Entry->Name + "\" " +
                       std::string(f.Code->Field);
    // Offsets count from 0; a finding about the code as a whole has none and gets no byte part.
    if (f.At) line += ", byte " + std::to_string(*f.At);
    lines.push_back(line + ": " + f.What);
  }
  return lines;
}

TEST(CodeLintTest, ASoundPrinterHasNoFinding) {
  EXPECT_EQ(Findings(*SoundPrinter(), "escp"), std::vector<std::string>{});
  EXPECT_EQ(Findings(*SoundPclPrinter(), "pcl5"), std::vector<std::string>{});
}

struct TCase {
  const char* Name;
  const char* Set;
  std::function<void(TPrinter&)> Add;
  const char* Finding;
};

// Instantiated under the prefix Printers, so it is a suite apart from the plain CodeLintTest above
// and may have its own fixture class.
class CodeLintTest : public testing::TestWithParam<TCase> {};

TEST_P(CodeLintTest, FindsTheOneMistake) {
  const TCase& c = GetParam();
  // The escp2 case starts from the Epson printer too, so that printer has to be sound under escp2
  // as well as escp.
  auto printer = std::string_view(c.Set).starts_with("pcl") ? SoundPclPrinter() : SoundPrinter();
  c.Add(*printer);
  EXPECT_EQ(Findings(*printer, c.Set), std::vector<std::string>{c.Finding});
}

// In the notation a space only separates and ESC is one byte: ESC x1 takes bytes 0 to 2, so ESC M
// stands at byte 3, and ESC (s0p takes 0 to 4, so 12h stands at byte 5. In ScalablePitch $24 is 36
// and 360/36 = 10 cpi, while $18 is 24, a point size of 24/2 = 12 and no pitch. Apart from its
// mistake an entry must be sound, or it gives a second finding: Draft, for one, does select the 10
// cpi it claims.
const TCase kCases[] = {
    {"CutShort", "escp", [](TPrinter& p) { Font(p, "Draft", "ESC P ESC x", 10); },
     "Fonts \"Draft\" code, byte 2: ESC x: cut short: select draft quality needs more bytes"},
    {"Unexplained", "escp", [](TPrinter& p) { Mode(p, "Shadow", "ESC q $01", "ESC 5"); },
     "Modes \"Shadow\" on, byte 0: ESC q\xE2\x98\xBA: no command of escp explains these bytes"},
    {"TextOutsideAConversion", "escp", [](TPrinter& p) { Code(p.Feeders, "Bin", "ESC $19 1 x"); },
     "Feeders \"Bin\" code, byte 3: x: text, which no command of escp explains"},
    {"OnCodeIsTheOffCode", "escp", [](TPrinter& p) { Mode(p, "Italic", "ESC 4", "ESC 4"); },
     "Modes \"Italic\" off: the off code is the on code \"ESC 4\""},
    {"NoOffCode", "escp", [](TPrinter& p) { Mode(p, "Italic", "ESC 4", ""); },
     "Modes \"Italic\" off: the mode has no off code"},
    {"PitchCommandDisagrees", "escp", [](TPrinter& p) { Font(p, "Elite", "ESC x1 ESC M", 10); },
     "Fonts \"Elite\" code, byte 3: the code selects 12.00 cpi, the font's pitch is 10.00"},
    {"CondensedElite", "escp", [](TPrinter& p) { Font(p, "Elite condensed", "ESC M SI", 17.14); },
     "Fonts \"Elite condensed\" code, byte 2: the code selects 20.00 cpi, the font's pitch is 17.14"},
    {"PclPitch", "pcl5", [](TPrinter& p) { Font(p, "Courier 12", "ESC (s0p12h12v3T", 10); },
     "Fonts \"Courier 12\" code, byte 5: the code selects 12.00 cpi, the font's pitch is 10.00"},
    {"ScalablePitch", "escp2", [](TPrinter& p) { Font(p, "Roman 12pt", "ESC X $24 $18 NUL", 12); },
     "Fonts \"Roman 12pt\" code, byte 0: the code selects 10.00 cpi, the font's pitch is 12.00"},
    {"SameCodeTwice", "escp", [](TPrinter& p) { Font(p, "Pica again", "ESC x0 ESC P", 10); },
     "Fonts \"Pica again\" code: the same code as font \"Pica\""},
    {"EmptyCode", "escp", [](TPrinter& p) { Code(p.Feeders, "Manual", ""); }, "Feeders \"Manual\" code: the code is empty"},
    {"GeneralCodeCutShortForAnotherKey", "escp", [](TPrinter& p) { Code(p.Others, "Extra", "ESC C"); },
     "Others \"Extra\" code, byte 0: ESC C: cut short: page length in lines needs more bytes"},
};

INSTANTIATE_TEST_SUITE_P(Printers, CodeLintTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

}  // namespace
