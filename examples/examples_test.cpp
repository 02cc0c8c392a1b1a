/*
 * Checks the bundled databases in VARNEX_EXAMPLES_DIR from two sides. One test runs WriteExamples
 * into a temporary directory and compares its two files byte for byte with the committed ones. The
 * other opens the committed PRINTER.RES and walks its index, loading each printer by key to check
 * that its lists are filled and its font codes survive the text notation. Both rely on the record
 * types registered once for the suite.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "examples/sample_printers.h"
#include "printers/notation.h"
#include "printers/printer_database.h"

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExamplesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPrinters(); }
};

TEST_F(ExamplesTest, CommittedFilesAreWhatTheGeneratorWrites) {
  // mkdtemp overwrites the X characters in place, so this is a writable array and afterwards holds
  // the directory's path.
  char pattern[] = "/tmp/examples_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string error;
  ASSERT_TRUE(WriteExamples(pattern, error)) << error;
  for (const char* name : {"EMPTY.RES", "PRINTER.RES"}) {
    const std::string committed = FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/" + name);
    // FileBytes gives an empty string for a file it cannot open; without this check, two
    // unreadable files would compare equal.
    EXPECT_FALSE(committed.empty()) << name;
    EXPECT_TRUE(FileBytes(std::string(pattern) + "/" + name) == committed)
        << name << " differs from the generator's output: run make_examples " << VARNEX_EXAMPLES_DIR;
  }
  std::filesystem::remove_all(pattern);
}

TEST_F(ExamplesTest, SampleHoldsEveryPartOfAPrinter) {
  platform::TError error;
  auto db = TPrinterDatabase::Open(std::string(VARNEX_EXAMPLES_DIR) + "/PRINTER.RES", false, error);
  ASSERT_NE(db, nullptr) << error.Text();
  ASSERT_GE(db->Index().Count(), 12);
  int withConversions = 0;
  for (int i = 0; i < db->Index().Count(); ++i) {
    const std::string name(db->Index().At(i).Key);
    const auto printer = db->Get(name);
    ASSERT_NE(printer, nullptr) << name;
    EXPECT_GT(printer->Fonts.Count(), 0) << name;
    EXPECT_GT(printer->Modes.Count(), 0) << name;
    EXPECT_GT(printer->Feeders.Count(), 0) << name;
    int index = 0;
    for (const char* key : {"FormFeed", "FormLen", "LeftMar", "LineDist", "Options", "Reset", "Tabs"}) {
      EXPECT_TRUE(printer->Others.Search(key, index)) << name << " " << key;
    }
    // Eight of the thirteen samples have Chars entries, seven from GermanByEscR plus the LaserJet
    // III, so the bound below has no slack.
    withConversions += printer->Chars.Count() > 0 ? 1 : 0;
    // Every code reads back from the text the editor shows.
    printer->Fonts.ForEach([&](const TPrnEntry& e) {
      const auto& font = static_cast<const TPrnFont&>(e);
      EXPECT_EQ(TextToCode(CodeToText(font.Code)), font.Code) << name << " " << font.Name;
      EXPECT_GT(font.Cpi.ToDouble(), 0) << name << " " << font.Name;
    });
  }
  // National characters: most dot-matrix printers and the Roman-8 laser printer convert some.
  EXPECT_GE(withConversions, 8);
}

}  // namespace
