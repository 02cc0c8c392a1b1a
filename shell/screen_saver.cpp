// The screen saver's watch over the user's activity.
#include "shell/screen_saver.h"

#include "framework/views/group.h"
#include "platform/clock.h"
#include "shell/star_field.h"

namespace {

// Elapsed seconds = ticks * kSecondsNumerator / kSecondsDenominator / 10, in 32 bits.
constexpr uint32_t kSecondsNumerator = 2470;
// Both constants together stand for 44970 / 2470, about 18.2 ticks a second.
constexpr uint32_t kSecondsDenominator = 4497;

// The b corner is exclusive: an extent of (0,0)-(80,25) gives (79,0)-(80,1).
TRect TopRightCell(const TRect& extent) {
  return TRect(extent.b.x - 1, extent.a.y, extent.b.x, extent.a.y + 1);
}

}  // namespace

TScreenSaver::TScreenSaver(const TRect& extent, uint16_t timeout)
    : TView(TopRightCell(extent)), Timeout(timeout), StartTicks(platform::Ticks()) {}

void TScreenSaver::CalcBounds(TRect& bounds, TPoint) {
  bounds = Owner != nullptr ? TopRightCell(Owner->GetExtent()) : GetBounds();
}

void TScreenSaver::GetEvent(TEvent& event) {
  // Elapsed is tested before it is counted again, so the pass that reaches Timeout does not start
  // the saver; the next idle pass does.
  if (event.what == evNothing) {
    if (Active) {
      Message(StarField, evCommand, 0, nullptr);
    } else if (Elapsed >= Timeout) {
      Start();
    } else {
      // Unsigned subtraction stays right when the tick counter wraps past zero.
      uint32_t ticks = platform::Ticks() - StartTicks;
      Elapsed = static_cast<uint16_t>(ticks * kSecondsNumerator / kSecondsDenominator / 10u);
    }
  } else if (event.what == evMouseMove && MouseInView(event.mouse.where)) {
    Elapsed = Timeout;
  } else {
    Stop();
    Elapsed = 0;
    StartTicks = platform::Ticks();
  }
}

std::optional<uint32_t> TScreenSaver::DueTick() const {
  const uint32_t now = platform::Ticks();
  if (Active) return StarField != nullptr ? std::optional<uint32_t>(now + 1) : std::nullopt;
  if (Elapsed >= Timeout) return now;
  // The first tick count whose seconds reach Timeout: ceil(Timeout * 10 * den / num).
  const uint64_t ticks =
      (uint64_t{Timeout} * 10u * kSecondsDenominator + kSecondsNumerator - 1) / kSecondsNumerator;
  // A Timeout of 300 gives 13493469 / 2470 = 5462 ticks.
  return StartTicks + static_cast<uint32_t>(ticks);
}

std::unique_ptr<TView> TScreenSaver::CreateSaver() {
  if (Owner == nullptr) return nullptr;
  return std::make_unique<TStarField>(Owner->GetExtent());
}

void TScreenSaver::Start() {
  // Active is set even when CreateSaver returns nothing; StarField then stays null and DueTick
  // asks for no wake-up.
  Active = true;
  std::unique_ptr<TView> saver = CreateSaver();
  if (saver && Owner != nullptr) StarField = Owner->Insert(std::move(saver));
}

void TScreenSaver::Stop() {
  if (!Active) return;
  Active = false;
  if (StarField == nullptr) return;
  // Takes ownership back from the group. The view is detached first and destroyed when field goes
  // out of scope.
  std::unique_ptr<TView> field(StarField);
  StarField = nullptr;
  if (field->Owner != nullptr) field->Owner->Delete(field.get());
}
