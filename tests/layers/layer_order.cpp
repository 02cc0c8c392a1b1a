// The layer check: reads the quoted includes of every tracked C++ file and compares directory
// ranks.
#include "tests/layers/layer_order.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace layers {
namespace {

namespace fs = std::filesystem;

struct Layer {
  // Compared strictly in Allowed, so two directories that share a rank, such as printers and
  // streams at 6, cannot include each other.
  int rank;
  // When not empty, the only directories below that this one may use.
  std::set<std::string> only;
};

const std::map<std::string, Layer>& Layers() {
  static const std::map<std::string, Layer> layers = {
      {"platform", {0, {}}},
      {"framework/objects", {1, {}}},
      {"framework/views", {2, {}}},
      {"framework/dialogs", {3, {}}},
      {"framework/menus", {4, {}}},
      {"framework/app", {5, {}}},
      {"printers", {6, {"framework/objects", "platform"}}},
      {"streams", {6, {}}},
      {"shell", {7, {}}},
      {"editor", {8, {}}},
      {"tools/varnex-db", {8, {}}},
      {"examples", {8, {}}},
      {"resources", {9, {}}},
      {"tests/e2e", {10, {}}},
      {"tests/demo", {11, {}}},
      {"tests/layers", {11, {}}},
      {"tests/fuzz", {11, {}}},
  };
  return layers;
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".cpp" || ext == ".h";
}

// The directory of a file, relative to root, with "/" between its parts.
std::string DirOf(const fs::path& relativeFile) {
  return relativeFile.parent_path().generic_string();
}

// The files git tracks under root, relative to it; nothing when git cannot list them.
std::optional<std::set<fs::path>> TrackedFiles(const fs::path& root) {
  std::string quoted = "'";
  for (char c : root.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  FILE* pipe = ::popen(("git -C " + quoted + " ls-files -z 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::set<fs::path> files;
  std::string name;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\0') {
      name += static_cast<char>(c);
    } else {
      files.insert(fs::path(name));
      name.clear();
    }
  }
  if (::pclose(pipe) != 0) return std::nullopt;
  return files;
}

// A test stands beside what it tests and may use the fixtures (*_testing.h) of any directory, so
// a control of framework/dialogs is tested in a program of framework/app; whatever else it
// includes is held to the order of its directory, and so is all other code.
bool IsFixtureUse(const fs::path& includer, const fs::path& target) {
  return includer.filename().string().ends_with("_test.cpp") &&
         target.filename().string().ends_with("_testing.h");
}

// Gives nothing when the include is in order, otherwise the tail of the message that Violations
// completes. from must be a key of Layers(), because f is dereferenced unchecked; Violations
// reports unknown directories and moves on before it gets here.
std::optional<std::string> Allowed(const std::string& from, const std::string& to) {
  if (from == to) return std::nullopt;
  const auto f = Layers().find(from);
  const auto t = Layers().find(to);
  if (t == Layers().end()) return to + ", which has no place in the layer order";
  // Comes before the rank test because rank alone would let it pass: framework/views (2) lies
  // below printers (6), yet is not in its set.
  if (!f->second.only.empty() && f->second.only.count(to) == 0) {
    return to + ", which " + from + " may not use";
  }
  if (t->second.rank >= f->second.rank) return to + ", which does not lie below " + from;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> Violations(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> found;
  const std::optional<std::set<fs::path>> tracked = TrackedFiles(root);
  if (!tracked) return {root.string() + ": git cannot list the files it tracks there"};
  for (const fs::path& rel : *tracked) {
    if (!IsSource(rel)) continue;
    const std::string dir = DirOf(rel);
    if (Layers().count(dir) == 0) {
      found.push_back(rel.generic_string() + ": its directory has no place in the layer order");
      continue;
    }
    std::ifstream in(root / rel);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const fs::path target(m[1].str());
      // Includes name a path from the root, or a file beside the includer.
      const std::string to = tracked->count(target) != 0 ? DirOf(target) : dir;
      if (IsFixtureUse(rel, target) && Layers().count(to) != 0) continue;
      if (auto why = Allowed(dir, to)) {
        found.push_back(rel.generic_string() + ":" + std::to_string(number) + ": includes " +
                        target.generic_string() + " from " + *why);
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace layers
