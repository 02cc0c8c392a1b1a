// varnex-db testpage FILE NAME [-o OUT]: the test page of one printer (test_page.h), to OUT or
// standard output.
#include <cerrno>
#include <cstring>

#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/new_file.h"
#include "tools/varnex-db/test_page.h"

// Sends one printer's test page to a file or, when the third operand is empty, to out. The target
// is checked before the printer is read, and the page is complete in memory before the first byte
// is written.
int RunTestPage(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& target = operands[2];
  if (!target.empty() && HoldsDatabase(target)) {
    return Fail(err, target + ": holds a printer database; testpage leaves it as it is");
  }
  const TNamedPrinter named = ReadPrinter(operands[0], operands[1], err);
  if (!named.Printer) return kDamaged;
  const std::string page = TestPage(*named.Printer, named.Name);
  if (!target.empty()) {
    const platform::TError error = WriteNewFile(target, page, TNewFileMode::kReplace);
    return error.Ok() ? kOk : Fail(err, error);
  }
  // fwrite may only fill the buffer; flushing here lets a late write error still change the exit
  // status.
  if (std::fwrite(page.data(), 1, page.size(), out) != page.size() || std::fflush(out) != 0) {
    return Fail(err, std::string("standard output: ") + std::strerror(errno));
  }
  return kOk;
}
