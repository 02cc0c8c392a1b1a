// Measurements of the printer records layer; prints figures and ratios measured side by side in
// one run, asserts nothing.
//
// The index of a container counts its keys in 16 bits and the framework's index holds at most
// kMaxCollectionSize of them, so the large database has that many printers.
//
// A Put as a user meets it runs in a program of its own: the bench starts itself again as
// `database_bench put FILE` (open the database, put one printer, exit) and, as its anchor, as
// `database_bench floor JOURNAL FILE ...` (the two synced writes of the same bytes that a Put
// cannot do without: the journal's, then the file's), also with the journal made a new file as a
// program's first Put makes it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/objects/buf_stream.h"
#include "framework/objects/collection.h"
#include "printers/file_ops.h"
#include "printers/notation.h"
#include "printers/printer_database.h"

namespace {

// Heap bytes in use and their peak, counted by the replaced operator new below.
size_t liveBytes = 0;
size_t peakBytes = 0;

}  // namespace

// Each block carries its requested size in a size_t in front of the address handed out, so that
// delete can subtract exactly what new added. With 8-byte size_t, a request for 24 bytes takes 32
// from malloc but counts as 24. The counters are plain integers, so the figures hold as long as
// allocation stays on one thread.
void* operator new(size_t size) {
  void* p = std::malloc(size + sizeof(size_t));
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(p) = size;
  liveBytes += size;
  peakBytes = std::max(peakBytes, liveBytes);
  return static_cast<size_t*>(p) + 1;
}
void operator delete(void* p) noexcept {
  // Null has no size in front of it, so it must leave before the step back to the block's start.
  if (p == nullptr) return;
  size_t* block = static_cast<size_t*>(p) - 1;
  liveBytes -= *block;
  std::free(block);
}
// The size passed by the compiler is ignored in favour of the stored one, so both forms of delete
// keep the count balanced.
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The medians of runs of f and of g, in seconds, taken in turns so that both meet the same load
// of a shared machine.
template <class F, class G>
std::pair<double, double> SideBySide(int runs, F&& f, G&& g) {
  std::vector<double> first;
  std::vector<double> second;
  for (int i = 0; i < runs; ++i) {
    // The clock is read again before g, so the vector growth after f falls into neither interval.
    auto start = Clock::now();
    f();
    first.push_back(Seconds(start));
    start = Clock::now();
    g();
    second.push_back(Seconds(start));
  }
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  // For an odd number of runs this is the true median: 11 runs give index 5, the sixth smallest.
  // At least one run is needed, as an empty vector has no element 0.
  return {first[first.size() / 2], second[second.size() / 2]};
}

// Codes like those of real command sets: escape sequences with parameters and text.
std::string TypicalCode(std::mt19937& random) {
  const char* const pieces[] = {"\x1B", "(s", "1P", "\x1B&l", "66P", "\r", "\n", "\x0F", "\x12",
                                "k", "\x1Bx1", "$", "A", "0", "\x7F", "ESC", "10H", "\x0C"};
  std::string code;
  // One to five pieces are joined, with repeats possible, so a code is never empty.
  const size_t parts = 1 + random() % 5;
  for (size_t i = 0; i < parts; ++i) code += pieces[random() % std::size(pieces)];
  return code;
}

// A printer as big as a real one: 8 fonts, 8 modes, 3 feeders, 5 characters, 7 general codes.
std::unique_ptr<TPrinter> TypicalPrinter(std::mt19937& random) {
  auto printer = std::make_unique<TPrinter>();
  TPrinter& p = *printer;
  for (int i = 0; i < 8; ++i) {
    // Fonts are named from "Font 10 cpi" to "Font 24 cpi" in steps of two. Those with an odd i get
    // a second code, the others an empty one. The dereference relies on the conversion succeeding
    // for 10 to 17.
    p.Fonts.Insert(std::make_unique<TPrnFont>("Font " + std::to_string(i * 2 + 10) + " cpi", TypicalCode(random),
                                              i % 2 ? TypicalCode(random) : "", *Real48::FromDouble(10 + i)));
    p.Modes.Insert(std::make_unique<TPrnMode>("Mode " + std::to_string(i), TypicalCode(random), TypicalCode(random)));
  }
  for (int i = 0; i < 3; ++i) p.Feeders.Insert(std::make_unique<TPrnCode>("Tray " + std::to_string(i), TypicalCode(random)));
  // The keys are single bytes from 0x80 to 0x84.
  for (int i = 0; i < 5; ++i) p.Chars.Insert(std::make_unique<TPrnCode>(std::string(1, char(0x80 + i)), TypicalCode(random)));
  for (const char* key : {"Reset", "FormLen", "LeftMar", "Tabs", "LineDist", "FormFeed"}) {
    p.Others.Insert(std::make_unique<TPrnCode>(key, TypicalCode(random)));
  }
  p.Others.Insert(std::make_unique<TPrnOption>("Options", 36, 1));
  return printer;
}

// The zero padding makes names sort in the order of their numbers and gives them one length, 27
// characters, for numbers of up to five digits.
std::string NameOf(int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Printer %05d LQ-570 ESC/P2", i);
  return buf;
}

// Writes a database of count printers with one flush at the end (building it through Put
// would write the growing index after every record).
void BuildDatabase(const std::string& path, int count) {
  {
    // The inner scope destroys this stream before the resource file below opens the same path.
    TDosStream s(path, stCreate);
    TPrinterDatabase::WriteEmpty(s);
  }
  // The count is the seed, so a database of a given size gets the same contents on each run of one
  // build.
  std::mt19937 random(count);
  TResourceFile file(std::make_unique<TBufStream>(path, stOpen, 32768));
  for (int i = 0; i < count; ++i) {
    // The temporary printer dies at the end of this statement, so building a large database does
    // not hold its printers in memory together.
    file.Put(TypicalPrinter(random).get(), NameOf(i));
  }
  file.Flush();
}

// Opens for writing and ends the program with the error's text on failure, so callers can use the
// result without a null check.
std::unique_ptr<TPrinterDatabase> OpenDb(const std::string& path) {
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, true, error);
  if (!db) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    std::exit(1);
  }
  return db;
}

// The baseline for opening a database. A read may return fewer bytes than asked, hence the loop;
// if it stops early, the rest stays zero and the returned length is still the file's size.
std::string ReadAll(const std::string& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  const int fd = ::open(path.c_str(), O_RDONLY);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return bytes;
}

void OpenAndList(const std::string& path, int count) {
  size_t names = 0;
  size_t bytes = 0;
  const auto [open, read] = SideBySide(
      11,
      [&] {
        auto db = OpenDb(path);
        for (int i = 0; i < db->Index().Count(); ++i) names += db->Index().At(i).Key.size();
      },
      [&] { bytes += ReadAll(path).size(); });
  std::printf("open %d printers (%.1f MB) and list names: %.1f ms; read the file's bytes: %.1f ms; ratio %.2f (target <= 3)\n",
              count, std::filesystem::file_size(path) / 1e6, open * 1e3, read * 1e3, open / read);
}

// Passes every change on, counting the bytes that each sync makes durable in the journal and in
// the database: the bytes a change cannot do without.
class TCountingOps : public TFileOps {
 public:
  int Create(const std::string& path) override { return JournalFd = TFileOps::Create(path); }
  int Write(int fd, const void* buf, size_t count, off_t at) override {
    (fd == JournalFd ? JournalWaiting : FileWaiting) += count;
    return TFileOps::Write(fd, buf, count, at);
  }
  int Sync(int fd) override {
    if (fd == JournalFd) {
      JournalSynced = std::exchange(JournalWaiting, 0);
    } else {
      FileSynced = std::exchange(FileWaiting, 0);
    }
    return TFileOps::Sync(fd);
  }
  size_t JournalSynced = 0;  // of the last change
  size_t FileSynced = 0;

 private:
  int JournalFd = -1;
  size_t JournalWaiting = 0;
  size_t FileWaiting = 0;
};

// The printer every Put of the bench writes, under a name the database holds already.
std::unique_ptr<TPrinter> PutPrinter() {
  std::mt19937 random(99);
  return TypicalPrinter(random);
}
const std::string kPutName = NameOf(12345);

// The two synced writes a Put cannot do without: journal bytes at the start of the journal, then
// file bytes at `at` of the file.
struct TFloor {
  std::string Journal;
  std::string File;
  size_t JournalBytes = 0;
  size_t FileBytes = 0;
  size_t Growth = 0;  // how much each Put lengthens the file (its record)
};

void SyncedWrite(const std::string& path, size_t count, off_t at) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const std::string bytes(count, 'x');
  if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), at) != static_cast<ssize_t>(count) || ::fdatasync(fd) != 0) {
    std::perror(path.c_str());
  }
  ::close(fd);
}

void WriteFloor(const TFloor& floor, off_t at) {
  SyncedWrite(floor.Journal, floor.JournalBytes, 0);
  SyncedWrite(floor.File, floor.FileBytes, at);
}

// The same with the journal a new file, as a program's first Put makes it: created, written and
// synced, its directory synced, and removed once the file's write is synced.
void WriteFloorNewJournal(const TFloor& floor, off_t at) {
  ::unlink(floor.Journal.c_str());
  const int created = ::open(floor.Journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ::close(created);
  SyncedWrite(floor.Journal, floor.JournalBytes, 0);
  const std::string dir = std::filesystem::path(floor.Journal).parent_path().string();
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (created < 0 || fd < 0 || ::fsync(fd) != 0) std::perror(dir.c_str());
  ::close(fd);
  SyncedWrite(floor.File, floor.FileBytes, at);
  ::unlink(floor.Journal.c_str());
}

// The floor of a Put into the database at path: the bytes its syncs make durable.
TFloor FloorOf(const std::string& path, const std::string& scratch) {
  TCountingOps ops;
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, true, error, ops);
  const int64_t before = db->FileSize();
  db->Put(*PutPrinter(), kPutName);
  return {scratch + ".journal", scratch + ".file", ops.JournalSynced, ops.FileSynced,
          static_cast<size_t>(db->FileSize() - before)};
}

// Runs this program again with args and waits for it.
void RunSelf(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>("database_bench")};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  if (::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0 ||
      ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "database_bench %s failed\n", args[0].c_str());
    std::exit(1);
  }
}

// A Put with its crash protection (journal written and synced, then the record, index, back link
// and header, synced) against one plain synced write of the same bytes and against the two-sync
// floor, in this process; then in a program of its own against the floor in a program of its own.
void PutOne(const std::string& path, int count, const std::string& scratch) {
  const TFloor floor = FloorOf(path, scratch);
  auto db = OpenDb(path);
  const auto p = PutPrinter();
  off_t at = 0;
  const auto [put, plain] = SideBySide(
      15, [&] { db->Put(*p, kPutName); }, [&] { SyncedWrite(floor.File, floor.FileBytes, 0); });
  const auto [put2, floor2] = SideBySide(
      15, [&] { db->Put(*p, kPutName); }, [&] { WriteFloor(floor, at += static_cast<off_t>(floor.Growth)); });
  db.reset();
  std::printf("Put at %d printers with its journal (%zu bytes, then %zu, synced): %.3f ms; one synced write of the "
              "second: %.3f ms; ratio %.2f (target <= 3)\n",
              count, floor.JournalBytes, floor.FileBytes, put * 1e3, plain * 1e3, put / plain);
  std::printf("  the same: %.3f ms; two synced writes (journal, then file): %.3f ms; ratio %.2f\n", put2 * 1e3,
              floor2 * 1e3, put2 / floor2);
  const auto [fresh, freshFloor] = SideBySide(
      15, [&] { RunSelf({"put", path}); },
      [&] {
        RunSelf({"floor", floor.Journal, floor.File, std::to_string(floor.JournalBytes),
                 std::to_string(floor.FileBytes), std::to_string(at += static_cast<off_t>(floor.Growth))});
      });
  std::printf("  a program that opens the database, puts one printer and exits: %.3f ms; one that makes the two "
              "synced writes: %.3f ms; ratio %.2f (target <= 1.3)\n",
              fresh * 1e3, freshFloor * 1e3, fresh / freshFloor);
  const auto [fresh2, newJournal] = SideBySide(
      15, [&] { RunSelf({"put", path}); },
      [&] {
        RunSelf({"floor-new-journal", floor.Journal, floor.File, std::to_string(floor.JournalBytes),
                 std::to_string(floor.FileBytes), std::to_string(at += static_cast<off_t>(floor.Growth))});
      });
  std::printf("  the same: %.3f ms; one that makes them into a new journal file, as a first Put does: %.3f ms; "
              "ratio %.2f\n",
              fresh2 * 1e3, newJournal * 1e3, fresh2 / newJournal);
}

// When args name one of the programs PutOne starts, runs it and exits.
void RunChild(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "put" && argc == 3) {
    RegisterPrinters();
    bool put = false;
    {
      const auto db = OpenDb(argv[2]);
      put = db->Put(*PutPrinter(), kPutName).Ok();
    }
    std::exit(put ? 0 : 1);
  }
  if ((what == "floor" || what == "floor-new-journal") && argc == 7) {
    const TFloor floor{argv[2], argv[3], std::stoul(argv[4]), std::stoul(argv[5]), 0};
    (what == "floor" ? WriteFloor : WriteFloorNewJournal)(floor, std::stol(argv[6]));
    std::exit(0);
  }
}

// Lookups of random names of each database.
std::vector<std::string> Lookups(int count) {
  // The fixed seed repeats the same 2000 draws in each run. The numbers stay below count, so each
  // name is one that BuildDatabase stored, and a name may come up more than once.
  std::mt19937 random(5);
  std::vector<std::string> names;
  for (int i = 0; i < 2000; ++i) names.push_back(NameOf(static_cast<int>(random() % count)));
  return names;
}

void GetBoth(const std::string& big, int bigCount, const std::string& small, int smallCount) {
  auto bigDb = OpenDb(big);
  auto smallDb = OpenDb(small);
  const std::vector<std::string> bigNames = Lookups(bigCount);
  const std::vector<std::string> smallNames = Lookups(smallCount);
  auto getAll = [](TPrinterDatabase& db, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      // A missing printer would make the timing meaningless, so it ends the program.
      if (!db.Get(n)) std::abort();
    }
  };
  const auto [getBig, getSmall] =
      SideBySide(5, [&] { getAll(*bigDb, bigNames); }, [&] { getAll(*smallDb, smallNames); });
  const double perBig = getBig / static_cast<double>(bigNames.size());
  const double perSmall = getSmall / static_cast<double>(smallNames.size());
  std::printf("Get by name: %.2f us at %d printers, %.2f us at %d; ratio %.2f (target <= 2)\n", perBig * 1e6, bigCount,
              perSmall * 1e6, smallCount, perBig / perSmall);
}

void Memory(const std::string& path, int count) {
  size_t indexBytes = 0;
  {
    auto db = OpenDb(path);
    // An index entry takes 8 bytes for position and size, one length byte and the key, and the
    // index adds 7 bytes once. With 27-character names an entry is 36 bytes, so 1000 printers make
    // 36007.
    for (int i = 0; i < db->Index().Count(); ++i) indexBytes += 8 + 1 + db->Index().At(i).Key.size();
    indexBytes += 7;
  }
  const size_t base = liveBytes;
  // The peak so far comes from building the databases and from earlier opens; without this reset
  // it would hide the peak of the open below.
  peakBytes = liveBytes;
  auto db = OpenDb(path);
  const size_t held = liveBytes - base;
  const size_t peak = peakBytes - base;
  std::printf("index of %d printers: %.2f MB on disk; held in memory %.2f MB (%.2fx), peak while opening %.2f MB "
              "(%.2fx, target <= 3)\n",
              count, indexBytes / 1e6, held / 1e6, double(held) / indexBytes, peak / 1e6, double(peak) / indexBytes);
}

void NotationThroughput() {
  std::mt19937 random(7);
  std::vector<std::string> codes(20000);
  for (std::string& code : codes) code = TypicalCode(random);
  std::vector<std::string> texts;
  size_t codeBytes = 0;
  size_t textBytes = 0;
  const int rounds = 50;
  auto start = Clock::now();
  for (int r = 0; r < rounds; ++r) {
    // Clearing keeps the vector's capacity, and after the last round texts holds one full set of
    // results, which the second half converts back.
    texts.clear();
    for (const std::string& code : codes) {
      texts.push_back(CodeToText(code));
      codeBytes += code.size();
    }
  }
  const double toText = Seconds(start);
  start = Clock::now();
  // Summing the sizes and printing the sum makes the results of TextToCode used, so the calls
  // cannot be dropped as dead work.
  size_t checksum = 0;
  for (int r = 0; r < rounds; ++r) {
    for (const std::string& text : texts) {
      checksum += TextToCode(text).size();
      textBytes += text.size();
    }
  }
  const double toCode = Seconds(start);
  std::printf("CodeToText: %.1f MB/s of code; TextToCode: %.1f MB/s of text (checksum %zu)\n",
              codeBytes / toText / 1e6, textBytes / toCode / 1e6, checksum);
}

}  // namespace

int main(int argc, char** argv) {
  RunChild(argc, argv);
  RegisterPrinters();
  char pattern[] = "/tmp/database_bench_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const std::string dir = pattern;
  const int large = kMaxCollectionSize;
  const std::string big = dir + "/BIG.RES";
  const std::string small = dir + "/SMALL.RES";
  BuildDatabase(big, large);
  BuildDatabase(small, 1000);

  OpenAndList(big, large);
  GetBoth(big, large, small, 1000);
  Memory(big, large);
  PutOne(small, 1000, dir + "/plain");
  PutOne(big, large, dir + "/plain");
  NotationThroughput();
  std::filesystem::remove_all(dir);
  return 0;
}
