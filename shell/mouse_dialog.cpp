// The mouse options dialog and its tester: loading and storing, the interval that follows the
// scroll bar, the double-click toggle, and the cmMouse handler.
#include "shell/mouse_dialog.h"

#include "framework/app/program.h"
#include "framework/objects/stream.h"
#include "framework/objects/stream_registry.h"
#include "framework/views/scroll_bar.h"
#include "platform/input_event.h"
#include "shell/resource_access.h"

// Connects a stored dialog to the global double-click interval and the button-swap setting.
// Loading remembers the interval in OldDelay and puts it on the scroll bar; a change of the bar is
// written back to platform::DoubleDelay at once, and cmCancel restores OldDelay. The button
// setting travels apart from this, in a two-byte record that ShowMouseOptions fills before the
// dialog runs and reads after it. RegisterMouseDialog has to run before either class can be loaded
// by its type number.
TMouseOptionsDialog::TMouseOptionsDialog(TStream& s) : TDialog(s) {
  GetSubViewPtr(s, MouseScrollBar);
  OldDelay = platform::DoubleDelay;
  if (MouseScrollBar) MouseScrollBar->Value = OldDelay;
}

TMouseOptionsDialog::TMouseOptionsDialog(const TRect& bounds, std::string_view title)
    : TDialog(bounds, title) {}

void TMouseOptionsDialog::Store(TStream& s) const {
  TDialog::Store(s);
  PutSubViewPtr(s, MouseScrollBar);
}

void TMouseOptionsDialog::HandleEvent(TEvent& event) {
  // The command is looked at before the base class gets it, because TDialog consumes cmCancel when
  // it ends a modal dialog.
  if (event.what == evCommand && event.message.command == cmCancel) {
    platform::DoubleDelay = OldDelay;
  }
  TDialog::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
    if (MouseScrollBar != nullptr) {
      platform::DoubleDelay = static_cast<uint16_t>(MouseScrollBar->Value);
    }
    ClearEvent(event);
  }
}

void TDoubleClickTest::Draw() {
  // Colours 1 and 2 are indexes into GetPalette, which maps them to entries 7 and 8 of the owner's
  // palette.
  const auto color = static_cast<uint8_t>(GetColor(Clicked ? 2 : 1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.x);
  b.MoveStr(0, Text, color);
  WriteLine(0, 0, Size.x, 1, b);
}

TPalette TDoubleClickTest::GetPalette() const { return TPalette("\x07\x08", 2); }

void TDoubleClickTest::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown && event.mouse.doubleClick) {
    Clicked = !Clicked;
    DrawView();
    ClearEvent(event);
  }
}

bool RegisterMouseDialog() {
  return RegisterType({idDoubleClickTest, &LoadObject<TDoubleClickTest>, "TDoubleClickTest"}) &&
         RegisterType(
             {idMouseOptionsDialog, &LoadObject<TMouseOptionsDialog>, "TMouseOptionsDialog"});
}

void ShowMouseOptions(TProgram& app) {
  std::unique_ptr<TMouseOptionsDialog> dialog =
      UiResFile ? TakeAs<TMouseOptionsDialog>(UiResFile->Get(kMouseOptionsKey)) : nullptr;
  if (!dialog) return;
  // The check box's record, 16 bits little-endian; bit 0 marks "Reverse mouse buttons". A design
  // without exactly that record runs without one.
  uint8_t record[2] = {static_cast<uint8_t>(platform::MouseReverse ? 1 : 0), 0};
  const bool hasRecord = dialog->DataSize() == sizeof(record);
  const std::span<uint8_t> data = hasRecord ? std::span<uint8_t>(record) : std::span<uint8_t>();
  if (app.ExecuteDialog(std::move(dialog), data) != cmCancel && hasRecord) {
    platform::MouseReverse = (record[0] & 1) != 0;
  }
}
