// varnex-db, the command-line companion for printer databases and other resource-file
// containers: the command line and its help. The commands:
//   list FILE            printer names in index order (unreadable printers named on err too)
//   show FILE NAME       one printer, every entry, codes in the printable notation
//   dump FILE            every printer
//   check FILE           header, index, back link and every record, each problem with its offset
//   keys FILE            key, position and size of every object of any container (also one
//                        appended to an executable)
//   new FILE             an empty database; never over an existing file
//   export FILE [OUT]    every readable printer as text (export_format.h), to OUT or standard
//                        output; the others named on err (exit status 1)
//   import TEXT FILE     a database built from such a text
//   compact FILE         the database rewritten without dead space
//   repair FILE OUT      the newest consistent state found in a damaged file, written to OUT
// `varnex-db --help`, `varnex-db COMMAND --help` and `varnex-db --version` print to out.
// Messages go to err. Exit status: 0 ok, 1 damaged, refused, not found or a failed write, 2 a
// usage error.
#pragma once

#include <cstdio>

int RunVarnexDb(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
