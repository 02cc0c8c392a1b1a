// TMonoSelector: the four monochrome attributes as radio items.
#include "framework/dialogs/color_mono_selector.h"

#include <array>

#include "framework/dialogs/color_group.h"
#include "framework/views/group.h"

namespace {

// Offers four fixed attributes as radio items and broadcasts the chosen one as two colour halves.
// A press or a move to an item sets Value and broadcasts, while an incoming cmColorSet only sets
// Value and redraws, so the controls do not answer each other endlessly. Item numbers index this
// table, so its order must match the labels given in the constructor.
constexpr std::array<uint8_t, 4> kMonoColors{0x07, 0x0F, 0x01, 0x70};

}  // namespace

TMonoSelector::TMonoSelector(const TRect& bounds)
    : TCluster(bounds, {"Normal", "Highlight", "Underline", "Inverse"}) {
  EventMask |= evBroadcast;
}

TMonoSelector::TMonoSelector(TStream& s) : TCluster(s) {}

void TMonoSelector::Draw() { DrawBox(" ( ) ", '\x07'); }

bool TMonoSelector::Mark(int item) {
  // Value holds an attribute and not an item number; one outside the table, such as 1Eh, marks no
  // item.
  return item >= 0 && item < static_cast<int>(kMonoColors.size()) && kMonoColors[item] == Value;
}

void TMonoSelector::NewColor() {
  // For 70h this sends foreground 0, then background 7.
  Message(Owner, evBroadcast, cmColorForegroundChanged, static_cast<int32_t>(Value & 0x0F));
  Message(Owner, evBroadcast, cmColorBackgroundChanged, static_cast<int32_t>((Value >> 4) & 0x0F));
}

void TMonoSelector::Press(int item) {
  if (item < 0 || item >= static_cast<int>(kMonoColors.size())) return;
  Value = kMonoColors[item];
  NewColor();
}

void TMonoSelector::MovedTo(int item) { Press(item); }

void TMonoSelector::HandleEvent(TEvent& event) {
  TCluster::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmColorSet) {
    Value = event.message.infoByte;
    DrawView();
  }
}
