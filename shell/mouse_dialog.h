// The mouse options dialog and its double-click tester, as stored in the resource set.
//
// TMouseOptionsDialog (stream type 20041): the dialog part of a stored dialog, then the
// double-click speed scroll bar as a 16-bit subview number (1-based in the stored subview list,
// 0 for none). OldDelay is not stored: loading takes the double-click interval in effect and
// shows it on the scroll bar.
//
// TDoubleClickTest (stream type 20040): the stored form of a static text (view header, Text).
#pragma once

#include <cstdint>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"

class TScrollBar;

class TMouseOptionsDialog : public TDialog {
 public:
  explicit TMouseOptionsDialog(TStream& s);
  // A dialog made in code, to be stored; MouseScrollBar is set by the caller.
  TMouseOptionsDialog(const TRect& bounds, std::string_view title);

  uint16_t ObjType() const override { return 20041; }
  void Store(TStream& s) const override;

  TScrollBar* MouseScrollBar = nullptr;
  uint16_t OldDelay = 0;
};

class TDoubleClickTest : public TStaticText {
 public:
  using TStaticText::TStaticText;

  uint16_t ObjType() const override { return 20040; }

  bool Clicked = false;
};

// Registers 20040 and 20041 with the stream registry; registering again changes nothing.
void RegisterMouseDialog();
