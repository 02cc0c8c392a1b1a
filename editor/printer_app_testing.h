// Test harness for the whole printer application on a virtual terminal: the generated resource
// set as the program's resources, a scratch directory as the current directory (holding the
// PRINTER.RES a test writes there), and a TPrinterApp that runs a script: one step on every
// other idle pass (so what the step before caused is on the screen), then Exit. Steps also run
// while a modal dialog or message box is up, since idle passes go on there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/printer_app.h"
#include "framework/objects/buf_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "platform/virtual_terminal.h"
#include "printers/printer_database.h"
#include "printers/printer_scan.h"
#include "shell/shell_app_testing.h"
#include "shell/resource_access.h"

class TScriptedPrinterApp : public restest::TScripted<TPrinterApp> {
 public:
  using TScripted::TScripted;

  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) commands.push_back(event.message.command);
    TPrinterApp::HandleEvent(event);
  }

  std::vector<uint16_t> commands;  // every command that reached the application
};

class PrinterAppTest : public restest::ShellAppTest {
 protected:
  void SetUp() override {
    RegisterPrinters();
    ShellAppTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(LoadStringTable());
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    ShellAppTest::TearDown();
  }

  // Writes PRINTER.RES holding an empty printer under each name.
  static void WriteDatabase(const std::vector<std::string>& names) {
    {
      TBufStream s("PRINTER.RES", stCreate, 4096);
      TPrinterDatabase::WriteEmpty(s);
    }
    platform::TError error;
    std::unique_ptr<TPrinterDatabase> db = TPrinterDatabase::Open("PRINTER.RES", true, error);
    ASSERT_TRUE(db) << error.Text();
    for (const std::string& name : names) ASSERT_TRUE(db->Put(TPrinter(), name).Ok());
  }
  // The printer names the file holds, read with the storage code, which must find the whole
  // file valid.
  static std::vector<std::string> NamesInFile() {
    {
      TBufStream s("PRINTER.RES", stOpenRead, 4096);
      const TContainer scan = CheckPrinterDatabase(s);
      EXPECT_TRUE(scan.Ok()) << (scan.Problems.empty() ? "" : scan.Problems[0].Text());
    }
    platform::TError error;
    std::unique_ptr<TPrinterDatabase> db = TPrinterDatabase::Open("PRINTER.RES", false, error);
    EXPECT_TRUE(db) << error.Text();
    std::vector<std::string> names;
    if (!db) return names;
    for (int i = 0; i < db->Index().Count(); ++i) names.emplace_back(db->Index().At(i).Key);
    return names;
  }

  // Runs the application with keys queued before it starts (they answer a start-up message);
  // a pause before each lets the screen be presented first.
  void Run(std::vector<std::function<void()>> steps, std::vector<uint16_t> startKeys = {}) {
    platform::SetActiveTerminal(&vt);
    for (uint16_t k : startKeys) {
      vt.FeedEvent(platform::InputEvent{});
      vt.FeedKey(k);
    }
    TScriptedPrinterApp app(std::move(steps));
    app_ = &app;
    app.Run();
    EXPECT_TRUE(app.Finished());
    commands = app.commands;
    app_ = nullptr;
  }

  // Steps.
  std::function<void()> Keys(std::vector<uint16_t> keys) {
    return [this, keys] {
      for (uint16_t k : keys) vt.FeedKey(k);
    };
  }
  std::function<void()> Text(std::string text) {
    return [this, text] { vt.FeedText(text); };
  }
  std::function<void()> Check(std::function<void()> check) { return check; }

  // Whether text shows anywhere on the screen.
  bool Shows(std::string_view text) const { return vt.Find(text).has_value(); }

  platform::VirtualTerminal vt{80, 25};
  std::vector<uint16_t> commands;
  TScriptedPrinterApp* app_ = nullptr;

 private:
  ScratchDir dir_;
  std::filesystem::path home_;
};
