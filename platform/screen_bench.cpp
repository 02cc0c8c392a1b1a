// Screen output figures: a full redraw of a 200x60 screen (time and bytes), and for the changes
// that happen most (menu highlight, list line, window drag, list page, chart cursor, star field
// step) the bytes per changed cell and the bytes beyond the changed cells' own characters beside
// the allowance of one per changed cell + 16, and the time to encode the change.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/screen_encoder.h"
#include "platform/screen_scenes.h"

namespace {

using platform::ScreenBuffer;
using platform::ScreenEncoder;

void FullRedraw() {
  const ScreenBuffer screen = platform::scenes::Desktop(200, 60, 40, 10);
  ScreenEncoder encoder;
  size_t bytes = 0;
  const int rounds = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    encoder.Invalidate();
    bytes = encoder.Encode(screen).size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("full redraw 200x60: %zu bytes (%.2f per cell), %.1f us per frame\n", bytes,
              static_cast<double>(bytes) / (200 * 60), seconds / rounds * 1e6);
}

void Change(const char* what, const std::pair<ScreenBuffer, ScreenBuffer>& scene) {
  const int rounds = 2000;
  std::string bytes;
  std::chrono::steady_clock::duration spent{};
  for (int i = 0; i < rounds; ++i) {
    ScreenEncoder encoder;
    encoder.Encode(scene.first);
    const auto start = std::chrono::steady_clock::now();
    bytes = encoder.Encode(scene.second);
    spent += std::chrono::steady_clock::now() - start;
  }
  const double seconds = std::chrono::duration<double>(spent).count();
  const int changed = platform::scenes::ChangedCells(scene.first, scene.second);
  size_t own = 0;
  for (int y = 0; y < scene.second.Height(); ++y) {
    for (int x = 0; x < scene.second.Width(); ++x) {
      if (!(scene.first.At(x, y) == scene.second.At(x, y))) {
        own += platform::Cp437Utf8(scene.second.At(x, y).ch).size();
      }
    }
  }
  const long beyond = static_cast<long>(bytes.size()) - static_cast<long>(own);
  std::printf("%-16s %4d cells changed, %5zu bytes, %.2f per changed cell, %4ld beyond the "
              "characters (allowance %d: %s); %.1f us to encode\n",
              what, changed, bytes.size(), static_cast<double>(bytes.size()) / changed, beyond,
              changed + 16, beyond <= changed + 16 ? "within" : "OVER", seconds / rounds * 1e6);
}

}  // namespace

int main() {
  FullRedraw();
  Change("menu highlight", platform::scenes::MenuHighlightMove());
  Change("list line", platform::scenes::ListLineMove());
  Change("window drag", platform::scenes::WindowDragStep());
  Change("list page down", platform::scenes::ListPageDown());
  Change("chart cursor", platform::scenes::ChartCursorMove());
  Change("star field step", platform::scenes::StarFieldStep());
  return 0;
}
