// Screen saver figures, the shell running its own event loop for 10 s of real time with the star
// field on an 80 x 25 screen: the CPU it takes (target: at most 5% of a core), the animation steps
// a second (target: 17 to 19), and the bytes each step writes beyond the UTF-8 bytes of the
// characters it changes (target: at most 1 per changed cell + 16).
//
// The terminal is the virtual one, paced as the real one is: a Poll with nothing queued waits its
// whole timeout. Its screen encoder is the real terminal's.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/cp437.h"
#include "platform/screen_scenes.h"
#include "platform/virtual_terminal.h"
#include "shell/register_shell.h"
#include "shell/screen_saver.h"
#include "shell/shell_app.h"
#include "shell/shell_commands.h"

namespace {

using Clock = std::chrono::steady_clock;

class PacedTerminal : public platform::VirtualTerminal {
 public:
  PacedTerminal() : VirtualTerminal(80, 25) {}
  platform::InputEvent Poll(int timeoutMs) override {
    if (!InputPending()) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return VirtualTerminal::Poll(0);
  }
  void Present(const platform::ScreenBuffer& frame) override {
    const platform::ScreenBuffer before = Screen();
    VirtualTerminal::Present(frame);
    if (!counting) return;
    const std::string& bytes = PresentedBytes().back();
    int changed = 0;
    size_t characterBytes = 0;
    for (int y = 0; y < Rows(); ++y) {
      for (int x = 0; x < Columns(); ++x) {
        if (before.At(x, y) == Screen().At(x, y)) continue;
        ++changed;
        characterBytes += platform::Cp437Utf8(Char(x, y)).size();
      }
    }
    ++frames;
    changedCells += changed;
    const long overhead = static_cast<long>(bytes.size()) - static_cast<long>(characterBytes);
    overheadBytes += overhead;
    if (overhead > changed + 16) ++framesOverTarget;

  }

  bool counting = false;
  long frames = 0;
  long changedCells = 0;
  long overheadBytes = 0;
  long framesOverTarget = 0;
};

double CpuSeconds() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The shell with the saver started from the top-right cell: after half a second to settle it
// measures for 10 s, then ends.
class TimedApp : public TShellApp {
 public:
  explicit TimedApp(PacedTerminal& vt) : vt_(vt) {}
  void Idle() override {
    TShellApp::Idle();
    const auto now = Clock::now();
    if (!vt_.counting && now >= settled_) {
      vt_.counting = true;
      start = now;
      cpuStart = CpuSeconds();
    } else if (vt_.counting && now >= start + std::chrono::seconds(10)) {
      seconds = std::chrono::duration<double>(now - start).count();
      cpu = CpuSeconds() - cpuStart;
      active = dynamic_cast<TScreenSaver*>(Saver) != nullptr &&
               dynamic_cast<TScreenSaver*>(Saver)->Active;
      vt_.counting = false;
      TEvent quit;
      quit.what = evCommand;
      quit.message.command = cmQuit;
      PutEvent(quit);
    }
  }
  double seconds = 0;
  double cpu = 0;
  bool active = false;

 private:
  PacedTerminal& vt_;
  Clock::time_point settled_ = Clock::now() + std::chrono::milliseconds(500);
  Clock::time_point start;
  double cpuStart = 0;
};

}  // namespace

int main() {
  RegisterUiTypes();
  PacedTerminal vt;
  platform::SetActiveTerminal(&vt);
  double seconds = 0;
  double cpu = 0;
  bool active = false;
  {
    TimedApp app(vt);
    vt.MouseMove(79, 0);
    app.Run();
    seconds = app.seconds;
    cpu = app.cpu;
    active = app.active;
  }
  platform::SetActiveTerminal(nullptr);
  if (!active || vt.frames == 0) {
    std::printf("screen saver: was not running while measured\n");
    return 1;
  }
  const long steps = vt.frames;
  std::printf("screen saver running, %.1f s: CPU %.2f%% of a core (target <= 5%%)\n", seconds,
              100.0 * cpu / seconds);
  std::printf("screen saver steps: %.1f a second (target 17 to 19)\n",
              static_cast<double>(steps) / seconds);
  const double cellsPerStep = static_cast<double>(vt.changedCells) / static_cast<double>(steps);
  const double overheadPerStep = static_cast<double>(vt.overheadBytes) / static_cast<double>(steps);
  std::printf(
      "screen saver bytes per step beyond the characters: %.1f for %.1f changed cells "
      "(target <= %.1f); %ld of %ld steps over their own target\n",
      overheadPerStep, cellsPerStep, cellsPerStep + 16, vt.framesOverTarget, steps);
  return 0;
}
