// Resource access: the one resource file (UiResFile) through which the program reads every
// stored dialog, the menu bar, the status line and its texts, and the message list (StringTable)
// read from it at start-up.
//
// The file is the executable's base name with ".RES" beside the real executable when such a file
// exists and is a regular file (a directory, a named pipe or a device of that name is passed
// over at once), else the executable itself, which carries the set appended at
// its end. It is copied into the first stream that can hold it (memory, EMS, XMS), else read
// from the file, which then stays open for the whole run. Nothing is ever written to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/resource_file.h"
#include "framework/objects/stream.h"
#include "framework/objects/string_list.h"
#include "platform/error.h"

extern std::unique_ptr<TResourceFile> UiResFile;
// The message list; none until LoadStringTable.
extern std::unique_ptr<TStringList> StringTable;

// The name of the resource file for the executable at exePath.
std::string ResourceFileName(const std::string& exePath);

// Opens fileName read-only (write access denied to others) and returns the stream to read it
// through: a copy in memory, EMS or XMS when one can hold the whole file, else the file stream.
std::unique_ptr<TStream> OpenResourceStream(std::string_view fileName);

// The shell's initialisation: takes exePath as the program's path (ProgramPath), opens UiResFile
// for it and chains the exit step into the process's exit. When the resources cannot be opened, the error names the file
// and its message holds the lines to write to standard output before the program ends.
platform::TError OpenUiResources(const std::string& exePath);

// The exit step: releases the message list, then closes UiResFile and its stream. Runs once at
// exit; calling it earlier is allowed.
void ResourceExitStep();

// Reads StringTable; false when the key holds no string list.
bool LoadStringTable();

// Whether the set holds the menu bar, the hint status line and the hint list the application
// is built from, each of its stored class.
bool InterfaceResourcesPresent();
