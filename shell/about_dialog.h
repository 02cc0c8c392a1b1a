// The About box (AboutDialog, command cmAbout): product title, version, the ownership notice
// (the static text that contains "(c)") and, in the same place behind it, the thanks line. Alt-I
// hides the notice so the thanks line shows, and brings it back; OK, Enter and Esc close the box.
#pragma once

#include <memory>
#include <string_view>

#include "shell/dialog_layout.h"
#include "shell/shell_dialog.h"

class TProgram;

class TAboutDialog : public TShellDialog {
 public:
  using TShellDialog::TShellDialog;

  // nullptr when AboutDialog cannot be loaded.
  static std::unique_ptr<TAboutDialog> Create();

  static constexpr std::string_view kKey = "AboutDialog";

  void HandleEvent(TEvent& event) override;
};

// The handler of cmAbout: the About box, run in the desktop.
void ShowAboutBox(TProgram& app);

// The stored design of the About box (about_dialog_design.cpp).
DialogLayout AboutDialogDesign();
