// The command sets for the commands that read codes (explain, lint), and the set that --set names.
#pragma once

#include <cstdio>
#include <string>

#include "tools/varnex-db/command_set.h"

// The embedded sets, and in given the one that setName (the value of --set) calls, nullptr when
// it is empty; nullptr after the message, with status kDamaged when the tables cannot be read and
// kUsage when setName calls no set.
const TCommandSets* CommandSets(const std::string& setName, const TCommandSet*& given, std::FILE* err, int& status);
