// The command sets for the commands that read codes (explain, lint), and the set that --set names.
#pragma once

#include <cstdio>
#include <string>

#include "tools/varnex-db/command_set.h"

// The embedded sets, or nullptr after the message.
const TCommandSets* CommandSetsOrFail(std::FILE* err);
// The set called name; nullptr for an empty name, and for one that is no set, after the message
// (usage is then set).
const TCommandSet* SetOption(const std::string& name, const TCommandSets& sets, std::FILE* err, bool& usage);
