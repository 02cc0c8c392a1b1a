// The About box and its Alt-I swap of the ownership notice and the thanks line.
#include "shell/about_dialog.h"

#include <typeinfo>

#include "framework/app/program.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/keys.h"

// Loads the About box from its stored design and lets Alt-I toggle the notice, passing other
// events to the shell dialog.
std::unique_ptr<TAboutDialog> TAboutDialog::Create() { return Load<TAboutDialog>(kKey); }

void TAboutDialog::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && event.keyDown.keyCode == kbAltI) {
    // The exact type is compared, so a class derived from TStaticText is not matched.
    TView* notice = FirstThat([](TView* v) {
      return typeid(*v) == typeid(TStaticText) &&
             static_cast<TStaticText*>(v)->Text.find("(c)") != std::string::npos;
    });
    if (notice != nullptr) {
      if (notice->GetState(sfVisible)) {
        notice->Hide();
      } else {
        notice->Show();
      }
    }
    // Alt-I is used up even when no notice was found.
    ClearEvent(event);
    return;
  }
  TShellDialog::HandleEvent(event);
}

void ShowAboutBox(TProgram& app) { app.ExecuteDialog(TAboutDialog::Create(), {}); }
