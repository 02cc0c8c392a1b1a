// The star field of the screen saver.
#include "shell/star_field.h"

#include <algorithm>
#include <random>

namespace {

constexpr char kPhaseChar[8] = {'\xFA', '\xF9', '\x07', '\x04', '\xFE', '\x0F', '*', ' '};

std::minstd_rand& Random() {
  static std::minstd_rand random{std::random_device{}()};
  return random;
}

// A number from 0 to n - 1 (0 when n is not positive).
int RandomBelow(int n) {
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(Random());
}

}  // namespace

TStar::TStar(const TRect& bounds) : TView(bounds) { EventMask = evBroadcast; }

void TStar::Draw() { WriteChar(0, 0, kPhaseChar[Phase - 1], 1, 1); }

void TStar::HandleEvent(TEvent&) {
  if (Phase == 1) {
    if (RandomBelow(100) == 2) {
      Phase = 2;
    } else if (RandomBelow(50) == 2) {
      Phase = 8;
    }
  } else if (Phase < 8) {
    ++Phase;
  }
  if (Phase == 8) {
    DrawView();
    if (Owner != nullptr) MoveTo(RandomBelow(Owner->Size.x), RandomBelow(Owner->Size.y));
    Phase = 1;
  }
  DrawView();
}

TStarField::TStarField(const TRect& bounds) : TGroup(bounds) {
  Options &= static_cast<uint16_t>(~(ofSelectable | ofFramed));
  // Steps come only from the saver: the application's broadcasts (its idle update on every
  // pass) must not make more.
  EventMask = 0;
  GrowMode = gfGrowHiX | gfGrowHiY;
  for (int i = 0; i < kStars; ++i) {
    TPoint at{RandomBelow(Size.x), RandomBelow(Size.y)};
    Insert(std::make_unique<TStar>(TRect(at.x, at.y, at.x + 1, at.y + 1)));
  }
}

void TStarField::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), std::min(Size.x, maxViewWidth));
  WriteLine(0, 0, Size.x, Size.y, b);
}

void TStarField::HandleEvent(TEvent& event) {
  event.what = evBroadcast;
  TGroup::HandleEvent(event);
  ClearEvent(event);
}
