#include "platform/shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/self_path.h"
#include "platform/virtual_terminal.h"

namespace platform {
namespace {

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varnex-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* shell = getenv("SHELL");
    if (shell != nullptr) savedShell_ = shell, hadShell_ = true;
  }
  void TearDown() override {
    if (hadShell_) setenv("SHELL", savedShell_.c_str(), 1); else unsetenv("SHELL");
    (void)!system(("rm -rf " + dir_).c_str());
  }
  // Makes SHELL a script with this body.
  void UseScript(const std::string& body) {
    const std::string path = dir_ + "/shell.sh";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0700);
    setenv("SHELL", path.c_str(), 1);
  }
  std::string dir_;
  std::string savedShell_;
  bool hadShell_ = false;
};

TEST_F(ShellTest, RunsShellWithTheTerminalSuspended) {
  UseScript("echo ran > \"" + dir_ + "/out\"; exit 3");
  VirtualTerminal vt;
  EXPECT_EQ(RunShell(&vt), 3);
  EXPECT_EQ(vt.SuspendCount(), 1);
  EXPECT_FALSE(vt.Suspended());
  std::string line;
  std::getline(std::ifstream(dir_ + "/out"), line);
  EXPECT_EQ(line, "ran");
}

TEST_F(ShellTest, CtrlCReachesTheShellButNotTheProgram) {
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  // The script interrupts its parent (ignored while the shell runs), then itself (default
  // action: the shell dies of it).
  UseScript("kill -INT $PPID; kill -INT $$; exit 0");
  EXPECT_EQ(RunShell(nullptr), 128 + SIGINT);
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);  // the program's handling is back
}

// The program ignores SIGXFSZ for itself (a write past the file-size limit fails instead); the
// shell and what it runs get the usual action back.
TEST_F(ShellTest, TheShellGetsTheFileSizeSignalsDefaultAction) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGXFSZ, &ignore, &before);
  UseScript("ulimit -f 1; head -c 2000 /dev/zero > \"" + dir_ + "/big\"; exit $?");
  EXPECT_EQ(RunShell(nullptr), 128 + SIGXFSZ);
  sigaction(SIGXFSZ, &before, nullptr);
}

TEST_F(ShellTest, FallsBackToBinShWhenShellCannotStart) {
  // /bin/sh reads its commands from standard input: give it a command through a pipe.
  setenv("SHELL", (dir_ + "/missing").c_str(), 1);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int savedStdin = dup(0);
  dup2(fds[0], 0);
  close(fds[0]);
  const std::string command = "exit 5\n";
  ASSERT_EQ(write(fds[1], command.data(), command.size()), static_cast<ssize_t>(command.size()));
  close(fds[1]);
  const int status = RunShell(nullptr);
  dup2(savedStdin, 0);
  close(savedStdin);
  EXPECT_EQ(status, 5);
}

TEST(SelfPath, IsTheRunningExecutable) {
  const std::string path = SelfPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], '/');
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "varnex_platform_test");
  struct stat self {}, named {};
  ASSERT_EQ(stat("/proc/self/exe", &self), 0);
  ASSERT_EQ(stat(path.c_str(), &named), 0);
  EXPECT_EQ(self.st_ino, named.st_ino);
}

}  // namespace
}  // namespace platform
