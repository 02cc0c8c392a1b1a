// The printer database across processes: a writer killed (SIGKILL) at random instants of its
// Puts and Deletes, small and large databases; one writer at a time; readers beside a writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "printers/database_file.h"
#include "printers/database_testing.h"
#include "printers/printer_database.h"

namespace {

namespace fs = std::filesystem;
using platform::TErrorCode;

// The changes the writers make, numbered from 0 on: Puts and Deletes of a few names, each Put
// marking its printer with its number.
std::string TouchedName(int k) { return "Touched " + std::to_string(k % 5); }
bool IsDelete(int k) { return k % 4 == 3; }
platform::TError RunChange(TPrinterDatabase& db, int k) {
  return IsDelete(k) ? db.Delete(TouchedName(k)) : db.Put(*MarkedPrinter(100000 + k, k % 3), TouchedName(k));
}

// Every printer name with its mark.
using TMarks = std::map<std::string, int>;

void ApplyChange(TMarks& marks, int k) {
  if (IsDelete(k)) {
    marks.erase(TouchedName(k));
  } else {
    marks[TouchedName(k)] = 100000 + k;
  }
}

int MarkOf(const TPrinter& p) {
  int index = 0;
  if (!p.Others.Search("Mark", index)) return -1;
  return std::stoi(static_cast<const TPrnCode*>(p.Others.At(index))->Code);
}

// The names of the database and the marks of the touched ones (the others never change).
TMarks MarksOf(TPrinterDatabase& db) {
  TMarks marks;
  for (int i = 0; i < db.Index().Count(); ++i) {
    const std::string name(db.Index().At(i).Key);
    int mark = 0;
    if (name.rfind("Touched ", 0) == 0) {
      const auto printer = db.Get(name);
      mark = printer ? MarkOf(*printer) : -1;
    }
    marks[name] = mark;
  }
  return marks;
}

TMarks Untouched(TMarks marks) {
  for (auto& [name, mark] : marks) {
    if (name.rfind("Touched ", 0) != 0) mark = 0;
  }
  return marks;
}

// A scratch directory in memory where there is one: the trials test the order of writes, which
// a kill cuts whatever the disk, and need no disk syncs to do it quickly.
class TFastScratch {
 public:
  TFastScratch() {
    std::string pattern = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()).string() +
                          "/varnex-crash-XXXXXX";
    Path = ::mkdtemp(pattern.data());
  }
  ~TFastScratch() {
    std::error_code ignored;
    fs::remove_all(Path, ignored);
  }
  std::string File(const std::string& name) const { return (Path / name).string(); }

 private:
  fs::path Path;
};

// True when the journal beside path holds a change (it is there and not cleared).
bool JournalHoldsAChange(const std::string& path) {
  const std::string journal = FileBytes(TDatabaseFile::JournalPath(path));
  return journal.size() >= 4 && journal.compare(0, 4, std::string(4, '\0')) != 0;
}

// The bytes of the database file `bytes` after the changes from..to-1 (made on the file model).
std::string BytesAfter(const std::string& model, const std::string& bytes, int from, int to) {
  SetFileBytes(model, bytes);
  {
    auto db = OpenDatabase(model, true, TFileOps::System());
    for (int k = from; db && k < to; ++k) EXPECT_TRUE(RunChange(*db, k).Ok());
  }
  return FileBytes(model);
}

// Runs trials in which a child process opens the database and makes changes from number `next`
// on, reporting each one confirmed, until it is killed at a random instant. After each kill the
// database must open (for reading, which rolls back a change cut short, then for writing in the
// next child), hold every confirmed change, and hold the change in flight whole or not at all:
// its bytes are exactly those the changes made on a model of the file give.
struct TKills {
  int InOpen = 0;     // kills that met the open (which rolls back what the last kill left)
  int InAChange = 0;  // kills that left a change cut short: its journal beside the file
};

void KillTrials(const std::string& path, int printers, int trials, int maxDelayMicros, TKills& kills) {
  WriteDatabase(path, printers, 0);
  const std::string model = path + ".model";
  std::string bytes = FileBytes(path);
  TMarks marks;
  for (int i = 0; i < printers; ++i) marks[NameOf(i)] = 0;
  std::mt19937 random(static_cast<unsigned>(printers));
  int next = 0;
  for (int trial = 0; trial < trials; ++trial) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      platform::TError error;
      auto db = TPrinterDatabase::Open(path, true, error);
      if (!db) ::_exit(2);
      const int open = -1;
      if (::write(pipeFds[1], &open, sizeof open) != sizeof open) ::_exit(4);
      for (int k = next;; ++k) {
        if (!RunChange(*db, k).Ok()) ::_exit(3);
        if (::write(pipeFds[1], &k, sizeof k) != sizeof k) ::_exit(4);
      }
    }
    ::close(pipeFds[1]);
    // One kill in four may meet the open, which rolls back what the last kill left; the others
    // come while a change runs, after a few were confirmed.
    int k = 0;
    int confirmed = 0;
    bool opened = false;
    if (trial % 4 != 0) {
      const int wanted = static_cast<int>(random() % 3);
      while (confirmed < wanted || !opened) {
        if (::read(pipeFds[0], &k, sizeof k) != sizeof k) break;
        opened = true;
        confirmed += k >= 0 ? 1 : 0;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelayMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);
    while (::read(pipeFds[0], &k, sizeof k) == sizeof k) {
      opened = true;
      confirmed += k >= 0 ? 1 : 0;
    }
    ::close(pipeFds[0]);
    kills.InOpen += opened ? 0 : 1;
    kills.InAChange += JournalHoldsAChange(path) ? 1 : 0;

    TMarks done = marks;
    for (int k = next; k < next + confirmed; ++k) ApplyChange(done, k);
    TMarks inFlight = done;
    ApplyChange(inFlight, next + confirmed);
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, false, error);
    ASSERT_NE(db, nullptr) << "trial " << trial << ": " << error.Text();
    const TMarks found = MarksOf(*db);
    const bool asDone = found == Untouched(done);
    ASSERT_TRUE(asDone || found == Untouched(inFlight)) << "trial " << trial << " after " << confirmed << " changes";
    db.reset();
    const std::string expected = BytesAfter(model, bytes, next, next + confirmed + (asDone ? 0 : 1));
    ASSERT_TRUE(FileBytes(path) == expected) << "trial " << trial << ": the bytes differ from the state's";
    bytes = expected;
    next += confirmed + (asDone ? 0 : 1);
    marks = asDone ? done : inFlight;
  }
  // The changes went on across the trials.
  EXPECT_GT(next, trials / 2);
}

// The kills meet opens and changes cut short. (On a large database nearly all of a change's time
// goes into building its index in memory: few of the suite's kills land in its writes.)
TEST(DatabaseCrash, AKilledWriterLeavesEveryConfirmedChangeOnASmallDatabase) {
  TFastScratch dir;
  TKills kills;
  KillTrials(dir.File("PRINTER.RES"), 10, 200, 400, kills);
  EXPECT_GT(kills.InOpen, 0);
  EXPECT_GT(kills.InAChange, 0);
}

TEST(DatabaseCrash, AKilledWriterLeavesEveryConfirmedChangeOnALargeDatabase) {
  TFastScratch dir;
  TKills kills;
  KillTrials(dir.File("PRINTER.RES"), 5000, 40, 3000, kills);
  EXPECT_GT(kills.InOpen, 0);
}

// Kills and collects a child process on the way out of a test, also after a failed assertion.
struct TKillAtEnd {
  pid_t Pid;
  ~TKillAtEnd() {
    if (Pid <= 0) return;
    ::kill(Pid, SIGKILL);
    ::waitpid(Pid, nullptr, 0);
  }
};

// A child that holds the database open for writing until told to end.
class THolder {
 public:
  explicit THolder(const std::string& path) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(end), 0);
    Pid = ::fork();
    if (Pid == 0) {
      platform::TError error;
      auto db = TPrinterDatabase::Open(path, true, error);
      const char ok = db ? 'y' : 'n';
      if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
      char c;
      if (::read(end[0], &c, 1) < 0) ::_exit(1);
      ::_exit(0);
    }
    char ok = 0;
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~THolder() {
    const char c = 'x';
    EXPECT_EQ(::write(end[1], &c, 1), 1);
    int status = 0;
    ::waitpid(Pid, &status, 0);
    ::close(end[0]);
    ::close(end[1]);
  }

 private:
  pid_t Pid = -1;
  int end[2] = {-1, -1};
};

TEST(DatabaseLock, ASecondWriterInAnotherProcessIsRefused) {
  TScratch dir;
  const std::string path = dir.File("PRINTER.RES");
  WriteDatabase(path, 3, 1);
  {
    THolder holder(path);
    platform::TError error;
    EXPECT_EQ(TPrinterDatabase::Open(path, true, error), nullptr);
    EXPECT_EQ(error.Code, TErrorCode::kInUse);
    EXPECT_EQ(error.Text(), path + ": another program has it open for writing");
    // Readers work beside the writer.
    auto reader = TPrinterDatabase::Open(path, false, error);
    ASSERT_NE(reader, nullptr) << error.Text();
    EXPECT_EQ(reader->Index().Count(), 3);
  }
  platform::TError error;
  EXPECT_NE(TPrinterDatabase::Open(path, true, error), nullptr) << error.Text();
}

// Readers opening again and again beside a writer busy with Puts and Deletes always find a whole
// database, with one of the states the writer went through.
TEST(DatabaseLock, ReadersBesideAWriterNeverSeeAChangeHalfWritten) {
  TFastScratch dir;
  const std::string path = dir.File("PRINTER.RES");
  WriteDatabase(path, 300, 2);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, true, error);
    for (int k = 0; db; ++k) {
      if (!RunChange(*db, k).Ok()) ::_exit(3);
    }
    ::_exit(2);
  }
  TKillAtEnd writer{child};
  int reads = 0;
  int states = 0;
  TMarks last;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, false, error);
    ASSERT_NE(db, nullptr) << error.Text();
    const TMarks marks = MarksOf(*db);
    for (const auto& [name, mark] : marks) ASSERT_NE(mark, -1) << name;
    // Every state is one the changes made: each touched printer carries the mark of a Put of it.
    for (const auto& [name, mark] : marks) {
      if (name.rfind("Touched ", 0) == 0) {
        ASSERT_EQ(TouchedName(mark - 100000), name);
      }
    }
    states += marks != last ? 1 : 0;
    last = marks;
    ++reads;
  }
  // The writer was still at work all the while.
  EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0);
  EXPECT_GT(reads, 20);
  EXPECT_GT(states, 5);
}

}  // namespace
