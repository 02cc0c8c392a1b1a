// The Select Printer window measured against dialog(1) in one run; prints figures and ratios,
// asserts nothing.
//
// - Start-up to the end of the first output burst (a burst ends after 250 ms without output) on
//   an 80 x 25 pseudo-terminal: varnex on a database of 32,767 printers against dialog --menu
//   given the same names, and against varnex on the sample database; varnex on the sample
//   against dialog --menu with 3 items.
// - Key-to-output latency of Down, PgDn and End in that list against the same keys in dialog
//   --menu: from writing the key to the last byte of the answer (ended by 60 ms of silence),
//   median of 50.
// - Output bytes per key beyond the UTF-8 bytes of the changed cells' characters, counted on
//   the virtual terminal, against the target of 1 per changed cell + 16.
// - Peak resident size of varnex with the large database against the sample database.
// - Opening the font editor on the first printer (Enter, to the end of the editor's frame)
//   with the large database against the same with the sample, median of 20.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/printer_app.h"
#include "framework/objects/buf_stream.h"
#include "framework/objects/dos_stream.h"
#include "framework/objects/resource_file.h"
#include "framework/views/keys.h"
#include "platform/cp437.h"
#include "platform/pty_program_testing.h"
#include "platform/virtual_terminal.h"
#include "printers/printer_database.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string NameOf(int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Printer %05d LQ-570 ESC/P2", i);
  return buf;
}

// A printer of about the size of a real one: fonts, modes, feeders and general codes.
std::unique_ptr<TPrinter> TypicalPrinter(std::mt19937& random) {
  auto code = [&random] {
    static const char* const pieces[] = {"\x1B", "(s", "1P", "\x1B&l", "66P", "\r", "\n", "k", "A", "10H"};
    std::string c;
    for (size_t i = 0, n = 1 + random() % 4; i < n; ++i) c += pieces[random() % std::size(pieces)];
    return c;
  };
  auto p = std::make_unique<TPrinter>();
  for (int i = 0; i < 8; ++i) {
    p->Fonts.Insert(std::make_unique<TPrnFont>("Font " + std::to_string(i + 10) + " cpi", code(), code(),
                                               *Real48::FromDouble(10 + i)));
    p->Modes.Insert(std::make_unique<TPrnMode>("Mode " + std::to_string(i), code(), code()));
  }
  for (int i = 0; i < 3; ++i) p->Feeders.Insert(std::make_unique<TPrnCode>("Tray " + std::to_string(i), code()));
  for (const char* key : {"Reset", "FormLen", "LeftMar", "Tabs", "LineDist", "FormFeed"}) {
    p->Others.Insert(std::make_unique<TPrnCode>(key, code()));
  }
  p->Others.Insert(std::make_unique<TPrnOption>("Options", 36, 1));
  return p;
}

// The large database, written with one flush at the end.
void BuildDatabase(const std::string& path, int count) {
  {
    TDosStream s(path, stCreate);
    TPrinterDatabase::WriteEmpty(s);
  }
  std::mt19937 random(count);
  TResourceFile file(std::make_unique<TBufStream>(path, stOpen, 32768));
  for (int i = 0; i < count; ++i) file.Put(TypicalPrinter(random).get(), NameOf(i));
  file.Flush();
}

// Reads p until silence ms pass without output once marker (when given) has come, within 20 s;
// the time of the last byte and the bytes read.
Clock::time_point Burst(TPtyProgram& p, int silenceMs, size_t& bytes, const std::string& marker = {}) {
  bytes = 0;
  std::string seen;
  Clock::time_point last{};
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < limit) {
    const bool started = bytes > 0 && (marker.empty() || seen.find(marker) != std::string::npos);
    struct pollfd ready = {p.master, POLLIN, 0};
    if (::poll(&ready, 1, started ? silenceMs : 100) <= 0) {
      if (started) break;
      continue;
    }
    char buf[65536];
    const ssize_t n = ::read(p.master, buf, sizeof buf);
    if (n <= 0) break;
    bytes += static_cast<size_t>(n);
    if (!marker.empty()) seen.append(buf, static_cast<size_t>(n));
    last = Clock::now();
  }
  return last;
}

// To the end of the first burst that completes a frame showing marker (the first name listed).
double StartUpMs(const std::vector<std::string>& argv, const std::string& dir, const std::string& marker) {
  TPtyProgram p(argv, dir);
  size_t bytes = 0;
  const Clock::time_point last = Burst(p, 250, bytes, marker);
  return bytes > 0 ? Ms(last - p.start) : -1;
}

// The median latency of key sent 50 times (each followed by undo when not empty).
double KeyLatencyMs(const std::vector<std::string>& argv, const std::string& dir, const std::string& key,
                    const std::string& undo) {
  TPtyProgram p(argv, dir);
  size_t bytes = 0;
  Burst(p, 250, bytes, NameOf(0));
  std::vector<double> ms;
  for (int i = 0; i < 50; ++i) {
    const Clock::time_point sent = Clock::now();
    p.Send(key);
    const Clock::time_point last = Burst(p, 60, bytes);
    if (bytes > 0) ms.push_back(Ms(last - sent));
    if (!undo.empty()) {
      p.Send(undo);
      Burst(p, 60, bytes);
    }
  }
  return Median(ms);
}

// The median time from Enter on the first printer to the end of the font editor's frame (ended by
// 60 ms of silence), the editor closed with Esc after each of 20 runs.
double EditorOpenMs(const std::vector<std::string>& argv, const std::string& dir, const std::string& first) {
  TPtyProgram p(argv, dir);
  size_t bytes = 0;
  Burst(p, 250, bytes, first);
  std::vector<double> ms;
  for (int i = 0; i < 20; ++i) {
    const Clock::time_point sent = Clock::now();
    p.Send("\r");
    const Clock::time_point last = Burst(p, 60, bytes, "Printer Fonts");
    if (bytes > 0) ms.push_back(Ms(last - sent));
    p.Send("\x1b");
    Burst(p, 60, bytes);
  }
  return Median(ms);
}

// dialog --menu over names, its arguments in a file.
std::vector<std::string> DialogMenu(const std::vector<std::string>& names, const std::string& file) {
  std::ofstream out(file);
  out << "--menu \"Select Printer\" 20 60 12";
  for (size_t i = 0; i < names.size(); ++i) out << " " << i + 1 << " \"" << names[i] << "\"";
  out << "\n";
  return {"dialog", "--file", file};
}

// Runs TPrinterApp in dir on a virtual terminal: for each key, the output bytes of the frame
// that followed it beyond the UTF-8 bytes of the cells that changed, and how many cells changed.
class TCountingApp : public TPrinterApp {
 public:
  TCountingApp(platform::VirtualTerminal& vt, std::vector<uint16_t> keys) : vt_(vt), keys_(std::move(keys)) {}
  void Idle() override {
    TPrinterApp::Idle();
    if ((++passes_ & 1) != 0) return;
    if (pending_) {
      const std::string& out = vt_.PresentedBytes().back();
      size_t cells = 0;
      size_t utf8 = 0;
      for (int y = 0; y < vt_.Rows(); ++y) {
        for (int x = 0; x < vt_.Columns(); ++x) {
          if (vt_.Char(x, y) == before_.At(x, y).ch && vt_.Attr(x, y) == before_.At(x, y).attr) continue;
          ++cells;
          utf8 += platform::Cp437Utf8(vt_.Char(x, y)).size();
        }
      }
      worst = std::max(worst, static_cast<long>(out.size()) - static_cast<long>(utf8 + cells + 16));
      totalExtra += out.size() - utf8;
      totalCells += cells;
      ++measured;
      pending_ = false;
    }
    if (next_ < keys_.size()) {
      before_ = vt_.Screen();
      vt_.FeedKey(keys_[next_++]);
      pending_ = true;
      return;
    }
    TEvent quit;
    quit.what = evCommand;
    quit.message.command = cmQuit;
    PutEvent(quit);
  }
  long worst = -1000000;  // largest excess over 1 byte per changed cell + 16
  size_t totalExtra = 0;
  size_t totalCells = 0;
  int measured = 0;

 private:
  platform::VirtualTerminal& vt_;
  std::vector<uint16_t> keys_;
  size_t next_ = 0;
  int passes_ = 0;
  bool pending_ = false;
  platform::ScreenBuffer before_;
};

}  // namespace

int main() {
  if (std::system("command -v dialog >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "select_printer_bench: dialog is not installed (apt-get install dialog)\n");
    return 1;
  }
  RegisterUiTypes();
  RegisterPrinters();
  const fs::path root = fs::temp_directory_path() / ("varnex-select-bench-" + std::to_string(::getpid()));
  const fs::path big = root / "big";
  const fs::path sample = root / "sample";
  fs::create_directories(big);
  fs::create_directories(sample);
  fs::copy_file(VARNEX_SAMPLE, sample / "PRINTER.RES");
  BuildDatabase((big / "PRINTER.RES").string(), kMaxCollectionSize);
  platform::TError error;
  std::vector<std::string> bigNames;
  size_t indexBytes = 0;
  {
    auto db = TPrinterDatabase::Open((big / "PRINTER.RES").string(), false, error);
    if (!db) {
      std::fprintf(stderr, "%s\n", error.Text().c_str());
      return 1;
    }
    indexBytes = db->Index().StoredSize();
    for (int i = 0; i < db->Index().Count(); ++i) bigNames.emplace_back(db->Index().At(i).Key);
  }
  const std::vector<std::string> varnex = {VARNEX_PATH};
  const std::vector<std::string> dialogBig = DialogMenu(bigNames, (root / "big.args").string());
  std::string sampleFirst;
  {
    auto db = TPrinterDatabase::Open((sample / "PRINTER.RES").string(), false, error);
    if (db && db->Index().Count() > 0) sampleFirst = db->Index().At(0).Key;
  }
  const std::vector<std::string> dialogSmall = DialogMenu({"Epson", "HP", "IBM"}, (root / "small.args").string());
  std::printf("large database: %zu printers, %.1f MB, index %.2f MB\n", bigNames.size(),
              fs::file_size(big / "PRINTER.RES") / 1e6, indexBytes / 1e6);

  const int kRuns = 7;
  std::vector<double> vBig, dBig, vSample, dSmall;
  for (int i = 0; i < kRuns; ++i) {
    vBig.push_back(StartUpMs(varnex, big.string(), NameOf(0)));
    dBig.push_back(StartUpMs(dialogBig, root.string(), NameOf(0)));
    vSample.push_back(StartUpMs(varnex, sample.string(), sampleFirst));
    dSmall.push_back(StartUpMs(dialogSmall, root.string(), "Epson"));
  }
  const double vb = Median(vBig), db = Median(dBig), vs = Median(vSample), ds = Median(dSmall);
  std::printf("start-up to the end of the first burst, median of %d:\n", kRuns);
  std::printf("  varnex, 32767 printers  %8.2f ms   dialog --menu, 32767 items %8.2f ms   ratio %.2f (target <= 0.25)\n",
              vb, db, vb / db);
  std::printf("  varnex, 32767 printers  %8.2f ms   varnex, sample             %8.2f ms   ratio %.2f (target <= 1.5)\n",
              vb, vs, vb / vs);
  std::printf("  varnex, sample          %8.2f ms   dialog --menu, 3 items     %8.2f ms   ratio %.2f (target <= 1)\n",
              vs, ds, vs / ds);

  {
    const double eb = EditorOpenMs(varnex, big.string(), NameOf(0));
    const double es = EditorOpenMs(varnex, sample.string(), sampleFirst);
    std::printf("opening the font editor, median of 20: 32767 printers %7.2f ms   sample %7.2f ms   ratio %.2f "
                "(target <= 1.5)\n",
                eb, es, eb / es);
  }

  struct TKey {
    const char* name;
    std::string bytes;
    std::string undo;
  };
  // As an xterm sends them in keypad mode, which dialog switches on.
  const TKey keys[] = {{"Down", "\x1bOB", ""}, {"PgDn", "\x1b[6~", ""}, {"End", "\x1bOF", "\x1bOH"}};
  std::printf("key-to-output latency in the 32767-item list, median of 50:\n");
  for (const TKey& k : keys) {
    const double v = KeyLatencyMs(varnex, big.string(), k.bytes, k.undo);
    const double d = KeyLatencyMs(dialogBig, root.string(), k.bytes, k.undo);
    std::printf("  %-5s varnex %7.2f ms   dialog %7.2f ms   ratio %.2f (target <= 1)\n", k.name, v, d, v / d);
  }

  {
    TPtyProgram p(varnex, big.string());
    size_t bytes = 0;
    Burst(p, 250, bytes, NameOf(0));
    const long bigKb = p.Status("VmHWM:");
    TPtyProgram q(varnex, sample.string());
    Burst(q, 250, bytes, sampleFirst);
    const long sampleKb = q.Status("VmHWM:");
    std::printf("peak resident size: %ld KB with 32767 printers, %ld KB with the sample; %.2f MB more, "
                "%.2f x the index (target <= 3)\n",
                bigKb, sampleKb, (bigKb - sampleKb) / 1e3, (bigKb - sampleKb) * 1e3 / indexBytes);
  }

  {
    const platform::TError opened = OpenUiResources(VARNEX_PATH);
    if (!opened.Ok() || !LoadStringTable()) {
      std::fprintf(stderr, "%s", opened.Message.c_str());
      return 1;
    }
    const fs::path home = fs::current_path();
    fs::current_path(big);
    platform::VirtualTerminal vt(80, 25);
    platform::SetActiveTerminal(&vt);
    std::vector<uint16_t> sequence;
    for (int i = 0; i < 20; ++i) {
      sequence.push_back(kbDown);
      sequence.push_back(kbPgDn);
      sequence.push_back(kbEnd);
      sequence.push_back(kbHome);
    }
    long worst = 0;
    size_t extra = 0, cells = 0;
    int measured = 0;
    {
      TCountingApp app(vt, sequence);
      app.Run();
      worst = app.worst;
      extra = app.totalExtra;
      cells = app.totalCells;
      measured = app.measured;
    }
    platform::SetActiveTerminal(nullptr);
    fs::current_path(home);
    std::printf("output per key (Down, PgDn, End, Home; %d keys): %.1f changed cells and %.1f bytes beyond their "
                "characters on average; worst key %ld bytes over 1 per changed cell + 16 (target <= 0)\n",
                measured, static_cast<double>(cells) / measured, static_cast<double>(extra) / measured, worst);
  }
  fs::remove_all(root);
  return 0;
}
