// varnex-db: the command-line companion for printer databases (db_commands.h).
#include <csignal>
#include <cstdio>

#include "tools/varnex-db/db_commands.h"

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with EFBIG, which the commands report, instead
  // of ending the program with a new file half written beside the old one.
  std::signal(SIGXFSZ, SIG_IGN);
  return RunVarnexDb(argc, argv, stdout, stderr);
}
