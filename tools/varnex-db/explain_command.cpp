// varnex-db explain FILE NAME [--set SET]: the explanation (explanation.h) of one printer.
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/explanation.h"
#include "tools/varnex-db/set_option.h"

// Resolves the command sets first and the printer second, and writes to out only once both
// succeed; a failed set lookup returns the status it left.
int RunExplain(TOperands operands, std::FILE* out, std::FILE* err) {
  int status = kOk;
  // While this is null, WriteExplanation chooses the best-fitting set itself.
  const TCommandSet* given = nullptr;
  const TCommandSets* sets = CommandSets(operands[2], given, err, status);
  if (sets == nullptr) return status;
  const TNamedPrinter named = ReadPrinter(operands[0], operands[1], err);
  if (!named.Printer) return kDamaged;
  WriteExplanation(out, named.Name, *named.Printer, *sets, given);
  return kOk;
}
