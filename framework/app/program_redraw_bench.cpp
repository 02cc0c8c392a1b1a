// Full redraw of a 200x60 screen in the virtual terminal: an application with six tiled windows
// draws everything again and presents it (views to cells, cells to terminal bytes); time per
// frame and bytes written, beside the drawing alone and a frame in which nothing changed.
#include <chrono>
#include <cstdio>
#include <string>

#include "framework/app/application.h"
#include "framework/app/desktop.h"
#include "framework/views/window.h"
#include "platform/virtual_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

double UsPerRound(Clock::time_point start, int rounds) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

}  // namespace

int main() {
  platform::VirtualTerminal vt(200, 60);
  platform::SetActiveTerminal(&vt);
  {
    TApplication app;
    app.SetScreenMode(smCO80 | smFont8x8);
    app.InitViews();
    for (int i = 1; i <= 6; ++i) {
      auto w = std::make_unique<TWindow>(TRect(0, 0, 40, 12),
                                         ("Window " + std::to_string(i)).c_str(),
                                         static_cast<int16_t>(i));
      w->Options |= ofTileable;
      w->Flags |= wfGrow | wfZoom;
      Desktop->Insert(std::move(w));
    }
    app.Tile();
    TEvent e;
    app.GetEvent(e);  // the first frame

    const int rounds = 200;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < rounds; ++i) app.Redraw();
    const double drawUs = UsPerRound(start, rounds);

    start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
      app.Redraw();
      app.GetEvent(e);  // presents the frame, then an idle pass
    }
    const double fullUs = UsPerRound(start, rounds);
    const size_t fullBytes = vt.PresentedBytes().back().size();

    start = Clock::now();
    for (int i = 0; i < rounds; ++i) app.GetEvent(e);
    const double idleUs = UsPerRound(start, rounds);

    std::printf("full redraw 200x%d in the virtual terminal: %.1f us per frame (drawing %.1f us), "
                "%zu bytes (%.2f per cell); a frame with nothing changed: %.1f us, %zu bytes\n",
                app.ScreenHeight, fullUs, drawUs, fullBytes,
                static_cast<double>(fullBytes) / (200.0 * app.ScreenHeight), idleUs,
                vt.PresentedBytes().back().size());
  }
  platform::SetActiveTerminal(nullptr);
  return 0;
}
