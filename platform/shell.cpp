// fork, exec the shell, wait; signals handled as system(3) does. A close-on-exec pipe tells the
// parent whether any shell could be started: it reads end-of-file after a successful exec and
// one byte when every exec failed.
#include "platform/shell.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace platform {
namespace {

constexpr int kSignals[3] = {SIGINT, SIGQUIT, SIGTSTP};

[[noreturn]] void ExecShell(int failPipe, const sigset_t& mask) {
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  for (int sig : kSignals) sigaction(sig, &defaults, nullptr);
  // The program ignores SIGXFSZ (see tty_terminal.h); an ignored signal would stay ignored
  // across exec, so the shell gets the usual action back.
  sigaction(SIGXFSZ, &defaults, nullptr);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  const char* shell = getenv("SHELL");
  if (shell != nullptr && *shell != '\0') execl(shell, shell, static_cast<char*>(nullptr));
  execl("/bin/sh", "sh", static_cast<char*>(nullptr));
  const char failed = 1;
  (void)!write(failPipe, &failed, 1);
  _exit(127);
}

}  // namespace

int RunShell(Terminal* terminal, std::string_view greeting) {
  int failPipe[2];
  if (pipe2(failPipe, O_CLOEXEC) != 0) return -1;
  if (terminal != nullptr) terminal->Suspend();
  if (!greeting.empty()) {
    const std::string line = std::string(greeting) + "\n";
    (void)!write(STDOUT_FILENO, line.data(), line.size());
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved[3];
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &ignore, &saved[i]);
  sigset_t childMask, savedMask;
  sigemptyset(&childMask);
  sigaddset(&childMask, SIGCHLD);
  sigprocmask(SIG_BLOCK, &childMask, &savedMask);

  int result = -1;
  const pid_t pid = fork();
  if (pid == 0) ExecShell(failPipe[1], savedMask);
  close(failPipe[1]);
  if (pid > 0) {
    char failed = 0;
    ssize_t n;
    do {
      n = read(failPipe[0], &failed, 1);
    } while (n < 0 && errno == EINTR);
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (n == 0 && waited == pid) {
      result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  close(failPipe[0]);

  sigprocmask(SIG_SETMASK, &savedMask, nullptr);
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &saved[i], nullptr);
  if (terminal != nullptr) terminal->Resume();
  return result;
}

}  // namespace platform
