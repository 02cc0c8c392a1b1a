// Desktop file figures, side by side in one run, with a full history store and no windows:
// - Save options (the whole command: the file written beside the old one, synced, renamed over
//   it, the directory synced) against a plain synced write of as many bytes (open, write,
//   fdatasync, close; target: at most 3 times as long);
// - Retrieve options (the whole command, the closing redraw of the screen included) against a
//   plain read of as many bytes (open, read, close; target: at most 3 times as long), and the
//   reading alone (open and ReadDesktop) against the same plain read.
// Medians of 200 rounds each, in a scratch directory of the temporary file system.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/dialogs/history_store.h"
#include "framework/objects/buf_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "platform/virtual_terminal.h"
#include "shell/desktop_file.h"
#include "shell/register_shell.h"
#include "shell/shell_app.h"

namespace {

using Clock = std::chrono::steady_clock;

double MedianUs(const std::function<void()>& run) {
  std::vector<double> us;
  for (int i = 0; i < 200; ++i) {
    const auto start = Clock::now();
    run();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

void PlainSyncedWrite(const std::string& name, const std::string& bytes) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (::write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
  ::fdatasync(fd);
  ::close(fd);
}

void PlainRead(const std::string& name, std::string& into) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (::read(fd, into.data(), into.size()) < 0) std::perror("read");
  ::close(fd);
}

void Print(const char* what, double us, const char* against, double plainUs) {
  std::printf("%-34s %8.1f us  %-24s %8.1f us  ratio %.2f (target <= 3)\n", what, us, against,
              plainUs, us / plainUs);
}

}  // namespace

int main() {
  RegisterUiTypes();
  ScratchDir dir;
  std::filesystem::current_path(dir.Path());
  platform::VirtualTerminal vt(80, 25);
  platform::SetActiveTerminal(&vt);
  {
    TShellApp app;
    // Fill the store: the longest entries until no more fit, then short ones into the rest.
    for (int id = 1; HistoryUsed() + 257 <= HistorySize(); ++id) {
      HistoryAdd(static_cast<uint8_t>(id), std::string(255, static_cast<char>('a' + id)));
    }
    for (int id = 100; HistoryUsed() + 3 <= HistorySize(); ++id) {
      HistoryAdd(static_cast<uint8_t>(id), "x");
    }
    const std::string name = "bench.DSK";
    SaveOptions(app, name);
    const auto size = static_cast<size_t>(std::filesystem::file_size(name));
    const std::string bytes(size, 'd');
    std::string buffer(size, '\0');
    std::printf("desktop file: %zu bytes, history store %u of %u bytes used\n", size,
                HistoryUsed(), HistorySize());

    const double save = MedianUs([&] { SaveOptions(app, name); });
    const double write = MedianUs([&] { PlainSyncedWrite("plain.bin", bytes); });
    const double retrieve = MedianUs([&] { RetrieveOptions(app, name); });
    const double readDesktop = MedianUs([&] {
      TBufStream s(name, stOpenRead, 8192);
      ReadDesktop(s, app);
    });
    const double read = MedianUs([&] { PlainRead("plain.bin", buffer); });
    Print("Save options", save, "plain synced write", write);
    Print("Retrieve options (with redraw)", retrieve, "plain read", read);
    Print("open + ReadDesktop", readDesktop, "plain read", read);
  }
  platform::SetActiveTerminal(nullptr);
  std::filesystem::current_path("/");
  return 0;
}
