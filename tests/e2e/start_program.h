// StartProgram: the opening of every scenario - a new tmux session of the given size running a
// program, waited for until its first screen shows `ready`. Failures are recorded as test
// failures; the result is nullptr only when no session could be made.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace e2e {

struct StartOptions {
  std::vector<std::string> env;
  int columns = 80;
  int rows = 25;
  std::chrono::milliseconds timeout = std::chrono::seconds(5);
};

inline std::unique_ptr<TmuxSession> StartProgram(const std::vector<std::string>& argv,
                                                 std::string_view ready,
                                                 const StartOptions& options = {}) {
  EXPECT_TRUE(std::filesystem::exists(argv.front())) << argv.front() << " is not built";
  std::string error;
  std::unique_ptr<TmuxSession> s = TmuxSession::Create(options.columns, options.rows, &error);
  EXPECT_TRUE(s) << error;
  if (!s) return nullptr;
  EXPECT_TRUE(s->Run(argv, options.env)) << s->LastError();
  EXPECT_TRUE(s->WaitForText(ready, options.timeout)) << s->Screen();
  return s;
}

}  // namespace e2e
