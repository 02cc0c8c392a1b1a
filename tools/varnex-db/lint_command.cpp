// varnex-db lint FILE [NAME] [--set SET] [--quiet]: the findings of every printer (code_lint.h),
// one a line: printer, list, entry and field, byte offset, what. Exit 1 when there is one.
#include "platform/cp437.h"
#include "printers/printer_database.h"
#include "tools/varnex-db/code_lint.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/report_text.h"
#include "tools/varnex-db/set_option.h"

namespace {

// Lints one named printer or, without a name, each printer of the index, and makes the exit status
// from the total of findings. The command sets are resolved before the database is opened, so a
// refused set ends the run first. Each printer's codes are gathered once, then serve both to
// choose a set and to be linted; findings are written while that printer and its codes are still
// alive.
void WriteFinding(std::FILE* out, std::string_view printer, const TLintFinding& f) {
  const TPrinterCode& c = *f.Code;
  std::string where = QuotedName(printer) + " " + kPrinterListNames[c.List] + " " + QuotedName(c.Entry->Name) + " " +
                      std::string(c.Field);
  if (f.At) where += ", byte " + std::to_string(*f.At);
  std::fprintf(out, "%s: %s\n", where.c_str(), f.What.c_str());
}

}  // namespace

int RunLint(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  const bool quiet = !operands[3].empty();
  int status = kOk;
  const TCommandSet* given = nullptr;
  const TCommandSets* sets = CommandSets(operands[2], given, err, status);
  if (sets == nullptr) return status;
  auto db = OpenDatabase(file, false, err);
  if (!db) return kDamaged;

  std::vector<std::string> names;
  if (!operands[1].empty()) {
    // Index keys are CP437 bytes, so a typed name is converted before the lookup.
    names.push_back(platform::Utf8ToCp437(operands[1]));
  } else {
    for (int i = 0; i < db->Index().Count(); ++i) names.emplace_back(db->Index().At(i).Key);
  }
  size_t count = 0;
  for (const std::string& name : names) {
    platform::TError error;
    const auto printer = db->Get(name, &error);
    if (!printer) return Fail(err, file + ": " + Utf8(error.Message));
    const std::vector<TPrinterCode> codes = PrinterCodes(*printer);
    // A given set serves every printer; otherwise two printers of one run may be held to different
    // sets.
    const TCommandSet& set = given != nullptr ? *given : *ChooseCommandSet(codes, *sets).Set;
    const std::vector<TLintFinding> findings = LintPrinter(codes, set);
    // Counted before the quiet test, so both forms report the same total.
    count += findings.size();
    if (quiet) continue;
    for (const TLintFinding& f : findings) WriteFinding(out, name, f);
  }
  if (quiet) {
    std::fprintf(out, "%zu\n", count);
  } else {
    std::fprintf(out, "%zu finding%s\n", count, count == 1 ? "" : "s");
  }
  return count == 0 ? kOk : kDamaged;
}
