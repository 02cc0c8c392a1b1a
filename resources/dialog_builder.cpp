// Dialog construction from the tables.
#include "resources/dialog_builder.h"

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

TScrollBar* MakeScrollBar(const TRect& r, const ScrollValues& v, bool vertical) {
  auto* bar = new TScrollBar(r);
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

// The control without its links; nullptr for the frame, which the dialog makes itself.
TView* MakeControl(const ControlLayout& c) {
  const TRect r(c.X, c.Y, c.X + c.W, c.Y + c.H);
  TView* view = nullptr;
  switch (c.Kind) {
    case ControlKind::Frame:
      return nullptr;
    case ControlKind::Button: {
      auto* button = new TButton(r, c.Text, c.Command, c.ButtonFlags);
      button->AmDefault = (c.ButtonFlags & bfDefault) != 0;
      SetHeader(*button, kButtonHeader, c.HelpCtx);
      return button;
    }
    case ControlKind::InputLine:
      view = new TInputLine(r, c.MaxLen);
      SetHeader(*view, kInputLineHeader, c.HelpCtx);
      return view;
    case ControlKind::Label:
      view = new TLabel(r, c.Text, nullptr);
      SetHeader(*view, kLabelHeader, c.HelpCtx);
      return view;
    case ControlKind::StaticText:
      view = new TStaticText(r, c.Text);
      SetHeader(*view, kStaticTextHeader, c.HelpCtx);
      return view;
    case ControlKind::ClickTester:
      view = new TDoubleClickTest(r, c.Text);
      SetHeader(*view, kStaticTextHeader, c.HelpCtx);
      return view;
    case ControlKind::VScrollBar:
      return MakeScrollBar(r, c.Scroll, true);
    case ControlKind::HScrollBar:
      return MakeScrollBar(r, c.Scroll, false);
    case ControlKind::ListViewer:
      view = new TListViewer(r, 1, nullptr, nullptr);
      SetHeader(*view, kListViewerHeader, c.HelpCtx);
      return view;
    case ControlKind::CheckBoxes: {
      auto* boxes = new TCheckBoxes(r, std::vector<std::string>(c.Items.begin(), c.Items.end()));
      SetHeader(*boxes, kCheckBoxesHeader, c.HelpCtx);
      return boxes;
    }
  }
  return nullptr;
}

std::unique_ptr<TDialog> NewDialog(const DialogLayout& layout, const TRect& bounds) {
  if (layout.ObjType == 20041) return std::make_unique<TMouseOptionsDialog>(bounds, layout.Title);
  return std::make_unique<TDialog>(bounds, layout.Title);
}

}  // namespace

std::unique_ptr<TDialog> BuildDialog(const DialogLayout& layout) {
  const TRect bounds(layout.X, layout.Y, layout.X + layout.W, layout.Y + layout.H);
  std::unique_ptr<TDialog> dialog = NewDialog(layout, bounds);

  const auto& table = layout.Controls;
  std::vector<TView*> views(table.size(), nullptr);
  for (size_t i = 0; i < table.size(); ++i) {
    views[i] = table[i].Kind == ControlKind::Frame ? dialog->Frame : MakeControl(table[i]);
  }
  // Insert puts a view in front, so the back-most control goes in first.
  for (size_t i = table.size(); i-- > 0;) {
    if (table[i].Kind != ControlKind::Frame) dialog->Insert(views[i]);
  }
  auto at = [&views](int ref) { return ref > 0 ? views[ref - 1] : nullptr; };
  for (size_t i = 0; i < table.size(); ++i) {
    const ControlLayout& c = table[i];
    if (c.Kind == ControlKind::Label) static_cast<TLabel*>(views[i])->Link = at(c.Link);
    if (c.Kind == ControlKind::ListViewer) {
      static_cast<TListViewer*>(views[i])->VScrollBar = static_cast<TScrollBar*>(at(c.Link));
    }
  }
  if (dialog->Frame) SetHeader(*dialog->Frame, kFrameHeader, 0);
  if (auto* mouse = dynamic_cast<TMouseOptionsDialog*>(dialog.get())) {
    mouse->MouseScrollBar = static_cast<TScrollBar*>(at(layout.MouseScrollBar));
  }

  dialog->SetCurrent(at(layout.Current), normalSelect);
  dialog->Flags = wfMove | wfClose;
  dialog->ZoomRect = bounds;
  dialog->Number = wnNoNumber;
  dialog->Palette = dpBlueDialog;
  SetHeader(*dialog, kDialogHeader, layout.HelpCtx);
  if (layout.Centered) dialog->Options |= kCenteredOptions;
  return dialog;
}
