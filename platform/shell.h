// Running the user's shell: $SHELL, or /bin/sh when SHELL is unset or empty or cannot be started,
// with the terminal suspended (normal screen, cooked modes) for as long as it runs.
//
// While the shell runs this process ignores SIGINT, SIGQUIT and SIGTSTP, as system(3) does, so
// that Ctrl-C or Ctrl-Z typed in the shell do not reach the program; the shell starts with the
// default actions and the signal mask this process had.
#pragma once

#include <string_view>

#include "platform/terminal.h"

namespace platform {

// Runs the shell and returns when it exits: its exit status, or -1 when no shell could be
// started. The terminal (when given) is suspended around it and resumed after. A greeting that
// is not empty is written to standard output on a line of its own before the shell starts.
int RunShell(Terminal* terminal, std::string_view greeting = {});

}  // namespace platform
