// Dialog construction from the tables.
#include "resources/dialog_builder.h"

#include <map>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"
#include "resources/header_fields.h"
#include "shell/mouse_dialog.h"

namespace {

// Fills the fields directly from the table's values. Only the first two characters depend on the
// direction; the other three are shared. The help context is always 0, so a HelpCtx given in a
// scroll bar's row has no effect.
std::unique_ptr<TScrollBar> MakeScrollBar(const TRect& r, const ScrollValues& v, bool vertical) {
  auto bar = std::make_unique<TScrollBar>(r);
  bar->Value = v.Value;
  bar->Min = v.Min;
  bar->Max = v.Max;
  bar->PgStep = v.PgStep;
  bar->ArStep = v.ArStep;
  bar->Chars = vertical ? std::array<char, 5>{'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'}
                        : std::array<char, 5>{'\x11', '\x10', '\xB1', '\xFE', '\xB2'};
  SetHeader(*bar, vertical ? kListScrollBarHeader : kHScrollBarHeader, 0);
  return bar;
}

// A control with its stored header.
template <class T>
std::unique_ptr<TView> WithHeader(std::unique_ptr<T> view, const HeaderFields& header,
                                  uint16_t helpCtx) {
  // Runs before the caller inserts the view, while it is still owned here; the return then
  // converts the pointer to the base class.
  SetHeader(*view, header, helpCtx);
  return view;
}

// The control without its links; nullptr for the frame, which the dialog makes itself.
std::unique_ptr<TView> MakeControl(const ControlLayout& c) {
  // The table gives position and size, TRect takes two corners: a button at 37, 4 of size 10 by 2
  // becomes 37, 4, 47, 6.
  const TRect r(c.X, c.Y, c.X + c.W, c.Y + c.H);
  switch (c.Kind) {
    case ControlKind::Frame:
      return nullptr;
    case ControlKind::Button: {
      auto button = std::make_unique<TButton>(r, c.Text, c.Command, c.ButtonFlags);
      // Kept in step with the flag bit, so the button flagged as default also starts as the active
      // default.
      button->AmDefault = (c.ButtonFlags & bfDefault) != 0;
      return WithHeader(std::move(button), kButtonHeader, c.HelpCtx);
    }
    case ControlKind::InputLine:
      return WithHeader(std::make_unique<TInputLine>(r, c.MaxLen), kInputLineHeader, c.HelpCtx);
    case ControlKind::Label:
      // The link stays null here because its target may not exist yet; BuildDialog sets it once
      // all the controls are in.
      return WithHeader(std::make_unique<TLabel>(r, c.Text, nullptr), kLabelHeader, c.HelpCtx);
    case ControlKind::StaticText:
      return WithHeader(std::make_unique<TStaticText>(r, c.Text), kStaticTextHeader, c.HelpCtx);
    case ControlKind::ClickTester:
      return WithHeader(std::make_unique<TDoubleClickTest>(r, c.Text), kStaticTextHeader,
                        c.HelpCtx);
    case ControlKind::VScrollBar:
      return MakeScrollBar(r, c.Scroll, true);
    case ControlKind::HScrollBar:
      return MakeScrollBar(r, c.Scroll, false);
    case ControlKind::ListViewer:
      // One column and no scroll bars for now; BuildDialog fills in the vertical one.
      return WithHeader(std::make_unique<TListViewer>(r, 1, nullptr, nullptr), kListViewerHeader,
                        c.HelpCtx);
    case ControlKind::CheckBoxes:
      // Copies the item texts into strings of their own, as the constructor takes a vector of
      // std::string.
      return WithHeader(std::make_unique<TCheckBoxes>(
                            r, std::vector<std::string>(c.Items.begin(), c.Items.end())),
                        kCheckBoxesHeader, c.HelpCtx);
  }
  return nullptr;
}

// The object type of the layout picks the class; each type other than idMouseOptionsDialog gives a
// plain TDialog.
std::unique_ptr<TDialog> NewDialog(const DialogLayout& layout, const TRect& bounds) {
  if (layout.ObjType == idMouseOptionsDialog) return std::make_unique<TMouseOptionsDialog>(bounds, layout.Title);
  return std::make_unique<TDialog>(bounds, layout.Title);
}

}  // namespace

// Works in two passes: the first creates and inserts the controls and records their names, the
// second resolves the references. The dialog owns what is inserted, so views and named hold plain
// pointers, and an early return of nullptr frees everything built so far.
std::unique_ptr<TDialog> BuildDialog(const DialogLayout& layout) {
  const TRect bounds(layout.X, layout.Y, layout.X + layout.W, layout.Y + layout.H);
  std::unique_ptr<TDialog> dialog = NewDialog(layout, bounds);

  const auto& table = layout.Controls;
  std::vector<TView*> views(table.size(), nullptr);
  std::map<std::string_view, TView*> named;
  // Insert puts a view in front, so the back-most control goes in first.
  for (size_t i = table.size(); i-- > 0;) {
    // A Frame row inserts nothing but stands for the frame the dialog already has, so that views
    // keeps the same indices as the table. The controls go in front of that frame, which is why it
    // belongs in the last row.
    views[i] = table[i].Kind == ControlKind::Frame ? dialog->Frame
                                                   : dialog->Insert(MakeControl(table[i]));
    // Controls without an Id are not recorded, so an empty reference finds nothing. A second
    // control with the same Id makes emplace fail, and the design is refused.
    if (!table[i].Id.empty() && !named.emplace(table[i].Id, views[i]).second) return nullptr;
  }
  // The control id names; nullptr when it names none.
  auto at = [&named](std::string_view id) -> TView* {
    const auto it = named.find(id);
    return it == named.end() ? nullptr : it->second;
  };
  // Gives nullptr both for an unknown id and for a control of another kind, since dynamic_cast
  // passes a null pointer through.
  auto scrollBar = [&at](std::string_view id) { return dynamic_cast<TScrollBar*>(at(id)); };
  for (size_t i = 0; i < table.size(); ++i) {
    const ControlLayout& c = table[i];
    if (c.Kind == ControlKind::Label) {
      TView* link = at(c.Link);
      if (link == nullptr) return nullptr;
      // The static_cast holds because MakeControl made this view from the same row's Kind. A label
      // may point to any kind of control, while a list accepts only a scroll bar.
      static_cast<TLabel*>(views[i])->Link = link;
    }
    if (c.Kind == ControlKind::ListViewer) {
      TScrollBar* bar = scrollBar(c.Link);
      if (bar == nullptr) return nullptr;
      static_cast<TListViewer*>(views[i])->VScrollBar = bar;
    }
  }
  if (dialog->Frame) SetHeader(*dialog->Frame, kFrameHeader, 0);
  // Only this class has the extra reference; for other dialogs layout.MouseScrollBar is not looked
  // at.
  if (auto* mouse = dynamic_cast<TMouseOptionsDialog*>(dialog.get())) {
    mouse->MouseScrollBar = scrollBar(layout.MouseScrollBar);
    if (mouse->MouseScrollBar == nullptr) return nullptr;
  }

  TView* current = at(layout.Current);
  if (current == nullptr) return nullptr;
  // Needs the control to be in the dialog already, so it comes after the insertions.
  dialog->SetCurrent(current, normalSelect);
  dialog->Flags = wfMove | wfClose;
  dialog->ZoomRect = bounds;
  dialog->Number = wnNoNumber;
  dialog->Palette = dpBlueDialog;
  SetHeader(*dialog, kDialogHeader, layout.HelpCtx);
  // Adds to the options as SetHeader left them, so it has to follow that call.
  if (layout.Centered) dialog->Options |= kCenteredOptions;
  return dialog;
}
