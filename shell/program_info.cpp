// The About box's product title and version.
#include "shell/program_info.h"

std::string_view ProgramTitle;
std::string_view ProgramVersion;
