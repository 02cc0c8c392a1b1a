// The program's title, version and path.
#include "shell/program_info.h"

std::string_view ProgramTitle;
std::string_view ProgramVersion;
std::string ProgramPath;
