// The stored design of a dialog, as data: its controls in stored order (front-most first, the
// frame last), and the helpers that make the rows of such a table. Every layer keeps the designs
// of its own dialogs beside them; the resource generator builds and stores them.
//
// Positions are (column, row) inside the dialog, sizes width x height. A control that another
// one refers to has an Id, unique in its design; a label's link, a list viewer's scroll bar, the
// dialog's current control and the mouse dialog's scroll bar name that Id, so inserting a control
// moves no reference. Texts are CP437 bytes; a tilde pair marks the shortcut letter and a leading
// 03h centres a static text. The dialogs themselves are stored movable and closable (flags 05h),
// window number 0, palette number 0, in the first layout version.
#pragma once

#include <cstdint>
#include <initializer_list>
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
  std::string_view Id{};  // the name references use; empty for a control nothing refers to
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  std::string_view Text{};  // button title, label text, static text
  int MaxLen = 0;         // input lines
  uint16_t Command = 0;   // buttons
  uint8_t ButtonFlags = 0;
  uint16_t HelpCtx = 0;
  std::string_view Link{};  // labels: the linked control; list viewers: the vertical scroll bar
  std::vector<std::string_view> Items{};  // check boxes
  ScrollValues Scroll{};                // scroll bars
};

struct DialogLayout {
  std::string_view Key;
  uint16_t ObjType;  // idDialog, or idMouseOptionsDialog for the mouse dialog
  int X;
  int Y;
  int W;
  int H;
  std::string_view Title;
  uint16_t HelpCtx;
  bool Centered;
  std::string_view Current;  // the control that has the focus first
  std::vector<ControlLayout> Controls;
  std::string_view MouseScrollBar{};  // the mouse dialog's double-click speed scroll bar
};

// control under the Id id, for a kind whose helper takes none.
ControlLayout Named(std::string_view id, ControlLayout control);
ControlLayout Frame(int w, int h);
ControlLayout Button(int x, int y, int w, int h, std::string_view title, uint16_t command,
                     uint16_t helpCtx);
// A button that is the dialog's default button.
ControlLayout DefaultButton(int x, int y, int w, int h, std::string_view title,
                            uint16_t command, uint16_t helpCtx);
ControlLayout Input(std::string_view id, int x, int y, int w, int maxLen, uint16_t helpCtx);
ControlLayout Label(int x, int y, int w, std::string_view text, std::string_view link);
ControlLayout Text(int x, int y, int w, int h, std::string_view text);
// The vertical scroll bar of a list viewer of the same height: it pages by one list page less a
// line.
ControlLayout ListScrollBar(std::string_view id, int x, int y, int h);
ControlLayout List(std::string_view id, int x, int y, int w, int h, std::string_view scrollBar,
                   uint16_t helpCtx);
ControlLayout CheckBoxes(std::string_view id, int x, int y, int w, int h, uint16_t helpCtx,
                         std::initializer_list<std::string_view> items);
// The controls of parts, one part after the other: a design that takes a run of controls made
// elsewhere (an editor's fields) lists its own around it.
std::vector<ControlLayout> Controls(std::initializer_list<std::vector<ControlLayout>> parts);
