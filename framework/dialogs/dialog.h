// TDialog: a window for controls. Esc sends cmCancel, Enter broadcasts cmDefault (the default
// button presses itself), and cmOK, cmCancel, cmYes and cmNo end the dialog when it runs modally.
// A new dialog is movable and closable, without number, in the gray palette. Its controls keep
// their places whatever its size, so a dialog that does not grow with its owner (GrowMode 0)
// keeps its bounds when the owner changes size: a screen that shrinks for a while clips it and
// never squeezes it.
//
// Stored form (id 10), the dialog part: the window's stored form (window.h) unchanged. A dialog
// whose Options carry the first layout version (ofVersion10) is given the gray palette when it
// is read and its Options are raised to ofVersion20; Store writes it back in the layout and
// with the palette number it was read in, so its bytes load and store back unchanged.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/views/window.h"

// Dialog palettes (TWindow::Palette of a dialog).
enum : int16_t { dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2 };

inline constexpr uint16_t idDialog = 10;

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);
  explicit TDialog(TStream& s);

  uint16_t ObjType() const override { return idDialog; }

  void CalcBounds(TRect& bounds, TPoint delta) override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // cmCancel is always accepted; any other command when every control accepts it.
  bool Valid(uint16_t command) override;
  int16_t StoredPalette() const override;

 private:
  int16_t loadedPalette_ = dpGrayDialog;
};
