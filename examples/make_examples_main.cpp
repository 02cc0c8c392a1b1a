// make_examples DIR: writes the bundled databases EMPTY.RES and PRINTER.RES into DIR.
#include <cstdio>
#include <string>

#include "examples/sample_printers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples DIR\n");
    return 2;
  }
  RegisterPrinters();
  std::string error;
  if (!WriteExamples(argv[1], error)) {
    std::fprintf(stderr, "make_examples: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
