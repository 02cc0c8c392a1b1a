// The window list: building it from the desktop, and what its keys and buttons do.
#include "shell/window_list_dialog.h"

#include "framework/app/desktop.h"
#include "framework/app/program.h"
#include "framework/views/keys.h"
#include "framework/views/window.h"
#include "shell/shell_commands.h"
#include "shell/shell_help_ctx.h"

// Create loads the stored dialog, puts a TWindowListBox in the place of its list and fills it by
// polling the desktop's views. Item numbers then index the TWindowRefs behind the box, whose
// pointers are borrowed, so closing a window must be followed by BuildList. Keys and buttons act
// on the box through the commands TWindowListDialog handles.
TView* TWindowRefs::At(int index) const {
  return index >= 0 && index < Count() ? Windows[static_cast<size_t>(index)] : nullptr;
}

TView* TWindowListBox::Window(int item) const {
  const auto* refs = ListAs<TWindowRefs>();
  return refs != nullptr ? refs->At(item) : nullptr;
}

void TWindowListBox::BuildList() {
  auto refs = std::make_unique<TWindowRefs>();
  if (Desktop != nullptr) {
    const std::vector<TView*> views = Desktop->Subviews();
    for (TView* v : views) {
      // views is a copy, so a handler that changes the desktop cannot disturb this walk; IndexOf
      // is asked again before each message.
      if (Desktop->IndexOf(v) != 0 && Message(v, evCommand, cmListWindow, nullptr) != nullptr) {
        refs->Windows.push_back(v);
      }
    }
  }
  NewList(std::move(refs));
}

void TWindowListBox::FocusDefault() { FocusItemNum(ListCount() > 1 ? 1 : 0); }

void TWindowListBox::DeleteFocused() {
  TView* window = Window(Focused);
  if (window == nullptr) return;
  Message(window, evCommand, cmClose, nullptr);
  // The old refs may still point to the window just closed, so they are replaced at once.
  BuildList();
}

void TWindowListBox::SelectFocused() {
  if (Focused <= 0) return;
  if (TView* window = Window(Focused)) window->Select();
}

std::string TWindowListBox::GetText(int item, int maxLen) {
  // The cast also turns a null window or a view that is no TWindow into an empty title.
  auto* window = dynamic_cast<TWindow*>(Window(item));
  return window != nullptr ? window->GetTitle(maxLen) : std::string();
}

void TWindowListBox::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && event.mouse.doubleClick) {
    TEvent enter;
    enter.what = evKeyDown;
    enter.keyDown.keyCode = kbEnter;
    PutEvent(enter);
    ClearEvent(event);
  }
  TShellListBox::HandleEvent(event);
}

std::unique_ptr<TWindowListDialog> TWindowListDialog::Create() {
  std::unique_ptr<TWindowListDialog> dialog = Load<TWindowListDialog>(kKey);
  if (!dialog) return nullptr;
  dialog->ListBox = TShellListBox::Create<TWindowListBox>(*dialog, hcWindowList);
  if (dialog->ListBox != nullptr) {
    // The list must exist before FocusDefault, which reads its count: 3 windows focus item 1, a
    // single one item 0.
    dialog->ListBox->BuildList();
    dialog->ListBox->FocusDefault();
  }
  return dialog;
}

void TWindowListDialog::HandleEvent(TEvent& event) {
  // Del is rewritten in place, so the next test handles key and button alike.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbDel) {
    event.what = evCommand;
    event.message.command = cmDeleteWindow;
    event.message.infoPtr = nullptr;
  }
  if (event.what == evCommand && event.message.command == cmDeleteWindow) {
    if (ListBox != nullptr) ListBox->DeleteFocused();
    ClearEvent(event);
  } else if (event.what == evCommand && event.message.command == cmOK) {
    // The window is selected before the modal state ends; the return keeps the base handler from
    // seeing cmOK too.
    if (ListBox != nullptr) ListBox->SelectFocused();
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  TShellDialog::HandleEvent(event);
}

void ShowWindowList(TProgram& app) {
  std::unique_ptr<TWindowListDialog> dialog = app.ValidView(TWindowListDialog::Create());
  if (!dialog) return;
  app.ExecView(dialog.get());
}
