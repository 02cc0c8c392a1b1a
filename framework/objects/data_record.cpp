// The fault report of data records: a record of the wrong size ends the program.
#include "framework/objects/data_record.h"

#include <cstdio>
#include <cstdlib>

void RecordOverrun(const char* what, size_t size, size_t expected) {
  std::fprintf(stderr, "data record fault: %s: %zu bytes where %zu belong\n", what, size,
               expected);
  std::abort();
}
