// varnex-db: the command-line companion for printer databases (db_commands.h).
#include <cstdio>

#include "tools/varnex-db/db_commands.h"

int main(int argc, char** argv) { return RunVarnexDb(argc, argv, stdout, stderr); }
