// Runs a built program for a test and hands back how it ended and what it wrote: standard output
// and standard error go to the files stdout and stderr in a directory the caller owns; or, on a
// terminal, standard input and output are a pseudo-terminal in raw mode (80x25, TERM=xterm)
// whose output is read back byte for byte, for programs that end before they take it over.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ProgramOutcome {
  int status;  // the exit status; -1 when the program did not exit
  std::string out;
  std::string err;
};

struct ProgramOptions {
  std::string input = "/dev/null";  // the file on standard input
  bool newSession = false;          // run without a controlling terminal
  rlim_t fileSizeLimit = 0;         // on the files the program writes, in bytes; 0 for none
  bool onTerminal = false;          // standard input and output on a pseudo-terminal (not input)
};

// What the program writes on the terminal until it closes it, read from the master side; a
// program still writing after 30 s is killed.
inline std::string ReadTerminal(int master, pid_t pid) {
  std::string out;
  char buffer[4096];
  for (;;) {
    pollfd in{master, POLLIN, 0};
    if (::poll(&in, 1, 30000) <= 0) {
      ::kill(pid, SIGKILL);
      return out;
    }
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) return out;  // EIO once the program's side is closed
    out.append(buffer, static_cast<size_t>(n));
  }
}

inline ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& dir, const ProgramOptions& options = {}) {
  const std::string outPath = dir + "/stdout";
  const std::string errPath = dir + "/stderr";
  int master = -1, slave = -1;
  if (options.onTerminal) {
    termios raw{};
    ::cfmakeraw(&raw);
    winsize size{25, 80, 0, 0};
    if (::openpty(&master, &slave, nullptr, &raw, &size) != 0) return {-1, "", "no pty"};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (options.newSession || options.onTerminal) ::setsid();
    if (options.fileSizeLimit != 0) {
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.onTerminal) {
      ::ioctl(slave, TIOCSCTTY, 0);
      ::setenv("TERM", "xterm", 1);
      ::dup2(slave, 0);
      ::dup2(slave, 1);
      ::close(slave);
      ::close(master);
    } else {
      ::dup2(::open(options.input.c_str(), O_RDONLY), 0);
      ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    }
    ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  std::string out;
  if (options.onTerminal) {
    ::close(slave);
    out = ReadTerminal(master, pid);
    ::close(master);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!options.onTerminal) out = FileBytes(outPath);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, FileBytes(errPath)};
}

}  // namespace platform
