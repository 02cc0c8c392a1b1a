// Screen output figures: a full redraw of a 200x60 screen (time and bytes), and bytes per
// changed cell for the changes that happen most (menu highlight, list line, window drag).
#include <chrono>
#include <cstdio>
#include <string>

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
  ScreenEncoder encoder;
  encoder.Encode(scene.first);
  const std::string bytes = encoder.Encode(scene.second);
  const int changed = platform::scenes::ChangedCells(scene.first, scene.second);
  std::printf("%-16s %4d cells changed, %5zu bytes, %.2f bytes per changed cell\n", what, changed,
              bytes.size(), static_cast<double>(bytes.size()) / changed);
}

}  // namespace

int main() {
  FullRedraw();
  Change("menu highlight", platform::scenes::MenuHighlightMove());
  Change("list line", platform::scenes::ListLineMove());
  Change("window drag", platform::scenes::WindowDragStep());
  return 0;
}
