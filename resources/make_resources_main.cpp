// make_resources OUTPUT: writes the user-interface resource set to OUTPUT (through a temporary
// file beside it, renamed into place only when complete). Exit status 0 on success, 1 on failure,
// 2 on wrong usage.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/objects/dos_stream.h"
#include "resources/resource_set.h"
#include "shell/register_shell.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_resources OUTPUT\n");
    return 2;
  }
  const std::string output = argv[1];
  const std::string partial = output + ".partial";
  RegisterUiTypes();
  std::string failed = "the file";
  if (!WriteResourceSet(std::make_unique<TDosStream>(partial, stCreate), failed) ||
      std::rename(partial.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "make_resources: cannot write %s of %s\n", failed.c_str(),
                 output.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
