// Test fixture for the printer editor's dialogs: the generated user-interface resource set open
// as the program's resources (with StringTable), the printer types registered, and a program on
// an 80 x 25 virtual terminal to run the dialogs on (dialog_testing.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/app/dialog_testing.h"
#include "printers/printer.h"
#include "shell/register_shell.h"
#include "shell/resource_access.h"

class EditorTest : public DialogTest {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    RegisterPrinters();
    const platform::TError opened = OpenUiResources(VARNEX_RESOURCE_SET);
    ASSERT_TRUE(opened.Ok()) << opened.Text();
    ASSERT_TRUE(LoadStringTable());
  }
  void TearDown() override { ResourceExitStep(); }
};
