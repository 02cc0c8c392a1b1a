// The commands of varnex-db, the command-line companion for printer databases and other
// resource-file containers:
//   list FILE        printer names in index order
//   show FILE NAME   one printer, every entry, codes in the printable notation
//   dump FILE        every printer
//   check FILE       header, index, back link and every record, each problem with its offset
//   keys FILE        key, position and size of every object of any container (also one
//                    appended to an executable)
// Exit status: 0 ok, 1 damaged or not found, 2 usage error. Names and codes are written as
// UTF-8 (the CP437 glyphs).
#pragma once

#include <cstdio>

int RunVarnexDb(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
