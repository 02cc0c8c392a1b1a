// Runs the built varnex-db on the bundled databases and on damaged copies of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/run_program_testing.h"
#include "framework/objects/container_bytes_testing.h"
#include "printers/damaged_records_testing.h"
#include "printers/database_testing.h"
#include "printers/printer_database.h"

namespace {

namespace fs = std::filesystem;

using Outcome = platform::ProgramOutcome;
using platform::FileBytes;

class VarnexDbTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/varnex_db_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    sample = FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/PRINTER.RES");
    // Fatal, because the sizes and header bytes below are taken from the sample: with an empty
    // one, size() - 8 would wrap around and sample[8] would lie outside it.
    ASSERT_FALSE(sample.empty());
    // What the sample holds, read through the storage code rather than written down here.
    RegisterPrinters();
    platform::TError error;
    const auto db = TPrinterDatabase::Open(std::string(VARNEX_EXAMPLES_DIR) + "/PRINTER.RES", false, error);
    ASSERT_NE(db, nullptr) << error.Text();
    for (int i = 0; i < db->Index().Count(); ++i) {
      const TResourceItem item = db->Index().At(i);
      names.emplace_back(item.Key);
      // The header takes the first 12 bytes, so the record at 12 is the first one in the file,
      // wherever the index lists it.
      if (item.Pos == 12) firstRecordSize = item.Size;
    }
    // Index entry 0 is also the first record in the file only because the sample's records were
    // written in name order; a sample written otherwise would break the tests that patch offset 22
    // and expect this name.
    firstInFile = std::string(db->Index().At(0).Key);
    // The size field does not count the 8 bytes of the back link at the end of the file.
    containerSize = static_cast<uint32_t>(sample.size() - 8);
    // Little-endian number at offset 8 of the header. Each byte goes through uint8_t first, since
    // a plain char of 0x80 or more may be negative and would spread its sign over the higher bits.
    indexPos = static_cast<uint8_t>(sample[8]) | static_cast<uint8_t>(sample[9]) << 8 |
               static_cast<uint8_t>(sample[10]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(sample[11])) << 24;
  }

  // Matches the wording of the program's messages, which say "1 printer" but "2 printers".
  std::string Printers(size_t count) const { return std::to_string(count) + (count == 1 ? " printer" : " printers"); }
  void TearDown() override { fs::remove_all(dir); }

  std::string Fixture(const std::string& name, const std::string& bytes) const {
    const std::string path = (dir / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a program can open the file. An existing file of that name is replaced, which lets a loop
    // reuse one name.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Runs the built varnex-db in dir with args, standard input from the file input (else none).
  Outcome Db(const std::vector<std::string>& args, const std::string& input = "/dev/null") const {
    // The file-size limit is read from the member at each call, so a test can prepare its files
    // without a limit and set one afterwards.
    return platform::RunProgram(VARNEX_DB, args, dir.string(),
                                {.input = input, .fileSizeLimit = fileSizeLimit});
  }

  // Deletes the printers from the database db through the library, so that their records lie in
  // dead space; their index items, in the order given.
  std::vector<TResourceItem> DeletePrinters(const std::string& db, const std::vector<std::string>& printers) const {
    std::vector<TResourceItem> items;
    platform::TError error;
    const auto database = TPrinterDatabase::Open(db, true, error);
    EXPECT_NE(database, nullptr) << error.Text();
    for (const std::string& name : printers) {
      int index = 0;
      if (database == nullptr || !database->Index().Search(name, index)) {
        ADD_FAILURE() << "no printer " << name;
        break;
      }
      items.push_back(database->Index().At(index));
      EXPECT_TRUE(database->Delete(name).Ok()) << name;
    }
    return items;
  }

  // The names in dir other than the test's own output files.
  std::vector<std::string> Files() const {
    // This local list hides the member of the same name, which holds the printer names.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "stdout" && name != "stderr") names.push_back(name);
    }
    // A directory is read in no fixed order. The sort goes by byte value, so expected lists put
    // capitals first: "PRINTER.RES" comes before "bad.toml".
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  rlim_t fileSizeLimit = 0;  // of the programs Db runs, in bytes; 0 for none
  std::string sample;
  std::vector<std::string> names;  // of the sample, in index order
  std::string firstInFile;         // the name of the sample's first record (written in name order)
  // Size in bytes of the record at offset 12, as the index gives it; stays 0 if no record starts
  // there.
  uint32_t firstRecordSize = 0;
  // What the header's size field at offset 4 should hold: the file's length less 8.
  uint32_t containerSize = 0;
  // Offset of the index as the header states it, counted from the start of the container.
  uint32_t indexPos = 0;
};

TEST_F(VarnexDbTest, ListsShowsAndDumpsTheSample) {
  const std::string db = Fixture("PRINTER.RES", sample);
  Outcome r = Db({"list", db});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string listed;
  // The stored names are compared with the output unconverted, which works only while the sample's
  // names are plain ASCII.
  for (const std::string& name : names) listed += name + "\n";
  EXPECT_EQ(r.out, listed);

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

  // The same name in lower case must not be found: show compares names exactly.
  r = Db({"show", db, "hp laserjet 4 (pcl 5)"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not found"), std::string::npos);

  r = Db({"dump", db});
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
  // output starts with this text.
  EXPECT_EQ(r.out.rfind("Printer database " + db + ": " + Printers(names.size()) + "\n", 0), 0u);
  for (const std::string& name : names) {
    EXPECT_NE(r.out.find("Printer \"" + name + "\" (version 256)\n"), std::string::npos) << name;
  }
  // Character conversions are listed with the character they replace.
  EXPECT_NE(r.out.find("  \xC3\xA4                     \"ESC R\xE2\x98\xBB{ ESC R NUL\""), std::string::npos);
}

// Names are kept in CP437 and listed as UTF-8; show takes a name as list writes it.
TEST_F(VarnexDbTest, ShowFindsANameAsListWritesIt) {
  RegisterPrinters();
  // Starting from the empty database makes the added printer the only one, so the whole output of
  // list can be compared.
  const std::string db = Fixture("PRINTER.RES", FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/EMPTY.RES"));
  platform::TError error;
  auto database = TPrinterDatabase::Open(db, true, error);
  ASSERT_NE(database, nullptr) << error.Text();
  // 0x81 is "ü" in CP437; the program must print it as the two UTF-8 bytes C3 BC.
  ASSERT_TRUE(database->Put(TPrinter(), "Drucker f\x81r B\x81ro").Ok());
  // Destroys the database object, so this process no longer has the file open for writing when the
  // program reads it.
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
  // A database without printers is no error: list succeeds and prints nothing.
  const Outcome empty = Db({"list", std::string(VARNEX_EXAMPLES_DIR) + "/EMPTY.RES"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
}


TEST_F(VarnexDbTest, NamesTheProblemsOfDamagedCopies) {
  const size_t end = sample.size();
  const struct {
    const char* name;
    std::string bytes;
    std::string problem;
    bool structural;  // the whole file refused; else only the printer is unreadable
  } cases[] = {
      {"truncated", sample.substr(0, end - 10),
       "the container size " + std::to_string(containerSize) + " at 4 does not fit the file of " +
           std::to_string(end - 10) + " bytes (at most " + std::to_string(end - 18) + ")",
       true},
      {"index out of range", Patch(sample, 8, std::string("\xA0\x86\x01\0", 4)),
       "the index position 100000 at 8 lies outside 12 to " + std::to_string(containerSize - 7), true},
      {"wrong back link", Patch(sample, end - 4, std::string("\x10\0\0\0", 4)),
       "the back link length 16 at " + std::to_string(end - 4) + " is not " + std::to_string(end), true},
      // The first entry of the first record: type id at 12 + 2 + 2 + 6.
      {"unregistered entry", Patch(sample, 22, "\x34\x12"),
       "printer \"" + firstInFile + "\": entry 1 of its Fonts list at 22 has type 4660, which is no registered entry type",
       false},
  };
  std::string listed;
  for (const std::string& name : names) listed += name + "\n";
  for (const auto& c : cases) {
    const std::string db = Fixture("PRINTER.RES", c.bytes);
    Outcome r = Db({"check", db});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.out.find(c.problem + "\n"), std::string::npos) << c.name << ":\n" << r.out;
    EXPECT_NE(r.out.find(db + ": damaged"), std::string::npos) << c.name;
    // A damaged structure is refused by every command; an unreadable printer is listed and
    // named, and export writes the others.
    r = Db({"list", db});
    EXPECT_EQ(r.status, c.structural ? 1 : 0) << c.name;
    EXPECT_EQ(r.out, c.structural ? "" : listed) << c.name;
    EXPECT_NE(r.err.find(db + ": " + (c.structural ? "" : c.problem)), std::string::npos) << r.err;
    r = Db({"export", db});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(db + ": " + (c.structural ? "" : c.problem)), std::string::npos) << r.err;
    size_t exported = 0;
    for (size_t at = r.out.find("\n[printer."); at != std::string::npos; at = r.out.find("\n[printer.", at + 1)) {
      ++exported;
    }
    EXPECT_EQ(exported, c.structural ? 0 : names.size() - 1) << c.name << ":\n" << r.out;
    EXPECT_EQ(FileBytes(db), c.bytes) << c.name;
  }
}

TEST_F(VarnexDbTest, KeysFindsASetAppendedToAProgram) {
  // 7 bytes of ELF start and 4000 of filling put the container at 4007. The literal is split after
  // \x7F because the E that follows is a hexadecimal digit and would be read as part of the
  // escape.
  const std::string program = std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(4000, '\x90');
  const std::string exe = Fixture("program", program + sample);
  const Outcome r = Db({"keys", exe});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // Only the container's own offset counts from the start of the program file. The index position
  // is the one in the sample's header, unchanged by the 4007 bytes in front.
  EXPECT_NE(r.out.find("container at offset 4007: size " + std::to_string(containerSize) + ", index at " +
                       std::to_string(indexPos) + ", " + std::to_string(names.size()) + " keys"),
            std::string::npos)
      << r.out;
  char first[80];
  // The position of a key counts from the container as well, hence 12 and not 4019. Two numbers of
  // at most 10 digits and the spaces fit easily into the 80 bytes.
  std::snprintf(first, sizeof first, "%10u %10u  ", 12u, firstRecordSize);
  EXPECT_NE(r.out.find(first + firstInFile + "\n"), std::string::npos) << r.out;

  // The same program without a database: finding no container gives status 1, with the explanation
  // on standard output.
  const Outcome none = Db({"keys", Fixture("plain", program)});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("no \"FBPR\" header at the start and no back link at the end"), std::string::npos);
}

// Status 2 stands for a command line that cannot be understood, status 1 for a well-formed command
// that failed.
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
    // Only a wrong command line brings up the usage text; a missing file gets just its own
    // message.
    if (c.status == 2) {
      EXPECT_NE(r.err.find("usage: varnex-db"), std::string::npos);
    }
  }
}

TEST_F(VarnexDbTest, HelpAndVersionGoToStandardOutput) {
  Outcome r = Db({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* command : {"list", "show", "dump", "check", "keys", "new", "export", "import", "compact", "repair",
                              "explain", "lint", "testpage", "diff", "deleted", "undelete"}) {
    EXPECT_NE(r.out.find("varnex-db " + std::string(command) + " "), std::string::npos) << command;
    const Outcome help = Db({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_EQ(help.out.rfind("usage: varnex-db " + std::string(command) + " ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Exit status: 0 ok"), std::string::npos) << command;
  }
  r = Db({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "varnex-db 1.10\n");

  r = Db({"list", "--frobnicate", "PRINTER.RES"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown option --frobnicate for list"), std::string::npos) << r.err;
  r = Db({"export"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("wrong number of arguments for export: varnex-db export FILE [OUT]"), std::string::npos);
  // After -- a name that looks like an option is an operand.
  r = Db({"new", "--", (dir / "-x.res").string()});
  EXPECT_EQ(r.status, 0) << r.err;
}

// Checks that new gives exactly the bundled empty database and refuses any path where something
// already exists.
TEST_F(VarnexDbTest, NewWritesTheEmptyDatabaseAndNeverOverwrites) {
  const std::string empty = FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/EMPTY.RES");
  const std::string db = (dir / "NEW.RES").string();
  Outcome r = Db({"new", db});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FileBytes(db), empty);
  // The mask leaves just the owner's write bit, so the other permissions, which depend on the
  // umask, do not matter.
  EXPECT_EQ(fs::status(db).permissions() & fs::perms::owner_write, fs::perms::owner_write);

  const std::string other = Fixture("notes.txt", "my notes");
  const std::string link = (dir / "LINK.RES").string();
  fs::create_symlink(other, link);
  const std::string dangling = (dir / "DANGLING.RES").string();
  // A link to nothing is the hard case: a check that follows links sees no file there, and
  // creating the file would then write through the link to "nowhere".
  fs::create_symlink((dir / "nowhere").string(), dangling);
  for (const std::string& existing : {db, other, link, dangling}) {
    r = Db({"new", existing});
    EXPECT_EQ(r.status, 1) << existing;
    EXPECT_NE(r.err.find(existing + ": already exists; it is left as it is"), std::string::npos) << r.err;
  }
  EXPECT_EQ(FileBytes(other), "my notes");
  // fs::exists follows links, so the target itself is tested here, not DANGLING.RES.
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  // The links are listed under their own names, and any temporary file left by a refused run would
  // show up here.
  EXPECT_EQ(Files(), (std::vector<std::string>{"DANGLING.RES", "LINK.RES", "NEW.RES", "notes.txt"}));

  r = Db({"new", "/nonexistent/PRINTER.RES"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("/nonexistent/PRINTER.RES: "), std::string::npos) << r.err;
}

TEST_F(VarnexDbTest, ExportAndImportGiveBackTheSampleByteForByte) {
  const std::string db = Fixture("PRINTER.RES", sample);
  const std::string text = (dir / "printers.toml").string();
  Outcome r = Db({"export", db, text});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string exported = FileBytes(text);
  EXPECT_NE(exported.find("\nformat = 1\n"), std::string::npos);
  r = Db({"export", db});
  EXPECT_EQ(r.status, 0) << r.err;
  // The text on standard output must equal the text written to a file, heading included, since
  // both runs name the same database.
  EXPECT_EQ(r.out, exported);

  // The sample is written in name order without dead space, so the whole file comes back.
  const std::string copy = (dir / "COPY.RES").string();
  r = Db({"import", text, copy});
  EXPECT_EQ(r.status, 0) << r.err;
  // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
  EXPECT_TRUE(FileBytes(copy) == sample);
  // From standard input, over an existing database.
  r = Db({"new", (dir / "OVER.RES").string()});
  r = Db({"import", "-", (dir / "OVER.RES").string()}, text);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(FileBytes((dir / "OVER.RES").string()) == sample);
  EXPECT_EQ(Files(), (std::vector<std::string>{"COPY.RES", "OVER.RES", "PRINTER.RES", "printers.toml"}));

  // export never writes its text over a database.
  r = Db({"export", db, copy});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(copy + ": holds a printer database"), std::string::npos) << r.err;
  EXPECT_TRUE(FileBytes(copy) == sample);
}

TEST_F(VarnexDbTest, ImportOfABadTextWritesNothing) {
  const std::string db = Fixture("PRINTER.RES", sample);
  // The unknown key stands at the start of the fourth line, after the format line, an empty line
  // and the table heading, which gives the 4:1 in the message.
  const std::string bad = Fixture("bad.toml", "format = 1\n\n[printer.A]\ncolour = 1\n");
  Outcome r = Db({"import", bad, db});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind(bad + ":4:1: unknown key \"colour\" in a printer", 0), 0u) << r.err;
  EXPECT_TRUE(FileBytes(db) == sample);
  // With a target that does not exist yet, the failed import must not create one; the file list
  // further down shows that NEW.RES is absent.
  r = Db({"import", bad, (dir / "NEW.RES").string()});
  EXPECT_EQ(r.status, 1);

  // A good text is not written over a file that is no database, nor read from a missing file.
  const std::string good = Fixture("good.toml", "format = 1\n[printer.A]\n");
  const std::string notes = Fixture("notes.txt", "my notes");
  r = Db({"import", good, notes});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("import replaces only a printer database"), std::string::npos) << r.err;
  EXPECT_EQ(FileBytes(notes), "my notes");
  r = Db({"import", (dir / "missing.toml").string(), db});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.toml: No such file or directory"), std::string::npos) << r.err;
  EXPECT_EQ(Files(), (std::vector<std::string>{"PRINTER.RES", "bad.toml", "good.toml", "notes.txt"}));

  // Import replaces the contents and does not merge: afterwards the database lists just "A" and
  // none of the sample's printers.
  r = Db({"import", good, db});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, db + ": 1 printer, 83 bytes\n");
  EXPECT_EQ(Db({"list", db}).out, "A\n");
}

TEST_F(VarnexDbTest, CompactDropsDeadSpaceAndKeepsEveryRecord) {
  const std::string db = Fixture("PRINTER.RES", sample);
  {
    // Every edit writes a new copy of the record; the old one stays behind.
    RegisterPrinters();
    platform::TError error;
    auto database = TPrinterDatabase::Open(db, true, error);
    ASSERT_NE(database, nullptr) << error.Text();
    const std::string name(database->Index().At(0).Key);
    const auto printer = database->Get(name);
    ASSERT_NE(printer, nullptr);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(database->Put(*printer, name).Ok());
    ASSERT_TRUE(database->Put(*printer, "Deleted").Ok());
    ASSERT_TRUE(database->Delete("Deleted").Ok());
  }
  const std::string before = FileBytes(db);
  ASSERT_GT(before.size(), sample.size());
  const std::string exported = Db({"export", db}).out;

  const Outcome r = Db({"compact", db});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string after = FileBytes(db);
  EXPECT_EQ(r.out, db + ": " + std::to_string(before.size()) + " bytes before, " + std::to_string(after.size()) +
                       " after, " + Printers(names.size()) + "\n");
  EXPECT_LT(after.size(), before.size());
  EXPECT_EQ(Db({"check", db}).status, 0);
  // Every key and every record byte for byte: the export says so.
  EXPECT_EQ(Db({"export", db}).out, exported);
  EXPECT_EQ(Files(), std::vector<std::string>{"PRINTER.RES"});

  // Refused, as import over it is, while an editor has the file open for writing.
  {
    platform::TError error;
    const auto editor = TPrinterDatabase::Open(db, true, error);
    ASSERT_NE(editor, nullptr) << error.Text();
    const std::string text = Fixture("printers.toml", exported);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"compact", db}, std::vector<std::string>{"import", text, db}}) {
      const Outcome refused = Db(args);
      EXPECT_EQ(refused.status, 1) << args[0];
      EXPECT_EQ(refused.err, "varnex-db: " + db + ": another program has it open for writing\n") << "one line";
    }
    EXPECT_TRUE(FileBytes(db) == after);
    // Reading goes on meanwhile.
    EXPECT_EQ(Db({"export", db}).out, exported);
    fs::remove(text);
  }

  // A damaged file is refused and left as it is.
  const std::string damaged = Fixture("DAMAGED.RES", sample.substr(0, sample.size() - 10));
  EXPECT_EQ(Db({"compact", damaged}).status, 1);
  EXPECT_TRUE(FileBytes(damaged) == sample.substr(0, sample.size() - 10));
}

// A record that does not load as a printer is copied as it is, between sound ones that had dead
// space before them: the result is the container of the three records, nothing else.
TEST_F(VarnexDbTest, CompactCopiesAnUnreadableRecordAsItIs) {
  const std::string sound = damaged::Stored(*damaged::Sound());
  for (const damaged::TCase& c : damaged::Cases()) {
    SCOPED_TRACE(c.Name);
    const std::string record = c.Record();
    const std::string db = Fixture("PRINTER.RES", damaged::Database(record));
    {
      platform::TError error;
      const auto database = TPrinterDatabase::Open(db, true, error);
      ASSERT_NE(database, nullptr) << error.Text();
      const auto alpha = database->Get("Alpha");
      ASSERT_NE(alpha, nullptr);
      ASSERT_TRUE(database->Put(*alpha, "Alpha").Ok());
      ASSERT_TRUE(database->Put(*alpha, "Zeta").Ok());
    }
    const size_t before = FileBytes(db).size();
    ASSERT_GT(before, damaged::Database(record).size());

    const Outcome r = Db({"compact", db});
    EXPECT_EQ(r.status, 0) << r.err;
    // The new index grows in steps of 8: room for 8 items.
    const size_t indexAt = 12 + 2 * sound.size() + record.size();
    const std::string expected = Patch(damaged::Database(record), indexAt + 2, Le16(8));
    EXPECT_EQ(r.out, db + ": " + std::to_string(before) + " bytes before, " + std::to_string(expected.size()) +
                         " after, 3 printers\n");
    EXPECT_TRUE(FileBytes(db) == expected);
  }
}

TEST_F(VarnexDbTest, RepairFindsTheIndexThatTheHeaderMissed) {
  // A change cut short after its record and new index were written, before the header: the
  // header still names the old index position, which now holds the new record.
  const std::string db = Fixture("PRINTER.RES", sample);
  {
    RegisterPrinters();
    platform::TError error;
    auto database = TPrinterDatabase::Open(db, true, error);
    ASSERT_NE(database, nullptr) << error.Text();
    ASSERT_TRUE(database->Put(TPrinter(), "Added").Ok());
  }
  const std::string complete = FileBytes(db);
  // The old 12 bytes of header, with the old size and index position, in front of everything the
  // finished change wrote after them.
  const std::string torn = sample.substr(0, 12) + complete.substr(12);
  const std::string broken = Fixture("BROKEN.RES", torn);
  // Fatal, because the rest makes sense only if the torn file is really refused by the ordinary
  // commands.
  ASSERT_EQ(Db({"list", broken}).status, 1);

  const std::string out = (dir / "REPAIRED.RES").string();
  Outcome r = Db({"repair", broken, out});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("kept the index at offset "), std::string::npos) << r.out;
  // One more than the sample holds: the printer "Added" must be recovered too, as its record and
  // the new index were complete.
  EXPECT_NE(r.out.find(out + ": " + Printers(names.size() + 1) + ", "), std::string::npos) << r.out;
  // The same printers, byte for byte; the first lines of an export name the file.
  const auto printers = [](const std::string& text) { return text.substr(text.find("\nformat = 1\n")); };
  EXPECT_EQ(printers(Db({"export", out}).out), printers(Db({"export", db}).out));
  EXPECT_TRUE(FileBytes(broken) == torn);

  // OUT is never overwritten; a sound file is copied as it is.
  r = Db({"repair", broken, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("already exists"), std::string::npos);
  r = Db({"repair", db, (dir / "COPY.RES").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("not damaged"), std::string::npos) << r.out;

  // A record that no longer loads is reported lost; the others are kept.
  const std::string hurt = Fixture("HURT.RES", Patch(sample, 22, "\x34\x12"));
  const std::string kept = (dir / "KEPT.RES").string();
  r = Db({"repair", hurt, kept});
  // Status 1 although the output is written, so a script can tell a partial recovery from a full
  // one.
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("lost printer \"" + firstInFile + "\": its record at offset 12"), std::string::npos) << r.out;
  // All but the damaged printer must be kept, hence one fewer than the sample holds.
  EXPECT_NE(r.out.find(kept + ": " + Printers(names.size() - 1) + ", "), std::string::npos) << r.out;
  EXPECT_EQ(Db({"check", kept}).status, 0);

  // Nothing to find in a file whose only index was cut off.
  const std::string cut = Fixture("CUT.RES", sample.substr(0, 12) + complete.substr(12, complete.size() - 30));
  r = Db({"repair", cut, (dir / "NOTHING.RES").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing can be recovered"), std::string::npos) << r.out << r.err;
  // When nothing is recovered, not even an empty output file may appear.
  EXPECT_FALSE(fs::exists(dir / "NOTHING.RES"));
}

// A write that fails (here at the file-size limit, as on a full disk) leaves the old file as it
// was and no new file beside it, and is reported.
TEST_F(VarnexDbTest, AFailedWriteLeavesTheOldFile) {
  const std::string text = (dir / "printers.toml").string();
  ASSERT_EQ(Db({"export", Fixture("PRINTER.RES", sample), text}).status, 0);
  const std::string exported = FileBytes(text);
  const std::string empty = FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/EMPTY.RES");
  const std::string db = Fixture("EMPTY.RES", empty);
  fileSizeLimit = 4096;
  ASSERT_GT(sample.size(), fileSizeLimit);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import", text, db}, std::vector<std::string>{"compact", (dir / "PRINTER.RES").string()},
        std::vector<std::string>{"import", text, (dir / "NEW.RES").string()},
        std::vector<std::string>{"export", (dir / "PRINTER.RES").string(), text}}) {
    const Outcome r = Db(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("cannot be written: File too large"), std::string::npos) << r.err;
  }
  EXPECT_EQ(FileBytes(db), empty);
  EXPECT_TRUE(FileBytes((dir / "PRINTER.RES").string()) == sample);
  EXPECT_EQ(FileBytes(text), exported);
  EXPECT_EQ(Files(), (std::vector<std::string>{"EMPTY.RES", "PRINTER.RES", "printers.toml"}));
}

// The bash completion: commands (as --help lists them) in the first word; the printer names of
// FILE for the NAME of show, explain, lint and testpage, of A and B (each once) for diff's, the
// deleted printers' names for undelete's, quoted for the shell; the shell's own file completion
// elsewhere.
TEST_F(VarnexDbTest, BashCompletionOffersCommandsThenPrinterNames) {
  const std::string sampleFile = std::string(VARNEX_EXAMPLES_DIR) + "/PRINTER.RES";
  // DeskJet deleted with its name left in an older index record (after the back link, where
  // bytes are ignored), the FX-850 with none.
  const std::string deskJet = "HP DeskJet 500 (PCL 3)";
  const std::string withDeleted = Fixture("DELETED.RES", sample);
  const std::vector<TResourceItem> deleted = DeletePrinters(withDeleted, {"Epson FX-850 (ESC/P)", deskJet});
  ASSERT_EQ(deleted.size(), 2u);
  std::ofstream(withDeleted, std::ios::binary | std::ios::app)
      << Le32(deleted[1].Pos) + Le32(deleted[1].Size) + Str(deskJet);
  const std::string laserJets = "HP\\ LaserJet\\ 4\\ \\(PCL\\ 5\\)\nHP\\ LaserJet\\ III\\ \\(PCL\\ 5\\)\n";
  const std::string deskJetQuoted = "HP\\ DeskJet\\ 500\\ \\(PCL\\ 3\\)\n";
  const struct {
    std::vector<std::string> words;  // after the program's name; the last is being completed
    std::string offered;             // COMPREPLY, one per line
  } cases[] = {
      {{""},
       "list\nshow\ndump\ncheck\nkeys\nnew\nexport\nimport\ncompact\nrepair\nexplain\nlint\ntestpage\ndiff\ndeleted\n"
       "undelete\n--help\n--version\n"},
      {{"co"}, "compact\n"},
      {{"show", sampleFile, "HP L"}, laserJets},
      {{"show", sampleFile, "Z"}, ""},
      {{"explain", sampleFile, "HP L"}, laserJets},
      {{"lint", sampleFile, "HP L"}, laserJets},
      {{"testpage", sampleFile, "HP L"}, laserJets},
      {{"explain", sampleFile, "HP LaserJet 4 (PCL 5)", "--set"}, ""},
      // The printers of A, then those only in B.
      {{"diff", withDeleted, sampleFile, "HP"}, laserJets + deskJetQuoted},
      {{"diff", sampleFile, "HP"}, ""},  // B is a file
      {{"undelete", withDeleted, "H"}, deskJetQuoted},
      {{"undelete", withDeleted, "@"}, "@" + std::to_string(deleted[0].Pos) + "\n"},
      {{"undelete", withDeleted, "E"}, ""},  // the printers in the index are not deleted ones
      {{"check", "PRI"}, ""},  // left to the shell's file completion
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    std::string words;
    for (const std::string& w : c.words) words += " '" + w + "'";
    const std::string script = "source '" + std::string(VARNEX_COMPLETION) + "'; COMP_WORDS=('" +
                               VARNEX_DB + "'" + words + "); COMP_CWORD=" +
                               std::to_string(c.words.size()) +
                               "; _varnex_db; printf '%s\\n' \"${COMPREPLY[@]}\" | sed '/^$/d'";
    const Outcome r = platform::RunProgram("/bin/bash", {"-c", script}, dir.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.offered) << r.err;
  }
}

// compact and import replace the file under writers and each other: whenever both say they
// succeeded, the printer the import brought is there, and the file is whole.
TEST_F(VarnexDbTest, CompactAndImportRacingEachOtherLoseNothing) {
  const std::string db = Fixture("PRINTER.RES", sample);
  const std::string exported = Db({"export", db}).out;
  int both = 0;
  for (int round = 0; round < 20; ++round) {
    const std::string name = "Round " + std::to_string(round);
    const std::string text = Fixture("round.toml", exported + "\n[printer.\"" + name + "\"]\n");
    Outcome imported;
    std::thread importer([&] { imported = Db({"import", text, db}); });
    const Outcome compacted = Db({"compact", db});
    importer.join();
    ASSERT_EQ(Db({"check", db}).status, 0) << "round " << round;
    if (imported.status == 0 && compacted.status == 0) {
      ++both;
      EXPECT_NE(Db({"list", db}).out.find(name + "\n"), std::string::npos) << "round " << round;
    } else {
      // The one that lost the race says so, and the other did its work.
      const Outcome& refused = imported.status != 0 ? imported : compacted;
      EXPECT_NE(refused.err.find("another program has it open for writing"), std::string::npos) << refused.err;
    }
  }
  EXPECT_GT(both, 0);
}

// A new file left beside the database by an interrupted compact or import is removed by the next
// writing command, unless a program still holds it (it is being written).
TEST_F(VarnexDbTest, NewFilesLeftBehindAreRemovedUnlessHeld) {
  const std::string db = Fixture("PRINTER.RES", sample);
  Fixture(".PRINTER.RES.new-Ab12Cd", "left by a killed compact");
  const std::string held = Fixture(".PRINTER.RES.new-Xy34Zw", "being written");
  const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  Fixture(".OTHER.RES.new-Ab12Cd", "another file's");
  EXPECT_EQ(Db({"compact", db}).status, 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{".OTHER.RES.new-Ab12Cd", ".PRINTER.RES.new-Xy34Zw", "PRINTER.RES"}));
  ::close(fd);
  EXPECT_EQ(Db({"compact", db}).status, 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{".OTHER.RES.new-Ab12Cd", "PRINTER.RES"}));
}

// A writer killed in a change leaves the file damaged for every program that reads it without
// the journal, until one of ours opens it: list, the first, rolls the change back.
TEST_F(VarnexDbTest, ListRollsBackAKilledChange) {
  const std::string db = Fixture("PRINTER.RES", sample);
  KillInAPut(db, "Killed");
  ASSERT_NE(FileBytes(db), sample);
  // A copy of the directory made now, as cp -a makes it, is the same file to the journal.
  const fs::path copy = dir / "copy";
  fs::create_directory(copy);
  for (const char* name : {"PRINTER.RES", "PRINTER.RES-journal"}) fs::copy_file(dir / name, copy / name);
  for (const fs::path& path : {fs::path(db), copy / "PRINTER.RES"}) {
    const Outcome r = Db({"list", path.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Killed"), std::string::npos);
    EXPECT_TRUE(FileBytes(path.string()) == sample) << path;
    EXPECT_FALSE(fs::exists(path.string() + "-journal")) << path;
  }
}

TEST_F(VarnexDbTest, ExplainSplitsEveryCodeIntoCommands) {
  const std::string db = Fixture("PRINTER.RES", sample);
  Outcome r = Db({"explain", db, "Epson LQ-1170 (ESC/P2)"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Printer \"Epson LQ-1170 (ESC/P2)\": command set escp2 (Epson ESC/P 2 (24-pin)), the best "
                        "fit; ", 0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("Fonts \"Roman scalable 12pt\" code \"ESC x1 ESC k NUL  ESC X$ CAN  NUL\"\n"
                       "    0  ESC x1             select near letter quality (n = 49)\n"
                       "    3  ESC k NUL          select the Roman typeface (n = 0)\n"
                       "    6  ESC X$ CAN  NUL    select a scalable font at pitch 360/m, point size n/2 (m = 36, "
                       "nL nH = 24)\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("    0  ESC 3              line spacing n/180 inch; the printing program adds the value\n"),
            std::string::npos);
  EXPECT_EQ(r.out.find("\n!"), std::string::npos) << r.out;

  // Another set flags what it cannot explain; the 9-pin set knows no ESC X and no ESC q.
  r = Db({"explain", db, "Epson LQ-1170 (ESC/P2)", "--set", "escp"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("command set escp (Epson ESC/P (9-pin)), given; "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("!   0  ESC q\xE2\x98\xBA             no command of escp explains these bytes\n"), std::string::npos)
      << r.out;

  // The best fit of each family.
  for (const auto& [name, set] : {std::pair{"IBM Proprinter II", "proprinter"}, {"Oki Microline 320", "okidata"},
                                  {"HP DeskJet 500 (PCL 3)", "pcl3"}, {"HP LaserJet III (PCL 5)", "pcl5"},
                                  {"Star LC-10", "star"}, {"Citizen 120D", "escp"}}) {
    r = Db({"explain", db, name});
    EXPECT_NE(r.out.find("command set " + std::string(set) + " ("), std::string::npos) << name << r.out;
  }

  r = Db({"explain", db, "Epson LQ-1170 (ESC/P2)", "--set", "escp3"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no command set \"escp3\"; the sets: ascii, escp, escp2, okidata, pcl3, pcl5, proprinter, star"),
            std::string::npos)
      << r.err;
  r = Db({"explain", db, "Epson LQ-1170 (ESC/P2)", "--set"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("option --set of explain needs a value"), std::string::npos) << r.err;
  r = Db({"explain", db, "Epson"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not found"), std::string::npos) << r.err;
}

// The findings on the sample, each checked by hand: the Proprinters and the Microline 320 keep
// an empty code for the forms tractor, so a program that selects it sends nothing; the
// Okidata standard set has no ESC EM.
TEST_F(VarnexDbTest, LintFindsTheSamplesMistakesAndOnlyThose) {
  const std::string db = Fixture("PRINTER.RES", sample);
  Outcome r = Db({"lint", db});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "\"IBM Proprinter II\" Feeders \"Continuous forms\" code: the code is empty\n"
            "\"IBM Proprinter X24\" Feeders \"Continuous forms\" code: the code is empty\n"
            "\"Oki Microline 320\" Feeders \"Cut sheet feeder\" code, byte 0: ESC \xE2\x86\x93: no command of okidata "
            "explains these bytes\n"
            "\"Oki Microline 320\" Feeders \"Cut sheet feeder\" code, byte 2: 1: text, which no command of okidata "
            "explains\n"
            "\"Oki Microline 320\" Feeders \"Tractor\" code: the code is empty\n"
            "5 findings\n");
  r = Db({"lint", db, "-q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "5\n");
  r = Db({"lint", db, "Epson FX-850 (ESC/P)"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "0 findings\n");
  // Under a set that is not the printer's, its codes are findings.
  r = Db({"lint", db, "Epson FX-850 (ESC/P)", "--set", "pcl5", "--quiet"});
  EXPECT_EQ(r.status, 1);
  EXPECT_GT(std::stoi(r.out), 20) << r.out;
  EXPECT_EQ(Db({"lint", Fixture("EMPTY.RES", FileBytes(std::string(VARNEX_EXAMPLES_DIR) + "/EMPTY.RES"))}).out,
            "0 findings\n");
}

TEST_F(VarnexDbTest, TestPageGoesToStandardOutputOrAFile) {
  const std::string db = Fixture("PRINTER.RES", sample);
  const std::string golden = FileBytes(std::string(VARNEX_DB_TESTDATA) + "/testpage_escp.prn");
  Outcome r = Db({"testpage", db, "Epson FX-850 (ESC/P)"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == golden);
  const std::string page = (dir / "page.prn").string();
  r = Db({"testpage", db, "Epson FX-850 (ESC/P)", "-o", page});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(FileBytes(page) == golden);
  // Never over a database, the printer's own included.
  r = Db({"testpage", db, "Epson FX-850 (ESC/P)", "--output", db});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(db + ": holds a printer database; testpage leaves it as it is"), std::string::npos) << r.err;
  EXPECT_TRUE(FileBytes(db) == sample);
}

TEST_F(VarnexDbTest, DiffNamesExactlyWhatChanged) {
  const std::string a = Fixture("PRINTER.RES", sample);
  Outcome r = Db({"diff", a, a});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");

  // An import of an edited export: one code changed, one printer renamed, one mode added.
  std::string text = Db({"export", a}).out;
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("\"ESC x0 ESC M\"", "\"ESC x1 ESC M\"");  // the first: Citizen 120D's Draft 12 cpi
  replace("\"Star LC-10\"", "\"Star LC-10 II\"");
  const std::string edited = (dir / "EDITED.RES").string();
  ASSERT_EQ(Db({"import", Fixture("edited.toml", text), edited}).status, 0);
  r = Db({"diff", a, edited});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "changed: \"Citizen 120D\"\n"
            "  Fonts \"Draft 12 cpi\" code: \"ESC x0 ESC M\" -> \"ESC x1 ESC M\"\n"
            "only in A: \"Star LC-10\"\n"
            "only in B: \"Star LC-10 II\"\n");
  r = Db({"diff", a, edited, "Citizen 120D"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("changed: \"Citizen 120D\"\n", 0), 0u) << r.out;
  EXPECT_EQ(Db({"diff", a, edited, "Epson FX-850 (ESC/P)"}).status, 0);

  // Entries added and removed, values changed.
  {
    RegisterPrinters();
    platform::TError error;
    auto database = TPrinterDatabase::Open(edited, true, error);
    ASSERT_NE(database, nullptr) << error.Text();
    auto printer = database->Get("Epson FX-850 (ESC/P)");
    ASSERT_NE(printer, nullptr);
    printer->Modes.Insert(std::make_unique<TPrnMode>("Outline", "\x1Bq\x01", "\x1Bq"));
    int index = 0;
    ASSERT_TRUE(printer->Others.Search("Options", index));
    static_cast<TPrnOption*>(printer->Others.At(index))->Value = 30;
    ASSERT_TRUE(database->Put(*printer, "Epson FX-850 (ESC/P)").Ok());
  }
  r = Db({"diff", a, edited, "Epson FX-850 (ESC/P)"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "changed: \"Epson FX-850 (ESC/P)\"\n"
            "  Modes \"Outline\": only in B (on \"ESC q\xE2\x98\xBA\", off \"ESC q\")\n"
            "  Others \"Options\" line value: 36 -> 30\n");

  // A compacted copy holds the same printers.
  {
    RegisterPrinters();
    platform::TError error;
    auto database = TPrinterDatabase::Open(a, true, error);
    ASSERT_NE(database, nullptr) << error.Text();
    const auto printer = database->Get("Citizen 120D");
    ASSERT_TRUE(database->Put(*printer, "Citizen 120D").Ok());
  }
  const std::string compacted = Fixture("COMPACTED.RES", FileBytes(a));
  ASSERT_EQ(Db({"compact", compacted}).status, 0);
  EXPECT_FALSE(FileBytes(compacted) == FileBytes(a));
  r = Db({"diff", a, compacted});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");

  // Trouble is 2, as for diff(1).
  r = Db({"diff", a, (dir / "MISSING.RES").string()});
  EXPECT_EQ(r.status, 2);
  r = Db({"diff", a, compacted, "Nobody"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("printer \"Nobody\" is neither in"), std::string::npos) << r.err;
}

TEST_F(VarnexDbTest, DeletedPrintersComeBackByteForByte) {
  const std::string db = Fixture("PRINTER.RES", sample);
  const std::string fx = "Epson FX-850 (ESC/P)";
  const std::string deskJet = "HP DeskJet 500 (PCL 3)";
  const std::vector<TResourceItem> deleted = DeletePrinters(db, {fx, deskJet});
  ASSERT_EQ(deleted.size(), 2u);
  const TResourceItem fxItem = deleted[0];
  const TResourceItem deskJetItem = deleted[1];
  const std::string fxRecord = sample.substr(fxItem.Pos, fxItem.Size);
  const std::string deskJetRecord = sample.substr(deskJetItem.Pos, deskJetItem.Size);
  const auto row = [](const TResourceItem& item, const std::string& name) {
    char line[128];
    std::snprintf(line, sizeof line, "%10u %10u  %s\n", item.Pos, item.Size, name.c_str());
    return std::string(line);
  };
  // A delete writes the index again in place, so no older index is left to name them.
  Outcome r = Db({"deleted", db});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "  position       size  name\n" + row(fxItem, "@" + std::to_string(fxItem.Pos) + " (no name left)") +
                       row(deskJetItem, "@" + std::to_string(deskJetItem.Pos) + " (no name left)") + db +
                       ": 2 deleted printer records\n");
  // An older index record that survived (here after the back link, where bytes are ignored)
  // gives the name.
  std::ofstream(db, std::ios::binary | std::ios::app) << Le32(deskJetItem.Pos) + Le32(deskJetItem.Size) + Str(deskJet);
  r = Db({"deleted", db});
  EXPECT_NE(r.out.find(row(deskJetItem, "\"" + deskJet + "\"")), std::string::npos) << r.out;

  // Refused while an editor has the file open, as every write is.
  {
    platform::TError error;
    const auto editor = TPrinterDatabase::Open(db, true, error);
    ASSERT_NE(editor, nullptr) << error.Text();
    const std::string before = FileBytes(db);
    r = Db({"undelete", db, deskJet});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(db + ": another program has it open for writing"), std::string::npos) << r.err;
    EXPECT_TRUE(FileBytes(db) == before);
  }

  // Under its old name; under a new one, as a record without a name needs.
  r = Db({"undelete", db, deskJet});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, db + ": printer \"" + deskJet + "\" written back from the record at " +
                       std::to_string(deskJetItem.Pos) + " (" + std::to_string(deskJetItem.Size) + " bytes)\n");
  const std::string atFx = "@" + std::to_string(fxItem.Pos);
  r = Db({"undelete", db, atFx});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("has no name left; give it one with --as NEW"), std::string::npos) << r.err;
  r = Db({"undelete", db, atFx, "--as", deskJet});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("printer \"" + deskJet + "\" exists; give another name with --as NEW"), std::string::npos);
  r = Db({"undelete", db, atFx, "--as", "Epson FX-850 again"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = Db({"undelete", db, "Nobody"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no deleted printer \"Nobody\""), std::string::npos) << r.err;

  EXPECT_EQ(Db({"check", db}).status, 0);
  {
    platform::TError error;
    const auto database = TPrinterDatabase::Open(db, false, error);
    ASSERT_NE(database, nullptr) << error.Text();
    const std::string bytes = FileBytes(db);
    int index = 0;
    ASSERT_TRUE(database->Index().Search(deskJet, index));
    EXPECT_TRUE(bytes.substr(database->Index().At(index).Pos, database->Index().At(index).Size) == deskJetRecord);
    ASSERT_TRUE(database->Index().Search("Epson FX-850 again", index));
    EXPECT_TRUE(bytes.substr(database->Index().At(index).Pos, database->Index().At(index).Size) == fxRecord);
  }
  // The old copies stay until compact.
  EXPECT_NE(Db({"deleted", db}).out.find(": 2 deleted printer records\n"), std::string::npos);
  ASSERT_EQ(Db({"compact", db}).status, 0);
  EXPECT_EQ(Db({"deleted", db}).out, db + ": 0 deleted printer records\n");
}

// Options belong to their command.
TEST_F(VarnexDbTest, AnOptionOfAnotherCommandIsAUsageError) {
  const Outcome r = Db({"lint", "PRINTER.RES", "--as", "x"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown option --as for lint"), std::string::npos) << r.err;
}

}  // namespace
