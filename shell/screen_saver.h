// TScreenSaver: watches the user's activity and covers the screen with a star field after
// Timeout seconds without input, or at once when the mouse moves onto its own cell, the top-right
// cell of the screen (it draws there as a blank in colour 1, and stays there across resizes).
//
// The application hands it every event it retrieves (GetEvent), which it only looks at:
// - an empty event (an idle pass) makes one animation step while active; otherwise it starts the
//   saver once Elapsed has reached Timeout, or counts Elapsed = (Ticks() - StartTicks) * 2470
//   / 4497 / 10 whole seconds (32-bit, truncating);
// - a mouse move onto its cell sets Elapsed to Timeout, so the next idle pass starts it (an
//   active saver stays);
// - any other event stops an active saver and starts a new period of inactivity.
// The event then goes on to the application, so the key that stops the saver is still handled.
// The application's event loop sleeps until DueTick, so the saver starts on time and the stars
// move once a tick, while nothing wakes the program otherwise.
//
// Starting inserts CreateSaver's view into the owner in front of everything without moving the
// focus; stopping destroys it, which redraws everything it covered as it is now. The terminal
// draws its own mouse pointer, so there is no cursor to hide, and the shell's record of whether
// the pointer is shown stays as it is: a click still reaches the saver and ends it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/views/view.h"

class TScreenSaver : public TView {
 public:
  // On the top-right cell of extent (the desktop's, which is as wide as the application).
  TScreenSaver(const TRect& extent, uint16_t timeout);

  // Stays on the top-right cell of the owner whatever its new size.
  void CalcBounds(TRect& bounds, TPoint delta) override;
  // Sees an event the application retrieved; never changes it.
  void GetEvent(TEvent& event) override;
  // The tick by which it needs its next empty event: the next tick while active (the next step
  // of the stars), at once when Elapsed has reached Timeout (that pass starts it), else the tick
  // at which Elapsed reaches Timeout; none while active without a star field to move.
  std::optional<uint32_t> DueTick() const;
  // The view that covers the screen while active: a star field over the owner.
  virtual std::unique_ptr<TView> CreateSaver();

  bool Active = false;
  uint16_t Timeout;
  uint16_t Elapsed = 0;
  TView* StarField = nullptr;  // owned by the owner group while Active
  uint32_t StartTicks;

 private:
  void Start();
  void Stop();
};
