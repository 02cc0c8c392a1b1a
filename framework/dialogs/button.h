// TButton: a push button with a shadow. It is pressed by the mouse (press, release inside; a
// drag out of it cancels), by Space or Enter while focused, by Alt and its hot letter anywhere in
// the dialog, and by the plain hot letter when the focused control takes no typing. Pressing
// sends Command as an evCommand event (bfBroadcast: as a broadcast to the owner). While Command
// is disabled the button is greyed and does nothing. The default button answers the cmDefault
// broadcast (Enter); a focused button becomes the default one while it has the focus.
//
// Stored form (id 12): the view header; Title (string); Command (uint16); Flags (uint8);
// AmDefault (uint8, 1 for the default button).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/views/view.h"

enum : uint8_t {
  bfNormal = 0x00,
  bfDefault = 0x01,    // the dialog's default button
  bfLeftJust = 0x02,   // title at the left instead of centred
  bfBroadcast = 0x04,  // broadcast Command to the owner instead of sending it
  bfGrabFocus = 0x08,  // a click also focuses the button
};

// Broadcasts among the controls of a dialog. cmRecordHistory goes out before a button fires, so
// input lines with a history list can remember their text; cmGrabDefault and cmReleaseDefault
// come from a focused button that takes over, or gives back, the role of the default button.
enum : uint16_t { cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62 };

inline constexpr uint16_t idButton = 12;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
  explicit TButton(TStream& s);

  uint16_t ObjType() const override { return idButton; }
  void Store(TStream& s) const override;

  std::string Title;
  uint16_t Command = 0;
  uint8_t Flags = bfNormal;
  bool AmDefault = false;

  void Draw() override;
  // Draws the button raised, or pushed in (down) while the mouse holds it.
  void DrawState(bool down);
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Takes (enable) or gives back the role of the default button for a button without bfDefault.
  void MakeDefault(bool enable);
  // Fires the button: cmRecordHistory to the owner, then Command.
  virtual void Press();
  void SetState(uint16_t aState, bool enable) override;
};
