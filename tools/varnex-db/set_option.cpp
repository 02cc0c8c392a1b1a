// The command sets as the commands that read codes take them.
#include "tools/varnex-db/set_option.h"

#include "tools/varnex-db/commands.h"

// Fetches the command sets and looks up a name among them. given is cleared before the first
// check, so it is null on each failure as well as for an empty name; status is written only on
// failure.
const TCommandSets* CommandSets(const std::string& setName, const TCommandSet*& given, std::FILE* err, int& status) {
  platform::TError error;
  const TCommandSets& sets = TCommandSets::Get(error);
  given = nullptr;
  if (!error.Ok()) {
    status = Fail(err, "the command-set tables cannot be read: " + error.Message);
    return nullptr;
  }
  if (setName.empty()) return &sets;
  given = sets.Find(setName);
  if (given == nullptr) {
    std::fprintf(err, "varnex-db: no command set \"%s\"; the sets: %s\n", setName.c_str(), sets.Names().c_str());
    status = kUsage;
    return nullptr;
  }
  return &sets;
}
