/*
 * Runs TPrinterDatabase against real files in a fresh temporary directory and compares the bytes
 * on disk with ones built by hand. A test seeds the file with Write, changes it through a database
 * from Open, then reads it back past the database with Bytes, or with DiskIndex, which also vets
 * the structure and the indexed records. Since a change has to be on disk when Put or Delete
 * returns, several tests compare both before and after the database is destroyed. Destroying a
 * writer also gives up its lock, so it has to come before the next writable Open of the same path.
 */
#include "printers/printer_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "framework/objects/container_bytes_testing.h"
#include "printers/damaged_records_testing.h"
#include "printers/printer_scan.h"
#include "printers/stream_testing.h"

namespace {

namespace fs = std::filesystem;


// The parts add up to 27 bytes: a 12-byte header, a 7-byte empty index and an 8-byte back link.
// The tests below seed their file with this, so their first record lands at 12, where the empty
// index stood.
const std::string kEmpty = Hex("46 42 50 52 13 00 00 00 0C 00 00 00 00 00 00 00 08 00 00 46 42 42 4C 1B 00 00 00");
// Seven bytes, as the record walk reads a list: count 0, capacity 1, growth step 1, then the
// duplicates byte. A new printer is therefore 4 + 6 * 7 = 46 bytes, the 46 in the offsets below,
// and the first index after one such record stands at 12 + 46 = 58.
const std::string kEmptyList = Hex("00 00 01 00 01 00 00");
const std::string kNewPrinter =
    Hex("52 4E 00 01") + kEmptyList + kEmptyList + kEmptyList + kEmptyList + kEmptyList + kEmptyList;

class PrinterDatabaseTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPrinters(); }
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/printer_db_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    path = (dir / "PRINTER.RES").string();
  }
  // Symbolic links are removed themselves and not followed, so the links a test makes to a device
  // or to itself do no harm here.
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  // Reads through a handle of its own, so it shows what has reached the file even while a database
  // holds it open. A missing file gives an empty string.
  std::string Bytes() const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A function that returns a value cannot use ASSERT_NE, so a failed open is recorded and nullptr
  // still reaches the caller.
  std::unique_ptr<TPrinterDatabase> Open(bool writable = true) {
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, writable, error);
    EXPECT_NE(db, nullptr) << error.Text();
    return db;
  }
  // The bytes on disk, after checking that they form a valid database; its Index is the one on disk.
  TContainer DiskIndex() const {
    auto s = StreamOf(Bytes());
    TContainer c = CheckPrinterDatabase(*s);
    EXPECT_TRUE(c.Ok()) << c.Problems[0].Message;
    return c;
  }

  fs::path dir;
  std::string path;
};

TEST_F(PrinterDatabaseTest, WritesTheEmptyDatabase) {
  TMemoryStream s;
  TPrinterDatabase::WriteEmpty(s);
  EXPECT_EQ(StreamBytes(s), kEmpty);
}

TEST_F(PrinterDatabaseTest, FirstPrinterGoesAt12AndTheIndexAt58) {
  Write(kEmpty);
  auto db = Open();
  EXPECT_EQ(db->Index().Count(), 0);
  ASSERT_TRUE(db->Put(TPrinter(), "Epson").Ok());
  // On disk at once, before the database is closed.
  const std::string index = Hex("01 00 08 00 08 00") + Le32(12) + Le32(46) + "\x05" "Epson" + '\0';
  // With "Epson" the index takes 6 + 8 + 6 + 1 = 21 bytes, so the header holds 58 + 21 = 79, where
  // the back link begins, and the back link holds 79 + 8 = 87, the length of the whole file.
  const std::string expected = "FBPR" + Le32(58 + index.size()) + Le32(58) + kNewPrinter + index + "FBBL" +
                               Le32(58 + index.size() + 8);
  EXPECT_EQ(Bytes(), expected);
  db.reset();
  EXPECT_EQ(Bytes(), expected);
}

TEST_F(PrinterDatabaseTest, EveryChangeIsOnDiskAsAValidDatabase) {
  Write(kEmpty);
  auto db = Open();
  TPrinter withFont;
  withFont.Fonts.Insert(std::make_unique<TPrnFont>("Pica", "\x1BP", "", *Real48::FromDouble(10)));

  ASSERT_TRUE(db->Put(TPrinter(), "HP").Ok());
  ASSERT_TRUE(db->Put(TPrinter(), "Epson").Ok());
  TContainer disk = DiskIndex();
  ASSERT_EQ(disk.Index.Count(), 2);
  // The index is in key order and not in file order: HP was stored first, at 12, and Epson second,
  // at 58 where the index had been.
  EXPECT_EQ(disk.Index.At(0).Key, "Epson");
  EXPECT_EQ(disk.Index.At(0).Pos, 58u);

  // The same key again: a second copy at the end of the objects, the first stays as dead space.
  const size_t before = Bytes().size();
  ASSERT_TRUE(db->Put(withFont, "Epson").Ok());
  disk = DiskIndex();
  EXPECT_EQ(disk.Index.At(0).Pos, 104u);
  // The new index has the same keys as the old one and so the same length, which means the file
  // grows by exactly the size of the new record.
  EXPECT_EQ(Bytes().size(), before + disk.Index.At(0).Size);
  EXPECT_EQ(Bytes().substr(58, 46), kNewPrinter);

  ASSERT_TRUE(db->Delete("HP").Ok());
  disk = DiskIndex();
  ASSERT_EQ(disk.Index.Count(), 1);
  EXPECT_EQ(disk.Index.At(0).Key, "Epson");
  ASSERT_TRUE(db->Delete("missing").Ok());

  // Case makes a different name.
  ASSERT_TRUE(db->Put(TPrinter(), "epson").Ok());
  EXPECT_EQ(DiskIndex().Index.Count(), 2);
  const std::string last = Bytes();
  const size_t lastSize = last.size();
  db.reset();
  EXPECT_EQ(Bytes(), last);

  auto reopened = Open();
  const auto loaded = reopened->Get("Epson");
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Fonts.Count(), 1);
  // The cast is unchecked. It relies on Get having vetted the record, since the scan refuses a
  // Fonts list that holds anything but font entries.
  EXPECT_EQ(static_cast<TPrnFont*>(loaded->Fonts.At(0))->Code, "\x1BP");
  EXPECT_NE(reopened->Get("epson"), nullptr);
  // The bytes of HP are still in the file as dead space; only its index entry is gone, and that
  // alone decides what Get finds.
  EXPECT_EQ(reopened->Get("HP"), nullptr);
  EXPECT_FALSE(reopened->Contains("HP"));
  reopened.reset();
  EXPECT_EQ(Bytes().size(), lastSize);
}

TEST_F(PrinterDatabaseTest, ClosedFileHasTheContainerLayout) {
  Write(kEmpty);
  auto db = Open();
  TPrinter b;
  // The literals are split because a hex escape takes in every hex digit that follows: E and F
  // would become part of the number. The P in "\x1BP" above is no hex digit and needs no split.
  b.Modes.Insert(std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"));
  ASSERT_TRUE(db->Put(TPrinter(), "A").Ok());
  ASSERT_TRUE(db->Put(b, "B").Ok());
  ASSERT_TRUE(db->Put(TPrinter(), "A").Ok());
  ASSERT_TRUE(db->Delete("B").Ok());
  db.reset();
  // Objects in writing order, dead copies in place, the index after the last object.
  TMemoryStream bStream;
  bStream.Put(&b);
  const std::string bBytes = StreamBytes(bStream);
  // Three records precede the index: the first A, B, and the second A. The live A is the last of
  // them, so its position is indexPos - 46.
  const uint32_t indexPos = static_cast<uint32_t>(12 + 46 + bBytes.size() + 46);
  const std::string index = Hex("01 00 08 00 08 00") + Le32(indexPos - 46) + Le32(46) + "\x01" "A" + '\0';
  const uint32_t size = indexPos + static_cast<uint32_t>(index.size());
  const std::string expected =
      "FBPR" + Le32(size) + Le32(indexPos) + kNewPrinter + bBytes + kNewPrinter + index + "FBBL" + Le32(size + 8);
  // Only the front is compared, because Delete shortens the index and the file is not truncated.
  // Dropping B takes its entry of 4 + 4 + 1 + 1 = 10 bytes out of the index, so old bytes remain
  // behind the new back link.
  EXPECT_EQ(Bytes().substr(0, expected.size()), expected);
}

TEST_F(PrinterDatabaseTest, ReadingLeavesTheFileUnchanged) {
  Write(kEmpty);
  {
    auto db = Open();
    ASSERT_TRUE(db->Put(TPrinter(), "A").Ok());
    ASSERT_TRUE(db->Put(TPrinter(), "B").Ok());
  }
  const std::string bytes = Bytes();
  {
    // Opened for writing although it only reads, so that a write on closing an unchanged database
    // would show up in the comparison below.
    auto db = Open();
    EXPECT_NE(db->Get("A"), nullptr);
    EXPECT_NE(db->Get("B"), nullptr);
    platform::TError error;
    EXPECT_EQ(db->Get("C", &error), nullptr);
    EXPECT_EQ(error.Code, platform::TErrorCode::kNotFound);
    EXPECT_EQ(error.Message, "printer \"C\" not found");
  }
  EXPECT_EQ(Bytes(), bytes);
}

TEST_F(PrinterDatabaseTest, DamagedFilesAreRefusedAndLeftAlone) {
  std::string one = kEmpty;
  {
    Write(kEmpty);
    auto db = Open();
    ASSERT_TRUE(db->Put(TPrinter(), "P").Ok());
    db.reset();
    one = Bytes();
  }
  // Both records are sound and only the key order is wrong, so the refusal has to come from the
  // index check.
  const std::string two = Container({{"B", kNewPrinter}, {"A", kNewPrinter}});
  // The cases cut or patch a valid file of 83 bytes: header 12, record 46, index 17, back link 8.
  // In the last one the position of P becomes 40, so its 46 bytes would end at 86, beyond the
  // index at 58.
  const struct {
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"", "no \"FBPR\" header"},
      {"Just some text, not a database at all.", "no \"FBPR\" header"},
      {one.substr(0, one.size() - 3), "does not fit the file"},
      {one.substr(0, 8) + Le32(500) + one.substr(12), "the index position 500 at 8 lies outside"},
      {one.substr(0, one.size() - 4) + Le32(9), "back link length 9"},
      {two, "out of order"},
      // The record of P placed past the end of the objects.
      {Patch(one, 58 + 6, Le32(40)), "lies"},
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    platform::TError error;
    EXPECT_EQ(TPrinterDatabase::Open(path, true, error), nullptr) << c.problem;
    EXPECT_EQ(error.Code, platform::TErrorCode::kDamaged);
    EXPECT_EQ(error.File, path);
    EXPECT_NE(error.Message.find(c.problem), std::string::npos) << error.Message;
    // The open asked for write access, so unchanged bytes show that the refusal came before
    // anything was written.
    EXPECT_EQ(Bytes(), c.bytes);
  }
}

// One printer that cannot be read leaves the others usable: it is listed, reading it says why,
// Delete removes it, and writing the others touches none of its bytes.
class UnreadablePrinterTest : public PrinterDatabaseTest, public testing::WithParamInterface<damaged::TCase> {};

TEST_P(UnreadablePrinterTest, IsRefusedAloneAndTheOthersStayUsable) {
  const std::string bytes = damaged::Database(GetParam().Record());
  Write(bytes);
  // Every stored record, from the end of the header to the index.
  const std::string objects = bytes.substr(12, ReadContainer(*StreamOf(bytes), false).IndexPos - 12);
  // Opening checks the container and not the records, so the database opens and Broken still
  // counts among the three.
  auto db = Open();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->Index().Count(), 3);
  platform::TError error;
  EXPECT_EQ(db->Get("Broken", &error), nullptr);
  EXPECT_EQ(error.Code, platform::TErrorCode::kDamaged);
  EXPECT_EQ(error.File, path);
  EXPECT_NE(error.Message.find("printer \"Broken\": " + GetParam().Problem()), std::string::npos) << error.Message;
  // A failed read leaves the stream usable.
  for (const char* name : {"Alpha", "Zeta"}) {
    const auto printer = db->Get(name, &error);
    ASSERT_NE(printer, nullptr) << error.Text();
    EXPECT_EQ(printer->Fonts.Count(), 1);
  }
  ASSERT_TRUE(db->Put(*damaged::Sound(), "Zeta").Ok());
  ASSERT_TRUE(db->Delete("Broken").Ok());
  EXPECT_FALSE(db->Contains("Broken"));
  db.reset();
  const std::string after = Bytes();
  // The new Zeta was written where the old index began, so the comparison stops there. Before that
  // point even the replaced Zeta and the deleted Broken must keep their bytes.
  EXPECT_TRUE(after.compare(12, objects.size(), objects) == 0) << "a stored record changed";
  // The check follows the index, so the dead bytes of Broken are no longer vetted and the file
  // passes with Alpha and Zeta.
  EXPECT_EQ(DiskIndex().Index.Count(), 2);

  // The whole-file check still vets every record.
  Write(bytes);
  // A file that cannot be opened is reported through error, damage inside it through Problems, so
  // both are looked at.
  const TContainer checked = TPrinterDatabase::Check(path, error);
  ASSERT_TRUE(error.Ok()) << error.Text();
  ASSERT_FALSE(checked.Ok());
  EXPECT_NE(checked.Problems[0].Message.find(GetParam().Problem()), std::string::npos) << checked.Problems[0].Message;
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Damage, UnreadablePrinterTest, testing::ValuesIn(damaged::Cases()),
                         [](const testing::TestParamInfo<damaged::TCase>& info) { return info.param.Name; });

TEST_F(PrinterDatabaseTest, MissingAndReadOnlyFilesAreReported) {
  platform::TError error;
  EXPECT_EQ(TPrinterDatabase::Open(path, true, error), nullptr);
  EXPECT_EQ(error.Code, platform::TErrorCode::kNotFound);
  EXPECT_EQ(error.Text(), path + ": No such file or directory");

  Write(kEmpty);
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(TPrinterDatabase::Open(path, true, error), nullptr);
  EXPECT_EQ(error.Code, platform::TErrorCode::kReadOnly);
  EXPECT_EQ(error.File, path);
  EXPECT_EQ(error.Message, "it is read-only");
  // Read-only access still reads, and refuses to write without touching the file.
  auto db = Open(false);
  ASSERT_NE(db, nullptr);
  const platform::TError put = db->Put(TPrinter(), "X");
  EXPECT_EQ(put.Code, platform::TErrorCode::kReadOnly);
  EXPECT_EQ(put.Message, "the database was opened read-only");
  EXPECT_EQ(db->Delete("X").Code, platform::TErrorCode::kReadOnly);
  EXPECT_FALSE(db->Contains("X"));
  db.reset();
  EXPECT_EQ(Bytes(), kEmpty);
}

TEST_F(PrinterDatabaseTest, OnlyRegularFilesOpenAndWithoutWaiting) {
  // A plain blocking open of a pipe with nobody at the other end would wait, so a mistake here
  // shows as a hanging test and not as a failed expectation.
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  for (const bool writable : {false, true}) {
    platform::TError error;
    EXPECT_EQ(TPrinterDatabase::Open(path, writable, error), nullptr);
    EXPECT_EQ(error.Code, platform::TErrorCode::kCannotOpen);
    EXPECT_EQ(error.Message, "it is a named pipe, not a file");
  }
  // The check and the plain reading stream too.
  platform::TError checked;
  EXPECT_FALSE(TPrinterDatabase::Check(path, checked).HeaderFound);
  EXPECT_EQ(checked.Code, platform::TErrorCode::kCannotOpen);
  platform::TError read;
  EXPECT_EQ(TPrinterDatabase::OpenForReading(path, read), nullptr);
  EXPECT_EQ(read.Code, platform::TErrorCode::kCannotOpen);
  // Each kind of entry that is there but no file says what it is, for reading and for writing.
  const std::string sub = (dir / "sub").string();
  fs::create_directory(sub);
  const std::string device = (dir / "device").string();
  fs::create_symlink("/dev/null", device);
  const std::string loop = (dir / "loop").string();
  // The link points to itself, so resolving it fails with ELOOP and the expected cause is the
  // system's own text.
  fs::create_symlink(loop, loop);
  const struct {
    std::string path;
    const char* cause;
  } kinds[] = {{sub, "it is a directory"}, {device, "it is a device, not a file"}, {loop, std::strerror(ELOOP)}};
  for (const auto& k : kinds) {
    for (const bool writable : {false, true}) {
      platform::TError error;
      EXPECT_EQ(TPrinterDatabase::Open(k.path, writable, error), nullptr) << k.path;
      EXPECT_EQ(error.Code, platform::TErrorCode::kCannotOpen) << k.path;
      EXPECT_EQ(error.Message, k.cause) << k.path << " writable " << writable;
    }
  }
}

TEST_F(PrinterDatabaseTest, OneWriterAtATime) {
  Write(kEmpty);
  auto writer = Open();
  platform::TError error;
  // An flock lock belongs to the open file and not to the process, so a second open within this
  // one test process is refused just as one from another program would be.
  EXPECT_EQ(TPrinterDatabase::Open(path, true, error), nullptr);
  EXPECT_EQ(error.Code, platform::TErrorCode::kInUse);
  EXPECT_EQ(error.File, path);
  // Readers are not held up by the writer.
  ASSERT_TRUE(writer->Put(TPrinter(), "A").Ok());
  auto reader = Open(false);
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->Contains("A"));
  writer.reset();
  EXPECT_NE(Open(), nullptr);
}

}  // namespace
