// Measurements of varnex-db on a database of 32,767 printers (the most an index holds): export
// and import, in seconds and MB/s, compact against a plain copy of the same file (read it,
// write it to a new file, sync) and against its write protocol alone (the same bytes from memory
// through a new file, synced, renamed over the old one, the directory synced), and lint and the explanation of every printer against dump,
// side by side in one run. Export and import run as the built program in a process of its own,
// for their peak resident memory, each against its anchor: writing the same text to a new file
// with a sync, and reading the text and writing the database it gives through a new file, synced.
// Prints figures, asserts nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/objects/collection.h"
#include "printers/printer_database.h"
#include "tools/varnex-db/db_commands.h"
#include "tools/varnex-db/explanation.h"
#include "tools/varnex-db/export_format.h"
#include "tools/varnex-db/new_file.h"
#include "tools/varnex-db/stored_records.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// v must not be empty. With three runs this is the middle one, so a single slow run does not move
// the figure; v is a copy, and the caller's order stays.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A file that cannot be opened gives an empty string, because read fails at once on the negative
// descriptor.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY);
  char buf[1 << 16];
  ssize_t n = 0;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return bytes;
}

// The printers of the sample database over and over, under names made unique by a number.
std::vector<TStoredRecord> ManyPrinters() {
  std::vector<TStoredRecord> samples;
  platform::TError error;
  const auto sample = TPrinterDatabase::Open(VARNEX_EXAMPLES_DIR "/PRINTER.RES", false, error);
  // The empty result is how main learns that the sample could not be read.
  if (!sample || !ReadStoredRecords(*sample, samples).Ok() || samples.empty()) return {};
  std::vector<TStoredRecord> records;
  for (int i = 0; i < kMaxCollectionSize; ++i) {
    const TStoredRecord& s = samples[static_cast<size_t>(i) % samples.size()];
    char number[16];
    // Five digits hold every index up to 32766, and the leading zeros make byte order equal number
    // order, so the records are already sorted by key as ReadExportText leaves them.
    std::snprintf(number, sizeof number, "%05d ", i);
    records.push_back({number + s.Key, s.Bytes});
  }
  return records;
}

// What explain writes for every printer of db, the database opened once.
void ExplainEvery(const std::string& db) {
  platform::TError error;
  const TCommandSets& sets = TCommandSets::Get(error);
  auto database = TPrinterDatabase::Open(db, false, error);
  std::FILE* null = std::fopen("/dev/null", "w");
  for (int i = 0; database && i < database->Index().Count(); ++i) {
    const std::string name(database->Index().At(i).Key);
    if (const auto printer = database->Get(name)) WriteExplanation(null, name, *printer, sets, nullptr);
  }
  std::fclose(null);
}

// argv points into the strings of args, which live until the call has returned. Results go to
// /dev/null so that a terminal's speed is not measured; messages still reach stderr.
int Run(std::vector<std::string> args) {
  std::vector<const char*> argv{"varnex-db"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::FILE* null = std::fopen("/dev/null", "w");
  const int status = RunVarnexDb(static_cast<int>(argv.size()), argv.data(), null, stderr);
  std::fclose(null);
  return status;
}

// What a run of the built varnex-db in a process of its own took: wall time, and the peak of its
// resident memory.
struct TProcessRun {
  double Seconds = 0;
  double PeakMb = 0;
  bool Ok = false;
};

// Runs the built varnex-db with args, each time a byte comes through ask, and writes what the run
// took to tell. It is forked before the bench holds a database in memory: a child's peak counts
// the memory of the process it was started from, which is then this small one.
[[noreturn]] void ServeRuns(const std::vector<std::string>& args, int ask, int tell) {
  std::vector<char*> argv{const_cast<char*>(VARNEX_DB)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char byte = 0;
  while (::read(ask, &byte, 1) == 1) {
    const auto start = Clock::now();
    pid_t pid = 0;
    TProcessRun run;
    if (posix_spawn(&pid, VARNEX_DB, &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      struct rusage usage {};
      if (::wait4(pid, &status, 0, &usage) == pid) {
        run = {Seconds(start), static_cast<double>(usage.ru_maxrss) * 1024 / 1e6,
               WIFEXITED(status) && WEXITSTATUS(status) == 0};
      }
    }
    if (::write(tell, &run, sizeof run) != static_cast<ssize_t>(sizeof run)) break;
  }
  ::_exit(0);
}

class TProcessRunner {
 public:
  explicit TProcessRunner(const std::vector<std::string>& args) {
    int asks[2];
    int tells[2];
    if (::pipe(asks) != 0 || ::pipe(tells) != 0) return;
    Pid = ::fork();
    if (Pid == 0) {
      ::close(asks[1]);
      ::close(tells[0]);
      ServeRuns(args, asks[0], tells[1]);
    }
    ::close(asks[0]);
    ::close(tells[1]);
    Ask = asks[1];
    Tell = tells[0];
  }
  ~TProcessRunner() {
    ::close(Ask);
    ::close(Tell);
    if (Pid > 0) ::waitpid(Pid, nullptr, 0);
  }
  TProcessRun Run() {
    TProcessRun run;
    const char byte = 1;
    if (::write(Ask, &byte, 1) != 1 || ::read(Tell, &run, sizeof run) != static_cast<ssize_t>(sizeof run)) return {};
    return run;
  }

 private:
  pid_t Pid = -1;
  int Ask = -1;
  int Tell = -1;
};

}  // namespace

int main() {
  RegisterPrinters();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("varnex_db_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string db = (dir / "PRINTER.RES").string();
  const std::string text = (dir / "printers.toml").string();
  const std::string imported = (dir / "IMPORTED.RES").string();
  const std::string fresh = (dir / "fresh.toml").string();
  TProcessRunner import({"import", text, imported});
  TProcessRunner freshExport({"export", db, fresh});
  std::string bytes;
  const std::vector<TStoredRecord> printers = ManyPrinters();
  if (printers.empty() || !BuildDatabase(printers, bytes).Ok() || !WriteNewFile(db, bytes, TNewFileMode::kCreate).Ok()) {
    std::fprintf(stderr, "varnex-db bench: the database cannot be made in %s\n", dir.c_str());
    return 1;
  }
  const double dbMb = static_cast<double>(bytes.size()) / 1e6;
  std::printf("varnex-db on %d printers, a database of %.1f MB\n", kMaxCollectionSize, dbMb);

  constexpr int kRuns = 3;
  std::vector<double> exports;
  std::vector<double> imports;
  std::vector<double> importPeaks;
  std::vector<double> importAnchors;
  std::vector<double> compacts;
  std::vector<double> copies;
  std::vector<double> protocols;
  std::vector<double> dumps;
  std::vector<double> lints;
  std::vector<double> explains;
  bool importsOk = true;
  const std::string copy = (dir / "COPY.RES").string();
  for (int i = 0; i < kRuns; ++i) {
    auto start = Clock::now();
    Run({"export", db, text});
    exports.push_back(Seconds(start));
    // Import and its anchor, in turns: the text read, the database it gives written.
    std::filesystem::remove(imported);
    const TProcessRun run = import.Run();
    importsOk = importsOk && run.Ok;
    imports.push_back(run.Seconds);
    importPeaks.push_back(run.PeakMb);
    start = Clock::now();
    const bool textRead = !ReadFile(text).empty();
    WriteNewFile(imported, bytes, TNewFileMode::kReplace);
    importAnchors.push_back(Seconds(start));
    importsOk = importsOk && textRead;
    // Compact, a plain copy of the same bytes and the write protocol alone, in turns.
    start = Clock::now();
    Run({"compact", db});
    compacts.push_back(Seconds(start));
    std::filesystem::remove(copy);
    start = Clock::now();
    WriteNewFile(copy, ReadFile(db), TNewFileMode::kCreate);
    copies.push_back(Seconds(start));
    start = Clock::now();
    WriteNewFile(copy, bytes, TNewFileMode::kReplace);
    protocols.push_back(Seconds(start));
    // dump, lint and explain of every printer, in turns.
    start = Clock::now();
    Run({"dump", db});
    dumps.push_back(Seconds(start));
    start = Clock::now();
    Run({"lint", db});
    lints.push_back(Seconds(start));
    start = Clock::now();
    ExplainEvery(db);
    explains.push_back(Seconds(start));
  }
  // A fresh export process against writing its text with a sync, in turns.
  std::vector<double> freshExports;
  std::vector<double> textWrites;
  double exportPeak = 0;
  bool exportsOk = true;
  const std::string exportedText = ReadFile(text);
  const std::string written = (dir / "written.toml").string();
  for (int i = 0; i < kRuns; ++i) {
    const TProcessRun run = freshExport.Run();
    exportsOk = exportsOk && run.Ok;
    freshExports.push_back(run.Seconds);
    exportPeak = std::max(exportPeak, run.PeakMb);
    std::filesystem::remove(written);
    const auto start = Clock::now();
    WriteNewFile(written, exportedText, TNewFileMode::kCreate);
    textWrites.push_back(Seconds(start));
  }
  const bool sameText = exportsOk && ReadFile(fresh) == exportedText;
  std::filesystem::remove(imported);
  importsOk = import.Run().Ok && importsOk;
  const double textMb = static_cast<double>(std::filesystem::file_size(text)) / 1e6;
  const bool same = importsOk && ReadFile(imported) == bytes && ReadFile(db) == bytes;
  const double e = Median(exports), im = Median(imports), c = Median(compacts), p = Median(copies),
               w = Median(protocols);
  const double anchor = Median(importAnchors), peak = Median(importPeaks);
  std::printf("  export   %7.3f s   %6.1f MB/s of database, %6.1f MB/s of text (%.1f MB)\n", e, dbMb / e, textMb / e,
              textMb);
  const double fe = Median(freshExports), tw = Median(textWrites);
  std::printf("  export, fresh process %7.3f s (target <= 1 s), writing its text with a sync %7.3f s, ratio %.2fx%s\n",
              fe, tw, fe / tw, sameText ? "" : "  (NOT the same text)");
  std::printf("  export peak resident %.1f MB = %.2fx the database (target <= 2x)\n", exportPeak,
              exportPeak / dbMb);
  // Import parses on a thread a processor, so its time is told with their number.
  std::printf("  import   %7.3f s   %6.1f MB/s of text, %6.1f MB/s of database, %u processors%s\n", im, textMb / im,
              dbMb / im, std::thread::hardware_concurrency(), same ? "" : "  (NOT the same bytes)");
  std::printf("           %.1fx its anchor (read the text, write the database, sync: %.3f s) (target <= 1.5 s)\n",
              im / anchor, anchor);
  std::printf("           peak resident %.1f MB = %.2fx the database, %.2fx the text (target <= 2x the database)\n",
              peak, peak / dbMb, peak / textMb);
  std::printf("  compact  %7.3f s   plain copy %7.3f s   ratio %.2fx (target <= 3x)\n", c, p, c / p);
  std::printf("           write protocol %7.3f s   ratio %.2fx (target <= 1.5x)\n", w, c / w);
  const double d = Median(dumps), l = Median(lints), x = Median(explains);
  std::printf("  dump     %7.3f s\n", d);
  std::printf("  lint     %7.3f s   ratio to dump %.2fx (target <= 2x)\n", l, l / d);
  std::printf("  explain  %7.3f s   every printer, ratio to dump %.2fx (target <= 2x)\n", x, x / d);
  std::filesystem::remove_all(dir);
  return 0;
}
