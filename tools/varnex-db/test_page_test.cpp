// The test pages of the sample printers: read back under each printer's own command set, every
// byte is a command or text; and one printer of each family against its golden page.
#include "tools/varnex-db/test_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "printers/printer_database.h"
#include "tools/varnex-db/code_decoder.h"
#include "tools/varnex-db/printer_codes.h"
#include "tools/varnex-db/report_text.h"

namespace {

// Checks TestPage against the sample database in two ways. One test decodes each printer's page
// and accepts no flagged item; the other compares whole pages byte for byte with stored files.
// Sample registers the printer types before it opens the database, and hands back null after a
// recorded failure, so each test asserts the pointer before using it.
std::unique_ptr<TPrinterDatabase> Sample() {
  RegisterPrinters();
  platform::TError error;
  auto db = TPrinterDatabase::Open(VARNEX_EXAMPLES_DIR "/PRINTER.RES", false, error);
  EXPECT_NE(db, nullptr) << error.Text();
  return db;
}

TEST(TestPageTest, ReadsBackUnderThePrintersCommandSet) {
  platform::TError error;
  const TCommandSets& sets = TCommandSets::Get(error);
  const auto db = Sample();
  ASSERT_NE(db, nullptr);
  for (int i = 0; i < db->Index().Count(); ++i) {
    const std::string name(db->Index().At(i).Key);
    const auto printer = db->Get(name);
    ASSERT_NE(printer, nullptr) << name;
    // The set is chosen from the printer's stored codes, not from its name.
    const TCommandSet& set = *ChooseCommandSet(PrinterCodes(*printer), sets).Set;
    const std::string page = TestPage(*printer, name);
    // Counted because a page decoded wholly as text would raise no flag: 20 commands still fail
    // the check below, 21 pass.
    size_t commands = 0;
    for (const TDecoded& item : DecodeCode(page, set)) {
      // Text is allowed, as titles and names are meant to print; cut-short commands and
      // unexplained bytes still fail.
      EXPECT_FALSE(IsFlagged(item, true))
          << name << " under " << set.Name << ": " << ItemBytes(page, item) << " at " << item.At;
      commands += item.Kind == TDecoded::kCommand ? 1 : 0;
    }
    // The reset, every font's and mode's codes, the line ends: far more than a few commands.
    EXPECT_GT(commands, 20u) << name;
  }
}

// The pair holds the family, which picks the golden file and names the test, and the printer's key
// in the database.
class GoldenTestPage : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(GoldenTestPage, IsTheGoldenOne) {
  const auto& [family, name] = GetParam();
  const auto db = Sample();
  ASSERT_NE(db, nullptr);
  const auto printer = db->Get(name);
  ASSERT_NE(printer, nullptr) << name;
  // Binary mode keeps CR LF and control bytes as stored on systems that translate line ends.
  std::ifstream golden(std::string(VARNEX_DB_TESTDATA "/testpage_") + family + ".prn", std::ios::binary);
  // Stops at a golden file that cannot be opened, which would otherwise show up as a difference
  // from an empty page.
  ASSERT_TRUE(golden) << family;
  std::stringstream bytes;
  bytes << golden.rdbuf();
  EXPECT_EQ(TestPage(*printer, name), bytes.str());
}

// The family serves as test name because GoogleTest takes only letters, digits and underscores
// there, which the printer names break with blanks and brackets.
INSTANTIATE_TEST_SUITE_P(Families, GoldenTestPage,
                         testing::Values(std::pair{"escp", "Epson FX-850 (ESC/P)"},
                                         std::pair{"escp2", "Epson LQ-1170 (ESC/P2)"},
                                         std::pair{"star", "Star LC-10"},
                                         std::pair{"proprinter", "IBM Proprinter X24"},
                                         std::pair{"okidata", "Oki Microline 320"},
                                         std::pair{"pcl5", "HP LaserJet 4 (PCL 5)"},
                                         std::pair{"pcl3", "HP DeskJet 500 (PCL 3)"}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
