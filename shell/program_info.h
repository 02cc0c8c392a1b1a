// What the program knows of itself before the application starts: the product title and version
// that the About box names ("Varnex", "1.10"), set by the main block, and the program's own path,
// taken once by the shell's initialisation (OpenUiResources), from which the names of the
// resource and desktop files come. The path stays as it was taken even when the program file is
// replaced or removed while the program runs (an upgrade).
#pragma once

#include <string>
#include <string_view>

extern std::string_view ProgramTitle;
extern std::string_view ProgramVersion;
extern std::string ProgramPath;
