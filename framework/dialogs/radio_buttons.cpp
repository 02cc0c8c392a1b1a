// TRadioButtons: Value is the chosen item.
#include "framework/dialogs/radio_buttons.h"

// Treats the inherited Value as one item index, so pressing or moving to an item replaces the
// earlier choice, while negative items change nothing.
void TRadioButtons::Draw() { DrawBox(" ( ) ", '\x07'); }

bool TRadioButtons::Mark(int item) { return item >= 0 && static_cast<uint32_t>(item) == Value; }

void TRadioButtons::Press(int item) {
  if (item >= 0) Value = static_cast<uint32_t>(item);
}

void TRadioButtons::MovedTo(int item) { Press(item); }

void TRadioButtons::SetData(std::span<const uint8_t> rec) {
  TCluster::SetData(rec);
  Sel = static_cast<int>(Value);
}
