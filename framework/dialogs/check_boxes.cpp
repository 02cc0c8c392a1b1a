// TCheckBoxes: one bit of Value per box.
#include "framework/dialogs/check_boxes.h"

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }

bool TCheckBoxes::Mark(int item) { return item >= 0 && item < 32 && ((Value >> item) & 1); }

void TCheckBoxes::Press(int item) {
  if (item >= 0 && item < 32) Value ^= 1u << item;
}
