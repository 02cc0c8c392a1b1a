// The layer order of the source tree and the check that every include follows it.
//
// Each directory has a rank; a file may include files of its own directory and of directories of
// a lower rank, nothing else. The order, lowest first:
//   platform
//   framework/objects, framework/views, framework/dialogs, framework/menus, framework/app
//   printers (only framework/objects and platform), streams
//   shell
//   editor, tools/varnex-db, examples
//   resources (the generator, which gathers the dialog designs of shell and editor)
//   tests/e2e, then tests/demo, tests/layers and tests/fuzz
// Directories of one rank are peers and do not include each other. Tests, fuzz targets and
// benchmarks are held to the order of the directory they stand in, but for one thing: a test
// (*_test.cpp) stands beside the code it tests and may include the test fixtures (*_testing.h) of
// any directory, the program fixture of framework/app for the dialog tests of framework/dialogs
// among them. Its test target links whatever those fixtures need.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// One line for every include against the order in the git work tree at root ("file:line:
// includes X, which lies above it"), and for every source file in a directory the order does not
// know. Only the files git tracks there are read (git ls-files), so build trees and other files
// of nobody's making inside the tree are never looked at; a root that git cannot list gives one
// line that says so.
std::vector<std::string> Violations(const std::filesystem::path& root);

}  // namespace layers
