// Test fixture for running the printer editors modally: the shell application (with its hint
// status line) on an 80 x 25 virtual terminal with the generated user-interface resource set, and
// an editor run the way the Select Printer dialog runs it (SetData, ExecView, GetData after OK)
// while a script of steps feeds keys and looks at the screen. A step runs on every other idle
// pass, so the screen shows what the step before caused; a script that runs out while the editor
// is still open cancels it and fails the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/desktop.h"
#include "framework/objects/dos_stream.h"
#include "framework/views/keys.h"
#include "platform/virtual_terminal.h"
#include "printers/printer.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"
#include "shell/shell_app.h"

namespace edtest {

using TStep = std::function<void()>;

class TScriptedApp : public TShellApp {
 public:
  void Idle() override {
    TShellApp::Idle();
    settling_ = !settling_;
    if (settling_) return;
    if (!steps.empty()) {
      TStep step = std::move(steps.front());
      steps.pop_front();
      step();
      return;
    }
    ranOut = true;
    TEvent cancel;
    cancel.what = evCommand;
    cancel.message.command = cmCancel;
    PutEvent(cancel);
  }

  std::deque<TStep> steps;
  bool ranOut = false;

 private:
  bool settling_ = false;
};

class ModalEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    RegisterPrinters();
    UiResFile = std::make_unique<TResourceFile>(
        std::make_unique<TDosStream>(VARNEX_RESOURCE_SET, stOpenRead));
    ASSERT_TRUE(LoadStringTable());
    platform::SetActiveTerminal(&vt);
    app = std::make_unique<TScriptedApp>();
  }
  void TearDown() override {
    app.reset();
    platform::SetActiveTerminal(nullptr);
    ResourceExitStep();
  }

  // Runs editor (taken over) with the steps, after those already queued in app->steps; the
  // command that ended it.
  uint16_t Run(std::unique_ptr<TView> editor, std::initializer_list<TStep> steps) {
    app->steps.insert(app->steps.end(), steps.begin(), steps.end());
    app->ranOut = false;
    std::vector<uint8_t> scratch(editor->DataSize());
    editor->SetData(scratch);
    const uint16_t result = Desktop->ExecView(editor.get());
    if (result == cmOK) editor->GetData(scratch);
    EXPECT_FALSE(app->ranOut) << "the editor was still open when the script ended";
    return result;
  }

  // Steps that feed input.
  TStep Keys(std::initializer_list<uint16_t> keys) {
    std::vector<uint16_t> k(keys);
    return [this, k] {
      for (uint16_t key : k) vt.FeedKey(key);
    };
  }
  TStep Text(std::string text) {
    return [this, text] { vt.FeedText(text); };
  }

  // The hint on the status line (after its items and the bar), without trailing blanks.
  std::string Hint() const {
    std::string row = vt.Row(24);
    const size_t bar = row.find("\u2502 ");
    if (bar != std::string::npos) row = row.substr(bar + std::string_view("\u2502 ").size());
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  // Whether some row of the screen holds text.
  bool Shows(std::string_view text) const { return vt.Find(text).has_value(); }

  platform::VirtualTerminal vt{80, 25};
  std::unique_ptr<TScriptedApp> app;
};

}  // namespace edtest
