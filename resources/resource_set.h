// WriteResourceSet: builds every object of the user-interface resource set from the tables of
// this directory and the dialog designs of the shell and the printer editor, and stores it under
// its key through the framework's Store, in key order, into a fresh resource file on out. The
// keys ChDirDialog and SaveAsDialog are not written: nothing loads them.
#pragma once

#include <memory>
#include <string>

#include "framework/objects/stream.h"

// True when every object was written and the stream is OK; otherwise failed names the key (or
// "the index") that could not be written.
bool WriteResourceSet(std::unique_ptr<TStream> out, std::string& failed);
