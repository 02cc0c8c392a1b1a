// The screen saver's picture: TStarField, a group over the whole application filled with blanks,
// and its hundred TStar views, one cell each. The field is not stored on streams and never takes
// the focus.
//
// One animation step is any event sent to the field directly (it takes no events from its owner):
// it goes to every star as a broadcast. A star
// rests as a small dot (phase 1); each step it may start to grow (1 in 100) or vanish at once
// (1 in 50 of the rest); a growing star runs through the phases 2 to 7 one step each; at phase 8
// it is erased and comes back as a dot at a random cell of the field.
//
// Characters by phase (code page 437): 1 FAh, 2 F9h, 3 07h, 4 04h, 5 FEh, 6 0Fh, 7 2Ah, 8 blank;
// stars and field are drawn in colour 1 of the application palette.
#pragma once

#include <cstdint>

#include "framework/views/group.h"

class TStar : public TView {
 public:
  explicit TStar(const TRect& bounds);

  void Draw() override;
  // One animation step.
  void HandleEvent(TEvent& event) override;

  uint8_t Phase = 1;
};

class TStarField : public TGroup {
 public:
  static constexpr int kStars = 100;

  // A field on bounds with kStars stars at random cells; it follows the lower-right corner of
  // its owner.
  explicit TStarField(const TRect& bounds);

  void Draw() override;
  // Delivers the event to every star as a broadcast, then clears it.
  void HandleEvent(TEvent& event) override;
};
