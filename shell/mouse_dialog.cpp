// Loading and storing the mouse options dialog and its tester.
#include "shell/mouse_dialog.h"

#include "framework/objects/stream.h"
#include "framework/objects/stream_registry.h"
#include "framework/views/scroll_bar.h"
#include "platform/input_event.h"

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

void RegisterMouseDialog() {
  RegisterType({20040, &LoadObject<TDoubleClickTest>, "TDoubleClickTest"});
  RegisterType({20041, &LoadObject<TMouseOptionsDialog>, "TMouseOptionsDialog"});
}
