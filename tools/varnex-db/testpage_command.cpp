// varnex-db testpage FILE NAME [-o OUT]: the test page of one printer (test_page.h), to OUT or
// standard output.
#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/new_file.h"
#include "tools/varnex-db/report_text.h"
#include "tools/varnex-db/test_page.h"

int RunTestPage(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  const std::string& target = operands[2];
  if (!target.empty() && HoldsDatabase(target)) {
    return Fail(err, target + ": holds a printer database; testpage leaves it as it is");
  }
  auto db = OpenDatabase(file, false, err);
  if (!db) return kDamaged;
  const std::string name = platform::Utf8ToCp437(operands[1]);
  platform::TError error;
  const auto printer = db->Get(name, &error);
  if (!printer) return Fail(err, file + ": " + Utf8(error.Message));
  const std::string page = TestPage(*printer, name);
  if (!target.empty()) {
    error = WriteNewFile(target, page, TNewFileMode::kReplace);
    return error.Ok() ? kOk : Fail(err, error);
  }
  if (std::fwrite(page.data(), 1, page.size(), out) != page.size() || std::fflush(out) != 0) {
    return Fail(err, std::string("standard output: ") + std::strerror(errno));
  }
  return kOk;
}
