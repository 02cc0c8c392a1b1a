// Measurements of varnex-db on a database of 32,767 printers (the most an index holds): export
// and import, in seconds and MB/s, compact against a plain copy of the same file (read it,
// write it to a new file, sync), and lint and the explanation of every printer against dump,
// side by side in one run. Export is also run as a fresh process, for its time and its peak
// resident size, against writing the same text to a new file with a sync. Prints figures,
// asserts nothing.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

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
  if (!sample || !ReadStoredRecords(*sample, samples).Ok() || samples.empty()) return {};
  std::vector<TStoredRecord> records;
  for (int i = 0; i < kMaxCollectionSize; ++i) {
    const TStoredRecord& s = samples[static_cast<size_t>(i) % samples.size()];
    char number[16];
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

// The peak resident size in kilobytes of process pid once it runs varnex-db, else 0.
long PeakKbOfVarnexDb(pid_t pid) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (status == nullptr) return 0;
  char line[256];
  bool ours = false;
  long kb = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "Name:", 5) == 0) ours = std::strstr(line, "varnex-db") != nullptr;
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  }
  std::fclose(status);
  return ours ? kb : 0;
}

// A fresh varnex-db with args: its seconds and its peak resident size in kilobytes, read from
// its own VmHWM while it runs (its rusage would carry this process's peak from before the exec).
std::pair<double, long> RunProcess(const std::vector<std::string>& args) {
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(VARNEX_DB)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  long peakKb = 0;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    peakKb = std::max(peakKb, PeakKbOfVarnexDb(pid));
    ::usleep(1000);
  }
  return {Seconds(start), peakKb};
}

int Run(std::vector<std::string> args) {
  std::vector<const char*> argv{"varnex-db"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::FILE* null = std::fopen("/dev/null", "w");
  const int status = RunVarnexDb(static_cast<int>(argv.size()), argv.data(), null, stderr);
  std::fclose(null);
  return status;
}

}  // namespace

int main() {
  RegisterPrinters();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("varnex_db_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string db = (dir / "PRINTER.RES").string();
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
  std::vector<double> compacts;
  std::vector<double> copies;
  std::vector<double> dumps;
  std::vector<double> lints;
  std::vector<double> explains;
  const std::string text = (dir / "printers.toml").string();
  const std::string imported = (dir / "IMPORTED.RES").string();
  const std::string copy = (dir / "COPY.RES").string();
  for (int i = 0; i < kRuns; ++i) {
    auto start = Clock::now();
    Run({"export", db, text});
    exports.push_back(Seconds(start));
    std::filesystem::remove(imported);
    start = Clock::now();
    Run({"import", text, imported});
    imports.push_back(Seconds(start));
    // Compact and a plain copy of the same bytes, in turns.
    start = Clock::now();
    Run({"compact", db});
    compacts.push_back(Seconds(start));
    std::filesystem::remove(copy);
    start = Clock::now();
    WriteNewFile(copy, ReadFile(db), TNewFileMode::kCreate);
    copies.push_back(Seconds(start));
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
  long peakKb = 0;
  const std::string exportedText = ReadFile(text);
  const std::string fresh = (dir / "fresh.toml").string();
  const std::string written = (dir / "written.toml").string();
  for (int i = 0; i < kRuns; ++i) {
    const auto [seconds, kb] = RunProcess({"export", db, fresh});
    freshExports.push_back(seconds);
    peakKb = std::max(peakKb, kb);
    std::filesystem::remove(written);
    const auto start = Clock::now();
    WriteNewFile(written, exportedText, TNewFileMode::kCreate);
    textWrites.push_back(Seconds(start));
  }
  const bool sameText = ReadFile(fresh) == exportedText;
  const double textMb = static_cast<double>(std::filesystem::file_size(text)) / 1e6;
  const bool same = ReadFile(imported) == bytes && ReadFile(db) == bytes;
  const double e = Median(exports), im = Median(imports), c = Median(compacts), p = Median(copies);
  std::printf("  export   %7.3f s   %6.1f MB/s of database, %6.1f MB/s of text (%.1f MB)\n", e, dbMb / e, textMb / e,
              textMb);
  const double fe = Median(freshExports), tw = Median(textWrites);
  std::printf("  export, fresh process %7.3f s (target <= 1 s), writing its text with a sync %7.3f s, ratio %.2fx%s\n",
              fe, tw, fe / tw, sameText ? "" : "  (NOT the same text)");
  std::printf("  export peak resident %.1f MB = %.2fx the database (target <= 2x)\n", peakKb / 1e3,
              peakKb * 1e3 / static_cast<double>(bytes.size()));
  std::printf("  import   %7.3f s   %6.1f MB/s of text, %6.1f MB/s of database%s\n", im, textMb / im, dbMb / im,
              same ? "" : "  (NOT the same bytes)");
  std::printf("  compact  %7.3f s   plain copy %7.3f s   ratio %.2fx (target <= 3x)\n", c, p, c / p);
  const double d = Median(dumps), l = Median(lints), x = Median(explains);
  std::printf("  dump     %7.3f s\n", d);
  std::printf("  lint     %7.3f s   ratio to dump %.2fx (target <= 2x)\n", l, l / d);
  std::printf("  explain  %7.3f s   every printer, ratio to dump %.2fx (target <= 2x)\n", x, x / d);
  std::filesystem::remove_all(dir);
  return 0;
}
