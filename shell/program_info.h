// The product title and version text that the About box names; set by the main block before the
// application starts ("Varnex", "1.10").
#pragma once

#include <string_view>

extern std::string_view ProgramTitle;
extern std::string_view ProgramVersion;
