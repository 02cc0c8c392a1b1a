// Options: chooses an item of varnex's Options menu by its letter in a running scenario and
// waits until it is done.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_session.h"

namespace e2e {

// The first frame without the menu shows the status message of a save or a retrieve, which goes
// when it is over.
inline void Options(TmuxSession& s, const std::string& letter) {
  ASSERT_TRUE(s.SendKeys({"M-o"}));
  ASSERT_TRUE(s.WaitForText("Retrieve options...")) << s.Screen();
  ASSERT_TRUE(s.SendKeys({letter}));
  ASSERT_TRUE(s.WaitForNoText("Retrieve options...")) << s.Screen();
  ASSERT_TRUE(s.WaitForNoText("desk top file")) << s.Screen();
}

}  // namespace e2e
