// The dialog tables. Each row reads like the layout tables of the dialogs' designs: kind,
// position, size, text, maximum length, command, help context, link.
#include "resources/dialog_layouts.h"

#include <initializer_list>

#include "framework/views/event.h"
#include "shell/mouse_dialog.h"

namespace {

// Goes into ButtonFlags, which MakeControl tests against bfDefault; the two must share this bit
// for a button to become the default.
constexpr uint8_t kDefaultButton = 0x01;

// Takes the size of the dialog itself, so a dialog that is resized needs the same change in its
// Frame row. The position keeps its default.
ControlLayout Frame(int w, int h) {
  return {.Kind = ControlKind::Frame, .W = w, .H = h};
}

// Leaves ButtonFlags at its default; DefaultButton builds on this and changes only that field.
ControlLayout Button(int x, int y, int w, int h, std::string_view title, uint16_t command,
                     uint16_t helpCtx) {
  return {.Kind = ControlKind::Button, .X = x, .Y = y, .W = w, .H = h, .Text = title,
          .Command = command, .HelpCtx = helpCtx};
}

ControlLayout DefaultButton(int x, int y, int w, int h, std::string_view title,
                            uint16_t command, uint16_t helpCtx) {
  // Starts from a plain button, so a later change to Button reaches both kinds.
  ControlLayout c = Button(x, y, w, h, title, command, helpCtx);
  c.ButtonFlags = kDefaultButton;
  return c;
}

ControlLayout Input(int x, int y, int w, int maxLen, uint16_t helpCtx) {
  return {.Kind = ControlKind::InputLine, .X = x, .Y = y, .W = w, .H = 1, .MaxLen = maxLen,
          .HelpCtx = helpCtx};
}

// The link is the position of the target row in the same table, counted from 1. The width is the
// visible text plus one, without the tildes: ~S~ize shows four characters and gets 5.
ControlLayout Label(int x, int y, int w, std::string_view text, int link) {
  return {.Kind = ControlKind::Label, .X = x, .Y = y, .W = w, .H = 1, .Text = text, .Link = link};
}

// Takes no help context or link, so both keep their defaults.
ControlLayout Text(int x, int y, int w, int h, std::string_view text) {
  return {.Kind = ControlKind::StaticText, .X = x, .Y = y, .W = w, .H = h, .Text = text};
}

// The vertical scroll bar of a list viewer of the same height: it pages by one list page less a
// line.
ControlLayout ListScrollBar(int x, int y, int h) {
  // A bar 13 high pages by 12, which keeps one line of the previous page in view. Braces refuse to
  // narrow an int, hence the cast.
  return {.Kind = ControlKind::VScrollBar, .X = x, .Y = y, .W = 1, .H = h,
          .Scroll = {.PgStep = static_cast<int16_t>(h - 1)}};
}

// scrollBar is the row of the list's bar, counted from 1. The tables put the bar right against the
// list with the same top and height: a list at column 3, 42 wide, has its bar at column 45.
ControlLayout List(int x, int y, int w, int h, int scrollBar, uint16_t helpCtx) {
  return {.Kind = ControlKind::ListViewer, .X = x, .Y = y, .W = w, .H = h, .HelpCtx = helpCtx,
          .Link = scrollBar};
}

// The height is the number of items, one line each, so a new item needs a taller box.
ControlLayout CheckBoxes(int x, int y, int w, int h, uint16_t helpCtx,
                         std::initializer_list<std::string_view> items) {
  return {.Kind = ControlKind::CheckBoxes, .X = x, .Y = y, .W = w, .H = h, .HelpCtx = helpCtx,
          .Items = items};
}

// The three entry-name dialogs and the two printer-name dialogs share one layout.
DialogLayout NameDialog(std::string_view key, std::string_view title, std::string_view label,
                        int labelWidth, int maxLen, uint16_t inputHelp) {
  // Row 2 is the input line, which the label links to and which starts as the current control. The
  // size is fixed; only the texts, the label width, the length limit and the input's help context
  // vary.
  return {
      .Key = key, .ObjType = 10, .X = 27, .Y = 13, .W = 49, .H = 7, .Title = title, .HelpCtx = 0,
      .Centered = false, .Current = 2,
      .Controls = {
          Label(1, 2, labelWidth, label, 2),
          Input(16, 2, 31, maxLen, inputHelp),
          Button(37, 4, 10, 2, "Cancel", cmCancel, 10102),
          DefaultButton(28, 4, 8, 2, "O~K~", cmOK, 10101),
          Frame(49, 7),
      }};
}

// Appends the layouts in ascending order of Key. Within a layout the rows run from the front-most
// control to the back-most, and Link, Current and MouseScrollBar count them from 1. Inserting,
// removing or moving a row therefore means renumbering the references to it and to the rows after
// it.
std::vector<DialogLayout> MakeLayouts() {
  std::vector<DialogLayout> d;

  d.push_back({
      .Key = "AboutDialog", .ObjType = 10, .X = 19, .Y = 4, .W = 42, .H = 15,
      .Title = "About the program ", .HelpCtx = 10000, .Centered = true, .Current = 2,
      .Controls = {
          Text(3, 9, 36, 2, "\x03Questions and fault reports: see the README of Varnex"),
          DefaultButton(16, 12, 10, 2, "O~K~", cmOK, 105),
          Text(1, 4, 40, 1, "\x03Version 1.10"),
          Text(1, 2, 40, 1, "\x03Varnex"),
          // A column clear of the frame on either side: the notice wraps inside, not against it.
          Text(2, 6, 38, 3, "\x03" "Copyright (c) the Varnex developers. All rights reserved."),
          Text(2, 6, 38, 3, "\x03Thanks to everyone who tested Varnex and reported its faults"),
          Frame(42, 15),
      }});

  // Printer names may have 128 characters, here and in NewPrinter, unlike the names of entries.
  d.push_back(NameDialog("CopyPrinter", "Put in the new printer name", "~P~rinter-Name:", 14,
                         128, 10453));

  // The scroll bar comes first and the list second, so the list links to row 1 and is itself the
  // current row 2. The only button is a plain one, not a default button.
  d.push_back({
      .Key = "HistoryList", .ObjType = 10, .X = 2, .Y = 1, .W = 75, .H = 19,
      .Title = "History-List of enhancements and bug-fixes", .HelpCtx = 0, .Centered = true,
      .Current = 2,
      .Controls = {
          ListScrollBar(71, 2, 13),
          List(3, 2, 68, 13, 1, 10317),
          Button(62, 16, 10, 2, "O~K~", cmOK, 10318),
          Frame(75, 19),
      }});

  // Three references name row 6, the horizontal scroll bar: the label's link, Current and
  // MouseScrollBar. They have to change together when rows are added above it. The object type
  // makes NewDialog choose TMouseOptionsDialog, the class that holds a pointer to this bar. The
  // page step of 20 is larger than the 19 steps between Min and Max.
  d.push_back({
      .Key = "MouseOptions", .ObjType = idMouseOptionsDialog, .X = 23, .Y = 5, .W = 34, .H = 12,
      .Title = "Mouse options", .HelpCtx = 0, .Centered = true, .Current = 6,
      .Controls = {
          Button(21, 9, 10, 2, "Cancel", cmCancel, 0),
          DefaultButton(9, 9, 10, 2, "O~K~", cmOK, 0),
          CheckBoxes(3, 6, 27, 1, 0, {"~R~everse mouse buttons"}),
          {.Kind = ControlKind::ClickTester, .X = 3, .Y = 3, .W = 27, .H = 1,
           .Text = "Fast       Medium      Slow"},
          Label(2, 2, 19, "~M~ouse double click", 6),
          {.Kind = ControlKind::HScrollBar, .X = 3, .Y = 4, .W = 27, .H = 1,
           .Scroll = {.Value = 8, .Min = 1, .Max = 20, .PgStep = 20, .ArStep = 1}},
          Frame(34, 12),
      },
      .MouseScrollBar = 6});

  // The limit of 20 for feeder, font and mode names equals the length to which the entry
  // constructors cut a name, so a typed name is not shortened later.
  d.push_back(NameDialog("NewFeeder", "Put in the new feeder name", "~F~eeder-Name:", 13, 20,
                         10450));
  d.push_back(NameDialog("NewFont", "Put in the new font name", "~F~ont-Name:", 11, 20, 10452));
  d.push_back(NameDialog("NewMode", "Put in the new mode name", "~M~ode-Name:", 11, 20, 10451));
  d.push_back(NameDialog("NewPrinter", "Put in the new printer name", "~P~rinter-Name:", 14,
                         128, 10400));

  // The replacement takes up to 128 characters and is the current control, row 5. Delete has
  // command 205 here and in the other printer dialogs that offer it, as New has 206.
  d.push_back({
      .Key = "PrnChars", .ObjType = 10, .X = 21, .Y = 1, .W = 38, .H = 19,
      .Title = "Ascii-Char Convertion", .HelpCtx = 0, .Centered = true, .Current = 5,
      .Controls = {
          Label(2, 13, 12, "~R~eplacement", 5),
          Button(25, 16, 10, 2, "Cancel", cmCancel, 10102),
          Button(13, 16, 10, 2, "~D~elete", 205, 10482),
          DefaultButton(2, 16, 10, 2, "O~K~", cmOK, 10101),
          Input(3, 14, 32, 128, 10481),
          Frame(38, 19),
      }});

  // The list in row 9 is current and uses the bar in row 8. The code input allows 128 characters,
  // as many as the code slot of a transfer record holds.
  d.push_back({
      .Key = "PrnFeeder", .ObjType = 10, .X = 16, .Y = 3, .W = 48, .H = 16,
      .Title = "Printer Feeder ", .HelpCtx = 0, .Centered = true, .Current = 9,
      .Controls = {
          Label(2, 10, 13, "~P~rinter-code", 6),
          Button(35, 13, 10, 2, "Cancel", cmCancel, 10102),
          Button(24, 13, 10, 2, "~D~elete", 205, 10443),
          Button(13, 13, 10, 2, "~N~ew", 206, 10442),
          DefaultButton(2, 13, 10, 2, "O~K~", cmOK, 10101),
          Input(3, 11, 43, 128, 10441),
          Label(2, 2, 13, "~F~eeder-Names", 9),
          ListScrollBar(45, 3, 6),
          List(3, 3, 42, 6, 8, 10440),
          Frame(48, 16),
      }});

  // The inputs stand in reverse of their place on screen: row 7 is the proportional code, row 8
  // the size with at most 7 characters, and row 9 the code at the top. Labels link by row number,
  // so the code's label can stand near the end of the table and still point to row 9.
  d.push_back({
      .Key = "PrnFont", .ObjType = 10, .X = 16, .Y = 2, .W = 48, .H = 18,
      .Title = "Printer Fonts", .HelpCtx = 0, .Centered = true, .Current = 12,
      .Controls = {
          Label(15, 12, 14, "~P~roportional:", 7),
          Label(2, 12, 5, "~S~ize", 8),
          Button(35, 15, 10, 2, "Cancel", cmCancel, 10102),
          Button(24, 15, 10, 2, "~D~elete", 205, 10473),
          Button(13, 15, 10, 2, "~N~ew", 206, 10472),
          DefaultButton(2, 15, 10, 2, "O~K~", cmOK, 10101),
          Input(16, 13, 30, 128, 10475),
          Input(3, 13, 11, 7, 10474),
          Input(3, 11, 43, 128, 10471),
          Label(2, 1, 11, "~F~ont-Names", 12),
          ListScrollBar(45, 2, 7),
          List(3, 2, 42, 7, 11, 10470),
          Label(2, 10, 6, "~C~ode:", 9),
          Frame(48, 18),
      }});

  // Row 5 is the lower input, for the off code, and row 6 the upper one, for the on code; their
  // labels in rows 10 and 11 link back in that order. Swapping the two inputs without their links
  // would put each label on the wrong field.
  d.push_back({
      .Key = "PrnMode", .ObjType = 10, .X = 16, .Y = 3, .W = 48, .H = 17,
      .Title = "Printer Modes", .HelpCtx = 0, .Centered = true, .Current = 9,
      .Controls = {
          Button(35, 14, 10, 2, "Cancel", cmCancel, 10102),
          Button(24, 14, 10, 2, "~D~elete", 205, 10463),
          Button(13, 14, 10, 2, "~N~ew", 206, 10462),
          DefaultButton(2, 14, 10, 2, "O~K~", cmOK, 10101),
          Input(8, 12, 38, 128, 10464),
          Input(8, 10, 38, 128, 10461),
          Label(2, 1, 11, "~M~ode-Names", 9),
          ListScrollBar(45, 2, 7),
          List(3, 2, 42, 7, 8, 10460),
          Label(2, 12, 5, "O~f~f:", 5),
          Label(2, 10, 4, "~O~n:", 6),
          Frame(48, 17),
      }});

  // Rows 4 to 10 are the inputs from the bottom of the dialog to the top, so the current row 10 is
  // the first field on screen. The value in row 4 is limited to 5 characters, the room for text in
  // an option's transfer record. The two check boxes are in the order of that record's flags:
  // Reposition is bit 0, TabsRelative bit 1.
  d.push_back({
      .Key = "PrnOthers", .ObjType = 10, .X = 8, .Y = 2, .W = 52, .H = 17,
      .Title = "Generell printer stuff", .HelpCtx = 0, .Centered = false, .Current = 10,
      .Controls = {
          Button(39, 4, 10, 2, "Cancel", cmCancel, 10102),
          DefaultButton(39, 2, 10, 2, "O~K~", cmOK, 10101),
          CheckBoxes(3, 14, 35, 2, 10430,
                     {"~R~eposition on font change", "~T~abs relativ to left-margin"}),
          Input(31, 12, 7, 5, 10425),
          Input(3, 12, 17, 128, 10426),
          Input(3, 10, 35, 128, 10424),
          Input(3, 8, 35, 128, 10423),
          Input(3, 6, 35, 128, 10422),
          Input(3, 4, 35, 128, 10421),
          Input(3, 2, 35, 128, 10420),
          Label(1, 9, 17, "Set Line Spacing", 6),
          Label(1, 11, 10, "Form-Feed", 5),
          Label(1, 3, 15, "Set ~F~ormlength", 9),
          Label(1, 13, 8, "~O~ptions", 3),
          Label(21, 11, 17, "~V~alue for a line", 4),
          Label(1, 7, 13, "Set ~T~abstart", 7),
          Label(1, 5, 16, "Set ~L~eft margin", 8),
          Label(1, 1, 11, "~I~nitalize:", 10),
          Frame(52, 17),
      }});

  // The bar follows its list here, so the list in row 10 links forward to row 12. The buttons have
  // commands 200 to 207, of which 200 to 204 lead to the entry kinds and other settings, with
  // Fonts as the default button.
  d.push_back({
      .Key = "PrnSelect", .ObjType = 10, .X = 12, .Y = 2, .W = 55, .H = 17,
      .Title = "Select Printer", .HelpCtx = 0, .Centered = false, .Current = 10,
      .Controls = {
          Button(31, 14, 9, 2, "~C~lose", cmCancel, 0),
          Button(21, 14, 10, 2, "Cop~y~", 207, 10413),
          Button(12, 14, 9, 2, "~N~ew", 206, 10412),
          Button(2, 14, 10, 2, "~D~elete", 205, 10411),
          Button(40, 11, 12, 2, "~O~thers", 204, 10410),
          Button(40, 9, 12, 2, "C~h~ars", 203, 10409),
          Button(40, 7, 12, 2, "F~e~eder", 202, 10408),
          Button(40, 5, 12, 2, "~M~odes", 201, 10407),
          DefaultButton(40, 3, 12, 2, "~F~onts", 200, 10406),
          List(3, 3, 35, 10, 12, 10405),
          Label(2, 2, 9, "~P~rinters", 10),
          ListScrollBar(38, 3, 10),
          Frame(55, 17),
      }});

  // Delete uses a command of its own, 20031, not the 205 of the printer dialogs. The list in row 7
  // is current and scrolls with the bar in row 6.
  d.push_back({
      .Key = "WindowList", .ObjType = 10, .X = 14, .Y = 3, .W = 51, .H = 16,
      .Title = "Window List ", .HelpCtx = 0, .Centered = true, .Current = 7,
      .Controls = {
          Button(37, 12, 11, 2, "Help", cmOK, 10272),
          Button(37, 9, 11, 2, "Cancel", cmCancel, 10102),
          Button(37, 6, 11, 2, "~D~elete", 20031, 10271),
          DefaultButton(37, 3, 11, 2, "O~K~", cmOK, 10101),
          Label(2, 2, 8, "~W~indows", 7),
          ListScrollBar(35, 3, 11),
          List(3, 3, 32, 11, 6, 10270),
          Frame(51, 16),
      }});

  return d;
}

}  // namespace

const std::vector<DialogLayout>& DialogLayouts() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference and to the layouts in it. The initialization of a local static is thread-safe in
  // C++.
  static const std::vector<DialogLayout> layouts = MakeLayouts();
  return layouts;
}
