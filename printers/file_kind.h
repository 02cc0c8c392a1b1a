// What a name that is not a regular file stands for, said for the user: "it is a directory", "it
// is a named pipe, not a file", ... Every refusal of such a name says it in these words.
#pragma once

#include <sys/types.h>

#include <string>

std::string NotAFileText(mode_t mode);
