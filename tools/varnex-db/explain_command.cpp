// varnex-db explain FILE NAME [--set SET]: the explanation (explanation.h) of one printer.
#include "platform/cp437.h"
#include "printers/printer_database.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/explanation.h"
#include "tools/varnex-db/report_text.h"
#include "tools/varnex-db/set_option.h"

int RunExplain(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  const TCommandSets* sets = CommandSetsOrFail(err);
  if (sets == nullptr) return kDamaged;
  bool usage = false;
  const TCommandSet* given = SetOption(operands[2], *sets, err, usage);
  if (usage) return kUsage;
  auto db = OpenDatabase(file, false, err);
  if (!db) return kDamaged;
  const std::string name = platform::Utf8ToCp437(operands[1]);
  platform::TError error;
  const auto printer = db->Get(name, &error);
  if (!printer) return Fail(err, file + ": " + Utf8(error.Message));
  WriteExplanation(out, name, *printer, *sets, given);
  return kOk;
}
