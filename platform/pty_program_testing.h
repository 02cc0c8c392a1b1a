// TPtyProgram: a program that a benchmark starts on a fresh 80 x 25 pseudo-terminal (TERM
// xterm-256color) in a directory of its own, timed from just before the fork, and ends when
// destroyed (killed, its output drained so it never blocks on a full terminal).
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

struct TPtyProgram {
  using Clock = std::chrono::steady_clock;

  pid_t pid = -1;
  int master = -1;
  Clock::time_point start;

  TPtyProgram(const std::vector<std::string>& argv, const std::string& dir) {
    struct winsize size = {};
    size.ws_col = 80;
    size.ws_row = 25;
    start = Clock::now();
    pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
  }
  ~TPtyProgram() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    for (;;) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) break;
      char buf[4096];
      struct pollfd p = {master, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0 && ::read(master, buf, sizeof buf) <= 0) {
        ::waitpid(pid, &status, 0);
        break;
      }
    }
    ::close(master);
  }
  TPtyProgram(const TPtyProgram&) = delete;
  TPtyProgram& operator=(const TPtyProgram&) = delete;

  void Send(std::string_view keys) {
    if (::write(master, keys.data(), keys.size()) < 0) std::perror("write");
  }

  // Reads the output for ms milliseconds.
  void Drain(int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      struct pollfd p = {master, POLLIN, 0};
      char buf[4096];
      if (::poll(&p, 1, 10) > 0 && ::read(master, buf, sizeof buf) <= 0) return;
    }
  }

  // The number after field (such as "VmHWM:" or "voluntary_ctxt_switches:") in the program's
  // /proc status; -1 when there is none.
  long Status(std::string_view field) const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    }
    return -1;
  }
};
