// The stored dialogs of the user-interface resource set, as data: one table per dialog, its
// controls in stored order (front-most first, the frame last).
//
// Positions are (column, row) inside the dialog, sizes width x height. A reference to another
// control (a label's link, a list viewer's scroll bar, the dialog's current control) is the
// 1-based place of that control in the same table, 0 for none; stored dialogs keep exactly these
// numbers. Texts are CP437 bytes; a tilde pair marks the shortcut letter and a leading 03h centres
// a static text. The dialogs themselves are stored movable and closable (flags 05h), window number
// 0, palette number 0, in the first layout version.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class ControlKind {
  Frame,
  Button,
  InputLine,
  Label,
  StaticText,
  ClickTester,  // the mouse dialog's double-click tester (a stored static text, type 20040)
  VScrollBar,
  HScrollBar,
  ListViewer,
  CheckBoxes,
};

struct ScrollValues {
  int16_t Value = 0;
  int16_t Min = 0;
  int16_t Max = 0;
  int16_t PgStep = 1;
  int16_t ArStep = 1;
};

struct ControlLayout {
  ControlKind Kind;
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  std::string_view Text{};  // button title, label text, static text
  int MaxLen = 0;         // input lines
  uint16_t Command = 0;   // buttons
  uint8_t ButtonFlags = 0;
  uint16_t HelpCtx = 0;
  int Link = 0;  // labels: the linked control; list viewers: the vertical scroll bar
  std::vector<std::string_view> Items{};  // check boxes
  ScrollValues Scroll{};                // scroll bars
};

struct DialogLayout {
  std::string_view Key;
  uint16_t ObjType;  // 10 for a plain dialog, 20041 for the mouse dialog
  int X;
  int Y;
  int W;
  int H;
  std::string_view Title;
  uint16_t HelpCtx;
  bool Centered;
  int Current;  // the control that has the focus first
  std::vector<ControlLayout> Controls;
  int MouseScrollBar = 0;  // the mouse dialog's double-click speed scroll bar
};

// Every stored dialog of the set except the colour dialog, in key order.
const std::vector<DialogLayout>& DialogLayouts();
