// Test harness for applications built on TShellApp, run on the virtual terminal over the
// generated resource set: opening the set as the program's resources, an application that runs
// a script, and a fixture that leaves no terminal active and the resources closed after a test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/views/event.h"
#include "platform/virtual_terminal.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"
#include "shell/shell_app.h"

namespace restest {

// Registers the user-interface types and opens the generated resource set as the program's
// resources.
inline ::testing::AssertionResult OpenResourceSet() {
  RegisterUiTypes();
  const platform::TError opened = OpenUiResources(VARNEX_RESOURCE_SET);
  if (!opened.Ok()) return ::testing::AssertionFailure() << opened.Text();
  return ::testing::AssertionSuccess();
}

// An application of type App that runs one step of a script on every other idle pass (so what
// the step before caused is on the screen), then ScriptDone, which quits. Steps also run while
// a modal view is up, since idle passes go on there.
template <class App>
class TScripted : public App {
 public:
  explicit TScripted(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {}

  void Idle() override {
    App::Idle();
    if (idleHook) idleHook();
    settling_ = !settling_;
    if (settling_) return;
    if (next_ < steps_.size()) {
      steps_[next_++]();
      return;
    }
    ScriptDone();
  }
  bool Finished() const { return next_ == steps_.size(); }
  void Put(uint16_t command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    this->PutEvent(e);
  }

  std::function<void()> idleHook;  // runs on every idle pass, before the script's turn

 protected:
  virtual void ScriptDone() { Put(cmQuit); }

 private:
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  bool settling_ = false;
};

// Opens the resource set before a test; afterwards no terminal is active and the resources are
// closed.
class ShellAppTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenResourceSet()); }
  void TearDown() override {
    platform::SetActiveTerminal(nullptr);
    ResourceExitStep();
  }
};

}  // namespace restest
