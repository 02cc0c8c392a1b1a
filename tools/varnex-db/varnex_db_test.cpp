// Runs the built varnex-db on the bundled databases and on damaged copies of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "printers/printer_database.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class VarnexDbTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varnex_db_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    sample = FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/PRINTER.RES");
    ASSERT_FALSE(sample.empty());
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Fixture(const std::string& name, const std::string& bytes) const {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  Outcome Db(const std::vector<std::string>& args) const {
    const std::string outPath = (dir / "stdout").string();
    const std::string errPath = (dir / "stderr").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
      std::vector<char*> argv{const_cast<char*>(VARNEX_DB)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(VARNEX_DB, argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileBytes(outPath), FileBytes(errPath)};
  }

  fs::path dir;
  std::string sample;
};

TEST_F(VarnexDbTest, ListsShowsAndDumpsTheSample) {
  const std::string db = Fixture("PRINTER.RES", sample);
  Outcome r = Db({"list", db});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Epson LQ-570 (ESC/P2)\nHP LaserJet 4 (PCL 5)\nIBM Proprinter X24\n");

  r = Db({"show", db, "HP LaserJet 4 (PCL 5)"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Printer \"HP LaserJet 4 (PCL 5)\" (version 256)\n"), std::string::npos);
  EXPECT_NE(r.out.find("  Line Printer          cpi 16.67  code \"ESC (10U ESC (s0p16.67h8.5v0s0b0T\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  Bold                  on \"ESC (s3B\"  off \"ESC (s0B\""), std::string::npos);
  EXPECT_NE(r.out.find("  Options               line value 8, reposition on font change off, tabs relative to "
                       "the left margin on"),
            std::string::npos);
  EXPECT_NE(r.out.find("Reserved (0)\n"), std::string::npos);

  r = Db({"show", db, "hp laserjet 4 (pcl 5)"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not found"), std::string::npos);

  r = Db({"dump", db});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Printer database " + db + ": 3 printers\n", 0), 0u);
  for (const char* name : {"Epson LQ-570 (ESC/P2)", "HP LaserJet 4 (PCL 5)", "IBM Proprinter X24"}) {
    EXPECT_NE(r.out.find("Printer \"" + std::string(name) + "\""), std::string::npos) << name;
  }
  // Character conversions are listed with the character they replace.
  EXPECT_NE(r.out.find("  \xC3\xA4                     \"ESC R\xE2\x98\xBB{ ESC R NUL\""), std::string::npos);
}

// Names are kept in CP437 and listed as UTF-8; show takes a name as list writes it.
TEST_F(VarnexDbTest, ShowFindsANameAsListWritesIt) {
  RegisterPrinters();
  const std::string db = Fixture("PRINTER.RES", FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/EMPTY.RES"));
  platform::TError error;
  auto database = TPrinterDatabase::Open(db, true, error);
  ASSERT_NE(database, nullptr) << error.Text();
  ASSERT_TRUE(database->Put(TPrinter(), "Drucker f\x81r B\x81ro").Ok());
  database.reset();

  Outcome r = Db({"list", db});
  EXPECT_EQ(r.out, "Drucker f\xC3\xBCr B\xC3\xBCro\n");
  r = Db({"show", db, "Drucker f\xC3\xBCr B\xC3\xBCro"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Printer \"Drucker f\xC3\xBCr B\xC3\xBCro\" (version 256)\n", 0), 0u) << r.out;
}

TEST_F(VarnexDbTest, ChecksTheBundledFiles) {
  for (const char* name : {"PRINTER.RES", "EMPTY.RES"}) {
    const Outcome r = Db({"check", std::string(VARNEX_EXAMPLES_DIR) + "/" + name});
    EXPECT_EQ(r.status, 0) << name << r.out << r.err;
    EXPECT_NE(r.out.find(": ok, "), std::string::npos) << r.out;
  }
  const Outcome empty = Db({"list", std::string(VARNEX_EXAMPLES_DIR) + "/EMPTY.RES"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
}

std::string Patch(std::string bytes, size_t at, const std::string& with) { return bytes.replace(at, with.size(), with); }

TEST_F(VarnexDbTest, NamesTheProblemsOfDamagedCopies) {
  const size_t end = sample.size();
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"truncated", sample.substr(0, end - 10), "the container size 1855 at 4 does not fit the file of 1853 bytes (at most 1845)"},
      {"index out of range", Patch(sample, 8, std::string("\x88\x13\0\0", 4)), "the index position 5000 at 8 lies outside 12 to 1848"},
      {"wrong back link", Patch(sample, end - 4, std::string("\x10\0\0\0", 4)), "the back link length 16 at 1859 is not 1863"},
      // The first entry of the first record: type id at 12 + 2 + 2 + 6.
      {"unregistered entry", Patch(sample, 22, "\x34\x12"),
       "printer \"Epson LQ-570 (ESC/P2)\": entry 1 of its Fonts list at 22 has type 4660, which is no "
       "registered entry type"},
  };
  for (const auto& c : cases) {
    const std::string db = Fixture("PRINTER.RES", c.bytes);
    Outcome r = Db({"check", db});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.out.find(std::string(c.problem) + "\n"), std::string::npos) << c.name << ":\n" << r.out;
    EXPECT_NE(r.out.find(db + ": damaged"), std::string::npos) << c.name;
    // The other commands refuse the file with the same problem.
    r = Db({"list", db});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(db + ": "), std::string::npos) << r.err;
    EXPECT_EQ(FileBytes(db), c.bytes) << c.name;
  }
}

TEST_F(VarnexDbTest, KeysFindsASetAppendedToAProgram) {
  const std::string program = std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(4000, '\x90');
  const std::string exe = Fixture("program", program + sample);
  const Outcome r = Db({"keys", exe});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("container at offset 4007: size 1855, index at 1761, 3 keys"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("        12        690  Epson LQ-570 (ESC/P2)\n"), std::string::npos) << r.out;

  const Outcome none = Db({"keys", Fixture("plain", program)});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("no \"FBPR\" header at the start and no back link at the end"), std::string::npos);
}

TEST_F(VarnexDbTest, UsageErrorsAndMissingFiles) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{}, 2, "no command given"},
      {{"frobnicate", "x"}, 2, "unknown command \"frobnicate\""},
      {{"show", "PRINTER.RES"}, 2, "wrong number of arguments for show"},
      {{"list", "a", "b"}, 2, "wrong number of arguments for list"},
      {{"list", "/nonexistent/PRINTER.RES"}, 1, "/nonexistent/PRINTER.RES: No such file or directory"},
      {{"check", "/nonexistent/PRINTER.RES"}, 1, "/nonexistent/PRINTER.RES: No such file or directory"},
  };
  for (const auto& c : cases) {
    const Outcome r = Db(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    if (c.status == 2) {
      EXPECT_NE(r.err.find("usage: varnex-db"), std::string::npos);
    }
  }
}

}  // namespace
