// Building dialogs from the stored designs; the summed help context, the first show and
// FocusControl.
#include "shell/shell_dialog.h"

#include <typeinfo>

#include "framework/app/desktop.h"
#include "framework/app/program.h"
#include "framework/dialogs/message_box.h"
#include "shell/resource_access.h"
#include "streams/size_stream.h"

// Copies a stored dialog's fields into a stream, from which the constructor here rebuilds it as
// another class. StoredFields makes that stream, reports a bad key through NotFound, and leaves
// the reading to Load. On the live dialog, SetState, GetHelpCtx and FocusControl work through the
// framework's Current and the Shown flag.
TShellDialog::TShellDialog(TStream& fields) : TDialog(fields) {}

std::unique_ptr<TMemoryStream> TShellDialog::StoredFields(std::string_view key) {
  std::unique_ptr<TObject> stored = UiResFile ? UiResFile->Get(key) : nullptr;
  // Comparing the exact type also turns away descendants, whose stored form may hold more than
  // TDialog's constructor reads.
  if (!stored || typeid(*stored) != typeid(TDialog)) {
    NotFound(key);
    return nullptr;
  }
  TSizeStream size;
  size.Put(stored.get());
  if (!size.Ok()) return nullptr;
  auto fields = std::make_unique<TMemoryStream>(size.Count);
  if (!fields->Ok()) return nullptr;
  stored->Store(*fields);
  stored.reset();
  if (!fields->Ok()) return nullptr;
  fields->Seek(0);
  return fields;
}

void TShellDialog::NotFound(std::string_view key) {
  if (Desktop != nullptr) MessageBox(*Desktop, "Resource not found: %s.", {key}, mfError | mfOKButton);
}

uint16_t TShellDialog::GetHelpCtx() {
  if (GetState(sfDragging)) return TDialog::GetHelpCtx();
  const uint16_t control = Current != nullptr ? Current->GetHelpCtx() : 0;
  return static_cast<uint16_t>(HelpCtx + control);
}

void TShellDialog::SetState(uint16_t aState, bool enable) {
  if (aState == sfVisible && enable && !Shown) {
    // Set before the call, so a FirstShown that makes the dialog visible again cannot start itself
    // twice.
    Shown = true;
    FirstShown();
  }
  TDialog::SetState(aState, enable);
}

void TShellDialog::FocusControl(TView* view) {
  if (view == nullptr || view->Owner != this) return;
  if (view != Current) {
    view->Select();
    return;
  }
  Lock();
  if (FindNext(false) != nullptr) {
    SelectNext(false);
  } else {
    // With no neighbour to take the focus, Current is cleared, so that selecting view below is a
    // real change.
    SetCurrent(nullptr, normalSelect);
  }
  SetCurrent(view, normalSelect);
  Unlock();
}
