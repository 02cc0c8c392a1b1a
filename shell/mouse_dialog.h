// The mouse options dialog (MouseOptions, command cmMouse) and its double-click tester.
//
// The dialog shows the double-click interval in effect on its scroll bar when it is loaded
// (OldDelay) and sets the interval as the scroll bar moves, so the tester below it can be tried
// at once; Cancel, Esc and the close box set the interval back to OldDelay. Its check box
// "~R~everse mouse buttons" is its data record (check_boxes: 2 bytes): the command handler
// opens it showing the swapped-buttons setting and applies it after OK only.
//
// The tester toggles its colour (entries 7 and 8 of the dialog's palette) on every double
// click, as judged with the interval in effect; single clicks change nothing.
//
// TMouseOptionsDialog (stream type 20041): the dialog part of a stored dialog, then the
// double-click speed scroll bar as a 16-bit subview number (1-based in the stored subview list,
// 0 for none). OldDelay is not stored.
//
// TDoubleClickTest (stream type 20040): the stored form of a static text (view header, Text).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"
#include "shell/dialog_layout.h"

class TProgram;
class TScrollBar;

inline constexpr uint16_t idMouseOptionsDialog = 20041;

class TMouseOptionsDialog : public TDialog {
 public:
  explicit TMouseOptionsDialog(TStream& s);
  // A dialog made in code, to be stored; MouseScrollBar is set by the caller.
  TMouseOptionsDialog(const TRect& bounds, std::string_view title);

  uint16_t ObjType() const override { return idMouseOptionsDialog; }
  void Store(TStream& s) const override;

  void HandleEvent(TEvent& event) override;

  TScrollBar* MouseScrollBar = nullptr;
  uint16_t OldDelay = 0;
};

inline constexpr uint16_t idDoubleClickTest = 20040;

class TDoubleClickTest : public TStaticText {
 public:
  using TStaticText::TStaticText;

  uint16_t ObjType() const override { return idDoubleClickTest; }

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  bool Clicked = false;
};

// Registers 20040 and 20041 with the stream registry; false when another class holds one.
bool RegisterMouseDialog();

// The handler of cmMouse: the dialog stored under MouseOptions, run in the desktop.
void ShowMouseOptions(TProgram& app);

// The key of the mouse dialog in the resources, and its stored design (mouse_dialog_design.cpp).
inline constexpr std::string_view kMouseOptionsKey = "MouseOptions";
DialogLayout MouseDialogDesign();
