// TApplication: tiling, cascading and the shell to the operating system.
#include "framework/app/application.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "framework/app/desktop.h"

extern char** environ;

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      Tile();
      break;
    case cmCascade:
      Cascade();
      break;
    case cmDosShell:
      DosShell();
      break;
    default:
      return;
  }
  ClearEvent(event);
}

TRect TApplication::GetTileRect() {
  return Desktop != nullptr ? Desktop->GetExtent() : TRect();
}

void TApplication::Tile() {
  if (Desktop != nullptr) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (Desktop != nullptr) Desktop->Cascade(GetTileRect());
}

void TApplication::DosShell() {
  platform::Terminal* term = terminal();
  if (term == nullptr) return;
  term->Suspend();
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  static const char kMessage[] = "Type EXIT to return...\n";
  ssize_t ignored = write(STDOUT_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;

  // While the shell runs, Ctrl-C and Ctrl-\ belong to it, not to this program.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(shell), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, shell, nullptr, &attr, argv, environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawnattr_destroy(&attr);

  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  term->Resume();
  Redraw();
}
