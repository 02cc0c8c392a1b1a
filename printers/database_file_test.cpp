// The printer database under failure: a power loss replayed at every write boundary of a change
// (with the writes not yet synced dropped in every combination), a write error at every step,
// the file-size limit, a journal that is not the file's own, and a stream that writes nothing but
// the container's bytes when nothing fails.
#include "printers/database_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "printers/database_testing.h"
#include "printers/printer_database.h"

namespace {

namespace fs = std::filesystem;
using platform::TErrorCode;

// Records every change to the files, passing each on; or makes the change number FailAt (and,
// with FailOn, every later one) fail with Code.
class TRecordingOps : public TFileOps {
 public:
  struct TOp {
    enum TKind { kCreate, kWrite, kSync, kTruncate, kSyncDirectory, kRemove } Kind;
    bool Journal;  // to the journal, else to the database
    off_t At = 0;
    std::string Bytes;
  };

  int Create(const std::string& path) override {
    if (Failing()) return -1;
    JournalFd = TFileOps::Create(path);
    Ops.push_back({TOp::kCreate, true, 0, {}});
    return JournalFd;
  }
  int Write(int fd, const void* buf, size_t count, off_t at) override {
    if (Failing()) return -1;
    Ops.push_back({TOp::kWrite, fd == JournalFd, at, std::string(static_cast<const char*>(buf), count)});
    return TFileOps::Write(fd, buf, count, at);
  }
  int Sync(int fd) override {
    if (Failing()) return -1;
    if (FailFileSyncs && fd != JournalFd) {
      errno = EIO;
      return -1;
    }
    Ops.push_back({TOp::kSync, fd == JournalFd, 0, {}});
    return TFileOps::Sync(fd);
  }
  int Truncate(int fd, off_t size) override {
    if (Failing()) return -1;
    Ops.push_back({TOp::kTruncate, fd == JournalFd, size, {}});
    return TFileOps::Truncate(fd, size);
  }
  int SyncDirectoryOf(const std::string& path) override {
    if (Failing()) return -1;
    Ops.push_back({TOp::kSyncDirectory, true, 0, {}});
    return TFileOps::SyncDirectoryOf(path);
  }
  int Remove(const std::string& path) override {
    if (Failing()) return -1;
    Ops.push_back({TOp::kRemove, true, 0, {}});
    return TFileOps::Remove(path);
  }

  std::vector<TOp> Ops;
  int FailAt = -1;
  bool FailOn = false;
  int Code = ENOSPC;
  bool FailFileSyncs = false;  // every sync of the database fails with EIO

 private:
  bool Failing() {
    const int n = Calls++;
    if (FailAt < 0 || n < FailAt || (n > FailAt && !FailOn)) return false;
    errno = Code;
    return true;
  }
  int Calls = 0;
  int JournalFd = -1;
};

class DatabaseFileTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPrinters(); }

  std::string Db() const { return dir.File("PRINTER.RES"); }
  std::string Journal() const { return TDatabaseFile::JournalPath(Db()); }

  // A database of a few printers, and the states before and after change on it, recorded.
  void Prepare(const std::function<platform::TError(TPrinterDatabase&)>& change) {
    WriteDatabase(Db(), 3, 40);
    initial = FileBytes(Db());
    before = StateOf(Db());
    TRecordingOps ops;
    {
      auto db = OpenDatabase(Db(), true, ops);
      ASSERT_TRUE(change(*db).Ok());
    }
    recorded = ops.Ops;
    changed = FileBytes(Db());
    after = StateOf(Db());
    ASSERT_NE(before, after);
    // Only the journal has gone: the change wrote nothing beside the database.
    EXPECT_FALSE(fs::exists(Journal()));
  }

  // The files as they would be on disk after the first `count` recorded changes, of which those
  // in `lost` never reached the disk.
  void Replay(size_t count, const std::vector<bool>& lost) {
    fs::remove(Journal());
    SetFileBytes(Db(), initial);
    const int db = ::open(Db().c_str(), O_RDWR);
    int journal = -1;
    for (size_t i = 0; i < count; ++i) {
      const TRecordingOps::TOp& op = recorded[i];
      if (lost[i]) continue;
      if (op.Kind == TRecordingOps::TOp::kCreate) journal = ::open(Journal().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
      const int fd = op.Journal ? journal : db;
      if (fd < 0) continue;
      if (op.Kind == TRecordingOps::TOp::kWrite) {
        ASSERT_EQ(::pwrite(fd, op.Bytes.data(), op.Bytes.size(), op.At), ssize_t(op.Bytes.size()));
      }
      if (op.Kind == TRecordingOps::TOp::kTruncate) {
        ASSERT_EQ(::ftruncate(fd, op.At), 0);
      }
      if (op.Kind == TRecordingOps::TOp::kRemove) {
        ::close(journal);
        journal = -1;
        fs::remove(Journal());
      }
    }
    if (journal >= 0) ::close(journal);
    ::close(db);
  }

  // Which of the first `count` changes a power loss at that point may have lost: writes,
  // truncations and removals not followed by a sync of their file, the journal's creation until
  // its directory is synced.
  std::vector<size_t> Unsynced(size_t count) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < count; ++i) {
      bool synced = false;
      for (size_t j = i + 1; j < count && !synced; ++j) {
        const auto& later = recorded[j];
        synced = recorded[i].Kind == TRecordingOps::TOp::kCreate
                     ? later.Kind == TRecordingOps::TOp::kSyncDirectory
                     : later.Kind == TRecordingOps::TOp::kSync && later.Journal == recorded[i].Journal;
      }
      const auto kind = recorded[i].Kind;
      if (!synced && kind != TRecordingOps::TOp::kSync && kind != TRecordingOps::TOp::kSyncDirectory) out.push_back(i);
    }
    return out;
  }

  void ExpectBeforeOrAfterAtEveryCut() {
    int trials = 0;
    for (size_t count = 0; count <= recorded.size(); ++count) {
      const std::vector<size_t> unsynced = Unsynced(count);
      ASSERT_LT(unsynced.size(), 10u);
      for (uint32_t mask = 0; mask < (1u << unsynced.size()); ++mask) {
        std::vector<bool> lost(recorded.size(), false);
        for (size_t b = 0; b < unsynced.size(); ++b) lost[unsynced[b]] = (mask >> b & 1) != 0;
        Replay(count, lost);
        ++trials;
        // A reader sees what a writer then finds, and both the state before or after.
        const TDatabaseState seen = StateOf(Db(), false);
        const TDatabaseState found = StateOf(Db());
        ASSERT_TRUE(found == before || found == after) << "cut after " << count << " of " << recorded.size();
        ASSERT_TRUE(seen == found) << "cut after " << count;
        // Byte for byte: a roll-back leaves nothing of the change, not even past the old end.
        ASSERT_EQ(FileBytes(Db()), found == before ? initial : changed) << "cut after " << count;
        // The complete change is never lost once it was synced.
        if (count == recorded.size() && mask == 0) {
          EXPECT_TRUE(found == after);
        }
        EXPECT_FALSE(fs::exists(Journal()));
      }
    }
    EXPECT_GT(trials, static_cast<int>(recorded.size()));
  }

  TScratch dir;
  std::string initial;
  std::string changed;  // the file's bytes after the change
  TDatabaseState before;
  TDatabaseState after;
  std::vector<TRecordingOps::TOp> recorded;
};

TEST_F(DatabaseFileTest, PowerLossInAPutOfANewPrinterLeavesBeforeOrAfter) {
  Prepare([](TPrinterDatabase& db) { return db.Put(*MarkedPrinter(7, 30), "New printer"); });
  ExpectBeforeOrAfterAtEveryCut();
}

TEST_F(DatabaseFileTest, PowerLossInAPutOverAnExistingPrinterLeavesBeforeOrAfter) {
  Prepare([](TPrinterDatabase& db) { return db.Put(*MarkedPrinter(8, 2), NameOf(1)); });
  ExpectBeforeOrAfterAtEveryCut();
}

TEST_F(DatabaseFileTest, PowerLossInADeleteLeavesBeforeOrAfter) {
  Prepare([](TPrinterDatabase& db) { return db.Delete(NameOf(0)); });
  ExpectBeforeOrAfterAtEveryCut();
}

// A write error at any step of a change: the change is reported failed and the database, in
// memory and on disk, is as before; except that a failure in emptying or removing the journal
// after the file was synced loses nothing (the change is whole on disk).
TEST_F(DatabaseFileTest, AWriteErrorAtAnyStepLeavesTheDatabaseAsBefore) {
  struct TChange {
    const char* Name;
    std::function<platform::TError(TPrinterDatabase&)> Run;
  } changes[] = {
      {"put", [](TPrinterDatabase& db) { return db.Put(*MarkedPrinter(9, 30), "New printer"); }},
      {"delete", [](TPrinterDatabase& db) { return db.Delete(NameOf(2)); }},
  };
  for (const TChange& change : changes) {
    Prepare(change.Run);
    size_t synced = 0;  // the step that makes the change durable
    for (size_t i = 0; i < recorded.size(); ++i) {
      if (recorded[i].Kind == TRecordingOps::TOp::kSync && !recorded[i].Journal) synced = i;
    }
    for (const bool persistent : {false, true}) {
      for (size_t step = 0; step < recorded.size(); ++step) {
        SetFileBytes(Db(), initial);
        TRecordingOps ops;
        ops.FailAt = static_cast<int>(step);
        ops.FailOn = persistent;
        const bool done = step > synced;
        {
          auto db = OpenDatabase(Db(), true, ops);
          const platform::TError error = change.Run(*db);
          if (done) {
            EXPECT_TRUE(error.Ok()) << change.Name << " step " << step;
          } else {
            ASSERT_FALSE(error.Ok()) << change.Name << " step " << step;
            EXPECT_EQ(error.Code, TErrorCode::kIo);
            EXPECT_EQ(error.File, Db());
            EXPECT_NE(error.Message.find("No space left on device"), std::string::npos) << error.Message;
          }
          if (!persistent) {
            EXPECT_TRUE(StateOf(*db) == (done ? after : before)) << change.Name << " step " << step;
          }
        }
        // A disk that kept failing may have left the journal: the next open rolls back what the file
        // does not hold whole. (A sync that failed may still have left all of the change there.)
        const TDatabaseState found = StateOf(Db());
        if (persistent && !done) {
          EXPECT_TRUE(found == before || found == after) << change.Name << " step " << step;
        } else {
          EXPECT_TRUE(found == (done ? after : before)) << change.Name << " step " << step;
        }
      }
    }
  }
}

// At the file-size limit (SIGXFSZ ignored, as a shell's ulimit -f leaves it) a Put that would
// grow the file fails with its cause and is rolled back: the file is as it was, byte for byte, no
// journal stays, and the database goes on working. Also when the limit lies below the file's end,
// where not even the old bytes could be written back over themselves.
TEST_F(DatabaseFileTest, AtTheFileSizeLimitAPutFailsAndChangesNothing) {
  WriteDatabase(Db(), 3, 40);
  initial = FileBytes(Db());
  for (const off_t limit : {static_cast<off_t>(initial.size() + 64), static_cast<off_t>(initial.size() - 300)}) {
    SCOPED_TRACE(limit);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      ::setrlimit(RLIMIT_FSIZE, &rl);
      platform::TError error;
      auto db = TPrinterDatabase::Open(Db(), true, error);
      if (!db) ::_exit(2);
      const platform::TError put = db->Put(*MarkedPrinter(1, 200), "Too big");
      if (put.Ok() || put.Message != "File too large" || db->Contains("Too big")) ::_exit(3);
      // Still usable: the records read, and the journal is gone already.
      if (!db->Get(NameOf(1)) || ::access(TDatabaseFile::JournalPath(Db()).c_str(), F_OK) == 0) ::_exit(4);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileBytes(Db()), initial);
    EXPECT_FALSE(fs::exists(Journal()));
  }
}

// With every sync of the database failing, no change is saved and each says so; none is there
// at the next open, also when all of its new bytes reached the disk while the bytes written back
// did not (a sync that failed says nothing of what is on the disk).
TEST_F(DatabaseFileTest, AChangeReportedAsNotSavedIsNotThereAtTheNextOpen) {
  const struct {
    const char* Name;
    std::function<platform::TError(TPrinterDatabase&)> Run;
  } changes[] = {
      {"put", [](TPrinterDatabase& db) { return db.Put(*MarkedPrinter(9, 30), "New printer"); }},
      {"put over", [](TPrinterDatabase& db) { return db.Put(*MarkedPrinter(9, 1), NameOf(1)); }},
      {"delete", [](TPrinterDatabase& db) { return db.Delete(NameOf(2)); }},
  };
  for (const auto& change : changes) {
    Prepare(change.Run);
    for (const bool newBytesOnDisk : {false, true}) {
      SCOPED_TRACE(std::string(change.Name) + (newBytesOnDisk ? ", new bytes on disk" : ""));
      SetFileBytes(Db(), initial);
      {
        TRecordingOps ops;
        ops.FailFileSyncs = true;
        auto db = OpenDatabase(Db(), true, ops);
        const platform::TError error = change.Run(*db);
        ASSERT_FALSE(error.Ok());
        EXPECT_NE(error.Message.find("Input/output error"), std::string::npos) << error.Message;
        EXPECT_NE(error.Message.find("open the file again before trusting it"), std::string::npos) << error.Message;
        EXPECT_FALSE(db->Put(*MarkedPrinter(1, 1), "Later").Ok());
      }
      ASSERT_TRUE(fs::exists(Journal()));
      if (newBytesOnDisk) SetFileBytes(Db(), changed);
      EXPECT_TRUE(StateOf(Db(), false) == before);
      EXPECT_TRUE(StateOf(Db()) == before);
      EXPECT_EQ(FileBytes(Db()), initial);
      EXPECT_FALSE(fs::exists(Journal()));
    }
  }
}

// A journal that is not this file's own is never applied: one of another file, a damaged one, a
// symbolic link. A writer removes it; the file is left as it is.
TEST_F(DatabaseFileTest, AJournalThatIsNotTheFilesOwnIsNotApplied) {
  Prepare([](TPrinterDatabase& db) { return db.Put(*MarkedPrinter(7, 30), "New printer"); });
  const std::string finished = FileBytes(Db());
  // The journal of the change, as it stood before the file was written.
  size_t written = 0;
  while (!(recorded[written].Kind == TRecordingOps::TOp::kWrite && !recorded[written].Journal)) ++written;
  Replay(written, std::vector<bool>(recorded.size(), false));
  const std::string journal = FileBytes(Journal());
  const std::string atCut = FileBytes(Db());
  // The same file after a further change: the journal's change lies behind it.
  SetFileBytes(Db(), finished);
  fs::remove(Journal());
  ASSERT_TRUE(OpenDatabase(Db(), true, TFileOps::System())->Put(*MarkedPrinter(3, 3), "Later").Ok());
  const std::string wentOn = FileBytes(Db());
  const std::string other = dir.File("OTHER.RES");
  WriteDatabase(other, 5, 10);

  std::string flipped = journal;
  flipped[60] ^= 1;
  const struct {
    const char* what;
    std::string file;
    std::string journal;
  } cases[] = {
      {"torn", atCut, journal.substr(0, journal.size() - 1)},
      {"flipped", atCut, flipped},
      {"another file's", FileBytes(other), journal},
      {"of a change the file went past", wentOn, journal},
      {"a symbolic link", atCut, ""},
  };
  for (const auto& c : cases) {
    SetFileBytes(Db(), c.file);
    fs::remove(Journal());
    if (c.journal.empty()) {
      fs::create_symlink(other, Journal());
    } else {
      SetFileBytes(Journal(), c.journal);
    }
    const TDatabaseState seen = StateOf(Db(), false);
    EXPECT_EQ(FileBytes(Db()), c.file) << c.what;
    EXPECT_TRUE(StateOf(Db()) == seen) << c.what;
    EXPECT_EQ(FileBytes(Db()), c.file) << c.what;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Journal()))) << c.what;
  }
  // The file's own journal is applied: a reader and a writer see the state before the change.
  SetFileBytes(Db(), finished.substr(0, 12) + atCut.substr(12));
  SetFileBytes(Journal(), journal);
  EXPECT_TRUE(StateOf(Db(), false) == before);
  EXPECT_TRUE(StateOf(Db()) == before);
  EXPECT_EQ(FileBytes(Db()), atCut);
}

// The journal is created only where no name is taken: a file or a link planted there makes the
// change fail without touching either.
TEST_F(DatabaseFileTest, AJournalNameTakenMakesTheChangeFail) {
  WriteDatabase(Db(), 2, 10);
  initial = FileBytes(Db());
  const std::string target = dir.File("target");
  SetFileBytes(target, "keep");
  auto db = OpenDatabase(Db(), true, TFileOps::System());
  fs::create_symlink(target, Journal());
  const platform::TError error = db->Put(*MarkedPrinter(1, 1), "X");
  EXPECT_EQ(error.Code, TErrorCode::kIo);
  EXPECT_EQ(error.Message, "File exists");
  EXPECT_EQ(FileBytes(target), "keep");
  EXPECT_EQ(FileBytes(Db()), initial);
  fs::remove(Journal());
  EXPECT_TRUE(db->Put(*MarkedPrinter(1, 1), "X").Ok());
}

// A database opened by a relative name keeps its journal beside the file when the program
// changes its directory later: the journal of a change lands where the next open looks for it,
// never in the new directory (where it could be another database's name).
TEST_F(DatabaseFileTest, TheJournalStaysBesideTheFileAfterAChangeOfDirectory) {
  WriteDatabase(Db(), 2, 10);
  TScratch elsewhere;
  const fs::path home = fs::current_path();
  fs::current_path(dir.Path());
  auto db = OpenDatabase("PRINTER.RES", true, TFileOps::System());
  fs::current_path(elsewhere.Path());
  ASSERT_TRUE(db);
  EXPECT_TRUE(db->Put(*MarkedPrinter(1, 1), "X").Ok());
  EXPECT_TRUE(fs::exists(Journal()));
  EXPECT_FALSE(fs::exists(elsewhere.File("PRINTER.RES-journal")));
  db.reset();
  fs::current_path(home);
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_EQ(StateOf(Db()).count("X"), 1u);
}

// A writer killed in a change leaves a journal that the first of our programs to open the file
// rolls back, a reader too, when it can take the writer's lock: the bytes are then those before
// the change, exactly. The same holds for a copy of the directory made after the kill (new
// inodes). A write-protected file is never written: a reader shows the state before the change.
TEST_F(DatabaseFileTest, TheFirstProgramToOpenAKilledChangeRollsItBack) {
  WriteDatabase(Db(), 3, 40);
  initial = FileBytes(Db());
  before = StateOf(Db());
  KillInAPut(Db(), "New printer");
  ASSERT_TRUE(fs::exists(Journal()));
  const std::string killed = FileBytes(Db());
  ASSERT_NE(killed, initial);
  // A copy made with its journal, as cp -a or a restore from a backup makes it.
  TScratch copy;
  const std::string copied = copy.File("PRINTER.RES");
  fs::copy(dir.Path(), copy.Path(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  ASSERT_EQ(FileBytes(copied), killed);

  for (const std::string& path : {Db(), copied}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(StateOf(path, false) == before);
    EXPECT_EQ(FileBytes(path), initial);
    EXPECT_FALSE(fs::exists(TDatabaseFile::JournalPath(path)));
  }

  SetFileBytes(Db(), initial);
  KillInAPut(Db(), "New printer");
  const std::string journal = FileBytes(Journal());
  fs::permissions(Db(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_TRUE(StateOf(Db(), false) == before);
  EXPECT_EQ(FileBytes(Db()), killed);
  EXPECT_EQ(FileBytes(Journal()), journal);
}

// A journal is read no further than a journal of the file can reach: a huge sparse one (its head
// claiming all of it) is judged at once, with little memory, and not applied.
TEST_F(DatabaseFileTest, AHugeJournalIsNotReadWhole) {
  WriteDatabase(Db(), 3, 10);
  initial = FileBytes(Db());
  {
    std::string head(60, '\0');
    std::memcpy(head.data(), "VXJ1", 4);
    const uint64_t length = uint64_t{500} << 20;
    std::memcpy(head.data() + 4, &length, 8);
    SetFileBytes(Journal(), head);
    fs::resize_file(Journal(), length);
  }
  // In children, so that the peak resident size is measured against a child that only ends
  // (a child starts with the pages of this process).
  const auto peakKilobytes = [&](bool open) -> long {
    const pid_t child = ::fork();
    if (child == 0) {
      platform::TError error;
      const bool read = !open || TPrinterDatabase::Open(Db(), false, error) != nullptr;
      const bool written = !open || (read && TPrinterDatabase::Open(Db(), true, error) != nullptr);
      ::_exit(written ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return usage.ru_maxrss;
  };
  const long idle = peakKilobytes(false);
  const long opened = peakKilobytes(true);
  ASSERT_GT(idle, 0);
  EXPECT_LT(opened - idle, 64 * 1024) << "kilobytes resident beyond an idle child";
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_EQ(FileBytes(Db()), initial);
}

// What takes the journal's name and cannot be removed is named in the refusal.
TEST_F(DatabaseFileTest, ADirectoryInThePlaceOfTheJournalIsNamed) {
  WriteDatabase(Db(), 2, 1);
  fs::create_directory(Journal());
  platform::TError error;
  EXPECT_EQ(TPrinterDatabase::Open(Db(), true, error), nullptr);
  EXPECT_EQ(error.Text(), Db() + ": the name of its journal, " + Journal() + ", is taken: it is a directory");
  EXPECT_NE(TPrinterDatabase::Open(Db(), false, error), nullptr) << error.Text();
}

}  // namespace

// A change reaches the file only through Commit: writes the stream was given and never committed
// are dropped with it, no journal made, and Commit writes exactly them; a commit that fails says
// why, naming the file as its owner named it.
TEST_F(DatabaseFileTest, OnlyACommitWritesTheFile) {
  WriteDatabase(Db(), 2, 1);
  initial = FileBytes(Db());
  const auto stream = [&](TFileOps& ops) {
    return std::make_unique<TDatabaseFile>(::open(Db().c_str(), O_RDWR | O_CLOEXEC), Db(), true, ops);
  };
  const std::string bytes = "changed";
  {
    TRecordingOps ops;
    const auto s = stream(ops);
    s->Seek(3);
    s->Write(bytes.data(), bytes.size());
    EXPECT_TRUE(s->Ok());
    EXPECT_TRUE(ops.Ops.empty());
  }
  EXPECT_EQ(FileBytes(Db()), initial);
  EXPECT_FALSE(fs::exists(Journal()));
  {
    const auto s = stream(TFileOps::System());
    s->Seek(3);
    s->Write(bytes.data(), bytes.size());
    EXPECT_TRUE(s->Commit().Ok());
  }
  std::string expected = initial;
  expected.replace(3, bytes.size(), bytes);
  EXPECT_EQ(FileBytes(Db()), expected);
  EXPECT_FALSE(fs::exists(Journal()));

  SetFileBytes(Db(), initial);
  TRecordingOps failing;
  failing.FailAt = 0;
  failing.Code = ENOSPC;
  const auto s = stream(failing);
  s->Write(bytes.data(), bytes.size());
  const platform::TError error = s->Commit();
  EXPECT_EQ(error.Code, TErrorCode::kIo);
  EXPECT_EQ(error.Text(), Db() + ": " + std::strerror(ENOSPC));
  EXPECT_FALSE(s->Ok());
  EXPECT_FALSE(s->Commit().Ok());
  EXPECT_EQ(FileBytes(Db()), initial);
}

// A reader copies header and index when it is made: what it reads from that copy is the file as
// it stood then, however many changes a writer confirms meanwhile, and it is not overtaken; a read
// elsewhere is judged as before, by whether a change began or ended.
TEST_F(DatabaseFileTest, AReaderReadsHeaderAndIndexFromItsCopy) {
  WriteDatabase(Db(), 3, 5);
  const auto reader = [&] {
    return std::make_unique<TDatabaseFile>(::open(Db().c_str(), O_RDONLY | O_CLOEXEC), Db(), false, TFileOps::System());
  };
  const auto copied = reader();
  const auto elsewhere = reader();
  auto writer = OpenDatabase(Db(), true, TFileOps::System());
  ASSERT_TRUE(writer->Put(*MarkedPrinter(9, 2), "New printer").Ok());
  ASSERT_TRUE(writer->Delete(NameOf(0)).Ok());

  const TContainer container = ReadContainer(*copied, false);
  ASSERT_TRUE(container.Ok());
  int at = 0;
  EXPECT_EQ(container.Index.Count(), 3);
  EXPECT_TRUE(container.Index.Search(NameOf(0), at));
  EXPECT_FALSE(container.Index.Search("New printer", at));
  EXPECT_TRUE(copied->Unchanged());

  char record[16];
  elsewhere->Seek(12);
  elsewhere->Read(record, sizeof record);
  EXPECT_TRUE(elsewhere->Ok());
  EXPECT_FALSE(elsewhere->Unchanged());
}
