// The window list (WindowList, command cmWindowList): the desktop's windows that ask to be listed,
// front-most first, in a list box of the shell (help context hcWindowList). OK, Enter, a double click
// and the "Help" button (stored with cmOK) bring the focused window to the front and close the
// list; the Delete button and the Del key (cmDeleteWindow) close the focused window and list
// the windows again; Esc, Cancel and the close box just close the list.
//
// A window asks to be listed by clearing the command cmListWindow that BuildList sends it. The
// list opens on the window behind the front one (the second line) when there are several. The
// dialog runs in the application group itself, not on the desktop, so it never lists itself;
// while it is modal nothing else changes the windows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dialog_layout.h"
#include "shell/shell_dialog.h"
#include "shell/shell_list_box.h"

class TProgram;

// The windows a window list shows, front-most first. It does not own them.
class TWindowRefs : public TObject {
 public:
  int16_t Count() const { return static_cast<int16_t>(Windows.size()); }
  TView* At(int index) const;

  std::vector<TView*> Windows;
};

class TWindowListBox : public TShellListBox {
 public:
  using TShellListBox::TShellListBox;

  // Lists every view of the desktop that answers cmListWindow; the focus goes to the first line.
  void BuildList();
  // Focuses the second line when there are several windows, else the first.
  void FocusDefault();
  // Sends cmClose to the focused window, then lists the windows again (one that refused to close
  // stays in the list).
  void DeleteFocused();
  // Brings the focused window to the front; the first line is the front-most already.
  void SelectFocused();

  // The window at item, nullptr when there is none.
  TView* Window(int item) const;
  // The window's title, empty for no such item or a window without title.
  std::string GetText(int item, int maxLen) override;
  // A double click becomes the Enter key, which presses the dialog's default button.
  void HandleEvent(TEvent& event) override;
};

class TWindowListDialog : public TShellDialog {
 public:
  using TShellDialog::TShellDialog;

  // The window list from the resource WindowList, listing the desktop's windows; nullptr when it
  // cannot be loaded.
  static std::unique_ptr<TWindowListDialog> Create();

  static constexpr std::string_view kKey = "WindowList";

  // nullptr when the stored design has no list to replace.
  TWindowListBox* ListBox = nullptr;

  void HandleEvent(TEvent& event) override;
};

// The handler of cmWindowList: the window list, run modally in app when app accepts it.
void ShowWindowList(TProgram& app);

// The stored design of the window list (window_list_dialog_design.cpp).
DialogLayout WindowListDialogDesign();
