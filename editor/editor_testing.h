// Test fixture for the printer editor's dialogs: the generated user-interface resource set open
// as the program's resources (with StringTable), the printer types registered, and a program on
// an 80 x 25 virtual terminal to run the dialogs on (dialog_testing.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/app/dialog_testing.h"
#include "printers/printer.h"
#include "shell/shell_app_testing.h"
#include "shell/resource_access.h"

class EditorTest : public DialogTest {
 protected:
  void SetUp() override {
    RegisterPrinters();
    ASSERT_TRUE(restest::OpenResourceSet());
    ASSERT_TRUE(LoadStringTable());
  }
  void TearDown() override { ResourceExitStep(); }
};
