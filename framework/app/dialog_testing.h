// Test fixture for dialog controls: a program on an 80 x 25 virtual terminal, a dialog on its
// desktop that records the commands reaching it, and a pump that handles every queued input.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/desktop.h"
#include "framework/app/program.h"
#include "framework/dialogs/dialog.h"
#include "platform/virtual_terminal.h"

// A dialog that remembers every command and button broadcast that reaches it.
class TRecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  std::vector<uint16_t> commands;
  std::vector<uint16_t> broadcasts;  // commands below 50 or above 100, not the controls' own

  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) commands.push_back(event.message.command);
    if (event.what == evBroadcast &&
        (event.message.command < cmReceivedFocus || event.message.command >= 100)) {
      broadcasts.push_back(event.message.command);
    }
    TDialog::HandleEvent(event);
  }
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    platform::SetActiveTerminal(&vt);
    app = std::make_unique<TProgram>();
    app->InitViews();
  }
  ~DialogTest() override {
    app.reset();
    platform::SetActiveTerminal(nullptr);
  }

  // A dialog of w x h at (x, y) on the desktop (the desktop starts on screen row 1), inserted
  // once its controls are in: call Show() after adding them.
  TRecordingDialog* MakeDialog(int x, int y, int w, int h) {
    made_ = std::make_unique<TRecordingDialog>(TRect(x, y, x + w, y + h), "Test");
    dialog = made_.get();
    return dialog;
  }
  void Show() {
    dialog->SelectNext(false);
    Desktop->Insert(std::move(made_));
    Pump();
  }

  // Handles every queued input and the events they cause, then presents the screen. Two idle
  // passes in a row end it: what the first one changed is on the screen after the second.
  void Pump() {
    TEvent e;
    int idle = 0;
    for (int guard = 0; guard < 10000; ++guard) {
      app->GetEvent(e);
      if (e.what == evNothing && !vt.InputPending()) {
        if (++idle == 2) return;
        continue;
      }
      idle = 0;
      app->HandleEvent(e);
    }
    FAIL() << "events keep coming";
  }

  void Key(uint16_t keyCode, uint8_t shift = 0) { vt.FeedKey(keyCode, shift); }
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) vt.FeedKey(k);
  }

  // Screen cell of a point given in the dialog's coordinates.
  TPoint Screen(int x, int y) const { return dialog->MakeGlobal(TPoint{x, y}); }

  platform::VirtualTerminal vt{80, 25};
  std::unique_ptr<TProgram> app;
  TRecordingDialog* dialog = nullptr;

 private:
  std::unique_ptr<TRecordingDialog> made_;  // the dialog until Show puts it on the desktop
};
