// Measurements of the printer editors, side by side in one run; prints figures and ratios,
// asserts nothing.
// - open: from the key that opens the font, mode, feeder or conversion editor to the last byte of
//   the output burst it causes (a burst ends after 250 ms without output), on a printer with 500
//   entries in each list (and all 256 conversions) against one with 5 (target <= 2x);
// - key: Down in the font list and Right in the chart, key to the last byte of its burst, against
//   Down in `dialog --menu` (target <= 2x);
// - OK: the write of the edited 500-entry record (object, index, back link, header, flushed)
//   against one plain flushed write of as many bytes (target <= 2x, <= 3x with the journal);
// - chart: bytes written for one cursor move beyond the changed cells' own UTF-8 bytes (target
//   <= 1 per changed cell + 16).
// varnex runs on a plain pseudo-terminal for the times and in tmux for the bytes.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/objects/dos_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "printers/printer_database.h"
#include "tests/e2e/bench_testing.h"
#include "tests/e2e/tmux_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kQuiet = 250ms;
const std::string kName = "Bench printer";

using e2e::Ms;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

std::string Number(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", i);
  return text;
}

// A printer with count fonts, modes and feeders and min(count, 256) conversions.
std::unique_ptr<TPrinter> MakePrinter(int count) {
  auto p = std::make_unique<TPrinter>();
  for (int i = 0; i < count; ++i) {
    const std::string n = Number(i);
    p->Fonts.Insert(std::make_unique<TPrnFont>("Font " + n, "\x1B(s" + n + "H", "\x1Bp1",
                                              *Real48::FromDouble(10.0 + i % 10)));
    p->Modes.Insert(std::make_unique<TPrnMode>("Mode " + n, "\x1B" "E" + n, "\x1B" "F" + n));
    p->Feeders.Insert(std::make_unique<TPrnCode>("Feeder " + n, "\x1B\x19" + n));
  }
  for (int c = 0; c < std::min(count, 256); ++c) {
    p->Chars.Insert(std::make_unique<TPrnCode>(std::string(1, static_cast<char>(c)), "\x1BR" + Number(c)));
  }
  return p;
}

void WriteDatabase(const std::string& path, int count) {
  {
    TDosStream s(path, stCreate);
    TPrinterDatabase::WriteEmpty(s);
  }
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, true, error);
  if (!db || !db->Put(*MakePrinter(count), kName).Ok()) {
    std::printf("cannot write %s: %s\n", path.c_str(), error.Text().c_str());
    std::exit(1);
  }
}

// A program on a pseudo-terminal of 80 x 25, started in dir.
class PtyProgram {
 public:
  PtyProgram(const std::vector<std::string>& argv, const std::string& dir) {
    struct winsize size = {25, 80, 0, 0};
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      if (chdir(dir.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    Burst();  // the first frame
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  bool Started() const { return pid_ > 0 && fd_ >= 0; }

  void Send(const std::string& bytes) {
    if (write(fd_, bytes.data(), bytes.size()) < 0) std::perror("write");
  }
  // Reads until nothing came for kQuiet; the time from `from` to the last byte (negative when
  // nothing came within 5 s).
  double Burst(Clock::time_point from = Clock::now()) {
    return e2e::BurstEndMs(fd_, from, kQuiet, Clock::now() + 5s);
  }
  // Sends key and returns the time to the end of its burst.
  double Key(const std::string& key) {
    const Clock::time_point at = Clock::now();
    Send(key);
    return Burst(at);
  }

 private:
  int pid_ = -1;
  int fd_ = -1;
};

struct Editor {
  const char* name;
  std::string focus;  // keys that put the focus where `open` works, sent once
  std::string open;
};

const Editor kEditors[] = {
    {"fonts", "", "\r"},
    {"modes", "", "\x1bm"},
    {"feeders", "", "\x1b" "e"},
    {"chars", "\t\t\t\t", " "},  // the Chars button; Alt-H is the Help menu's
};

// The median time to open each editor on the database in dir.
std::vector<double> OpenTimes(const std::string& varnex, const std::string& dir) {
  PtyProgram p({varnex}, dir);
  std::vector<double> times;
  for (const Editor& e : kEditors) {
    if (!e.focus.empty()) p.Key(e.focus);
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
      runs.push_back(p.Key(e.open));
      p.Key("\x1b");
    }
    times.push_back(Median(runs));
  }
  return times;
}

double KeyTime(PtyProgram& p, const std::string& key, const std::string& back) {
  std::vector<double> runs;
  for (int i = 0; i < 9; ++i) {
    runs.push_back(p.Key(key));
    p.Key(back);
  }
  return Median(runs);
}

void OpenAndKeys(const std::string& varnex, const std::string& big, const std::string& small) {
  const std::vector<double> bigTimes = OpenTimes(varnex, big);
  const std::vector<double> smallTimes = OpenTimes(varnex, small);
  for (size_t i = 0; i < bigTimes.size(); ++i) {
    std::printf("open the %s editor: %.1f ms with 500 entries, %.1f ms with 5; ratio %.2f (target <= 2)\n",
                kEditors[i].name, bigTimes[i], smallTimes[i], bigTimes[i] / smallTimes[i]);
  }

  PtyProgram p({varnex}, big);
  p.Key("\r");
  const double down = KeyTime(p, "\x1b[B", "\x1b[A");
  p.Key("\x1b");
  p.Key("\t\t\t\t");
  p.Key(" ");
  const double right = KeyTime(p, "\x1b[C", "\x1b[D");
  p.Key("\x1b");

  if (std::system("command -v dialog > /dev/null 2>&1") != 0) {
    std::printf("key in an editor: Down in the font list %.1f ms, Right in the chart %.1f ms (dialog missing)\n",
                down, right);
    return;
  }
  std::vector<std::string> menu = {"dialog", "--menu", "Choose an item", "20", "56", "10"};
  for (int i = 1; i <= 10; ++i) {
    menu.push_back(std::to_string(i));
    menu.push_back("Item " + std::to_string(i));
  }
  PtyProgram d(menu, big);
  // dialog switches the terminal's keypad to application mode, where the arrows send SS3 forms.
  const double dialogDown = KeyTime(d, "\x1bOB", "\x1bOA");
  std::printf("key to the end of its output: Down in the font list %.1f ms, Right in the chart %.1f ms; "
              "Down in dialog --menu %.1f ms; ratios %.2f and %.2f (target <= 2)\n",
              down, right, dialogDown, down / dialogDown, right / dialogDown);
}

void OkWrite(const std::string& dir) {
  const std::string path = dir + "/PRINTER.RES";
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, true, error);
  std::unique_ptr<TPrinter> p = db ? db->Get(kName) : nullptr;
  if (!p) {
    std::printf("cannot read %s\n", path.c_str());
    return;
  }
  const auto before = std::filesystem::file_size(path);
  db->Put(*p, kName);
  const size_t written = std::filesystem::file_size(path) - before;
  const std::string bytes(written, 'x');
  const std::string scratch = dir + "/plain";
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<double> puts;
  std::vector<double> plains;
  for (int i = 0; i < 15; ++i) {
    Clock::time_point t = Clock::now();
    db->Put(*p, kName);
    puts.push_back(Ms(Clock::now() - t));
    t = Clock::now();
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) < 0) std::perror("pwrite");
    ::fdatasync(fd);
    plains.push_back(Ms(Clock::now() - t));
  }
  ::close(fd);
  const double put = Median(puts);
  const double plain = Median(plains);
  std::printf("OK's write of the 500-entry record (%zu bytes with index, back link and header, flushed): %.3f ms; "
              "one flushed write of as many bytes: %.3f ms; ratio %.2f (target <= 2, <= 3 with the journal)\n",
              written, put, plain, put / plain);
}

void ChartBytes(const std::string& varnex, const std::string& dir) {
  std::string error;
  auto s = e2e::TmuxSession::Create(80, 25, &error);
  if (!s) {
    std::printf("chart bytes: no tmux (%s)\n", error.c_str());
    return;
  }
  std::filesystem::copy_file(dir + "/PRINTER.RES", s->Dir() + "/PRINTER.RES");
  if (!s->PipeOutput("out") || !s->Run({varnex}, {"TERM=xterm-256color"}) ||
      !s->WaitForText("Select Printer", 20s) || !s->SendKeys({"Tab", "Tab", "Tab", "Tab", "Space"}) ||
      !s->WaitForText("Ascii-Char Convertion")) {
    std::printf("chart bytes: could not open the chart\n");
    return;
  }
  std::vector<double> extras;
  int cells = 0;
  size_t total = 0;
  for (const char* key : {"Right", "Right", "Down", "Left", "Up", "Right", "Down", "Down"}) {
    const e2e::ScreenChange change = e2e::MeasureChange(*s, [&] { s->SendKeys({key}); });
    cells += change.cells;
    total += change.bytes;
    extras.push_back(static_cast<double>(change.bytes) - static_cast<double>(change.cellBytes) -
                     change.cells);
  }
  std::printf("chart cursor move: %.1f bytes and %.1f changed cells a move; bytes beyond the cells' own "
              "characters and one per changed cell: %.0f to %.0f (target <= 16)\n",
              total / 8.0, cells / 8.0, *std::min_element(extras.begin(), extras.end()),
              *std::max_element(extras.begin(), extras.end()));
}

}  // namespace

int main() {
  RegisterPrinters();
  ScratchDir big;
  ScratchDir small;
  WriteDatabase(big.File("PRINTER.RES"), 500);
  WriteDatabase(small.File("PRINTER.RES"), 5);
  OpenAndKeys(VARNEX_PATH, big.Path().string(), small.Path().string());
  ChartBytes(VARNEX_PATH, big.Path().string());
  OkWrite(big.Path().string());
  return 0;
}
