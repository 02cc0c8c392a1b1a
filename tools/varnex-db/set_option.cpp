// The command sets as the commands that read codes take them.
#include "tools/varnex-db/set_option.h"

#include "tools/varnex-db/commands.h"

const TCommandSets* CommandSetsOrFail(std::FILE* err) {
  platform::TError error;
  const TCommandSets& sets = TCommandSets::Get(error);
  if (!error.Ok()) {
    Fail(err, "the command-set tables cannot be read: " + error.Message);
    return nullptr;
  }
  return &sets;
}

const TCommandSet* SetOption(const std::string& name, const TCommandSets& sets, std::FILE* err, bool& usage) {
  usage = false;
  if (name.empty()) return nullptr;
  const TCommandSet* set = sets.Find(name);
  if (set == nullptr) {
    std::fprintf(err, "varnex-db: no command set \"%s\"; the sets: %s\n", name.c_str(), sets.Names().c_str());
    usage = true;
  }
  return set;
}
