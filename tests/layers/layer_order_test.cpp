/*
 * Runs layers::Violations over the project's own tree and over small git work trees built under
 * the temp directory. The scratch fixture starts each test from headers that keep the layer order,
 * so whatever a test adds is the sole source of any reported line. Files count only once they are
 * in git's index, so the helpers run git through the shell, and expected reports are compared word
 * for word.
 */
#include "tests/layers/layer_order.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(LayerOrder, TheSourceTreeFollowsIt) {
  // The directory must be a git work tree: if git cannot list it, the single line saying so fails
  // the test too.
  const std::vector<std::string> violations = layers::Violations(VARNEX_SOURCE_DIR);
  std::string all;
  for (const std::string& v : violations) all += v + "\n";
  EXPECT_TRUE(violations.empty()) << all;
}

// A scratch git work tree of a few files, each including what its case says; Write adds the
// file to git, Untracked leaves it out.
class LayerOrderScratch : public ::testing::Test {
 protected:
  LayerOrderScratch()
      : root_(fs::temp_directory_path() /
              ("varnex-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // The seed in the name is 0 unless gtest shuffles, so a run that died before its destructor
    // leaves its tree at this same path, and its index would carry over.
    fs::remove_all(root_);
    fs::create_directories(root_);
    EXPECT_EQ(Git("init -q"), 0);
    // Each header includes the one a rank below, from framework/app (5) down to platform (0), so
    // the baseline alone yields no violation.
    Write("platform/terminal.h", "");
    Write("framework/objects/stream.h", "#include \"platform/terminal.h\"\n");
    Write("framework/views/view.h", "#include \"framework/objects/stream.h\"\n");
    Write("framework/dialogs/dialog.h", "#include \"framework/views/view.h\"\n");
    Write("framework/menus/menu.h", "#include \"framework/dialogs/dialog.h\"\n");
    Write("framework/app/program.h", "#include \"framework/menus/menu.h\"\n");
  }
  ~LayerOrderScratch() override { fs::remove_all(root_); }

  // The name goes between single quotes in a shell command, so it must not contain one. Adding is
  // enough without a commit, because git ls-files lists the index.
  void Write(const std::string& file, const std::string& text) {
    Untracked(file, text);
    EXPECT_EQ(Git("add '" + file + "'"), 0) << file;
  }
  void Untracked(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before git
    // add reads it.
    std::ofstream(root_ / file) << text;
  }
  // Nothing is ever committed here, and git rm refuses a file with staged content unless -f is
  // given.
  void Remove(const std::string& file) { EXPECT_EQ(Git("rm -q -f '" + file + "'"), 0) << file; }
  int Git(const std::string& args) {
    return std::system(("git -C '" + root_.string() + "' " + args + " > /dev/null 2>&1").c_str());
  }

  fs::path root_;
};

TEST_F(LayerOrderScratch, IncludesDownwardsAndBesideThemselvesPass) {
  // "view.h" is no tracked path from the root, so it counts as a file beside group.h; the
  // bracketed include is not matched at all.
  Write("framework/views/group.h", "#include \"view.h\"\n#include <vector>\n");
  // A test beside its subject uses a fixture of the layer above.
  Write("framework/app/program_testing.h", "#include \"framework/app/program.h\"\n");
  // Rank 3 reaches up to rank 5 here, which passes only because both file name endings fit the
  // fixture exception.
  Write("framework/dialogs/button_test.cpp", "#include \"framework/app/program_testing.h\"\n");
  EXPECT_TRUE(layers::Violations(root_).empty());
}

// Each case breaks one rule. Streams and printers share rank 6, so neither may include the other;
// framework/views ranks below printers but is missing from its list of permitted directories. The
// last two cases each meet only the target half of the fixture exception.
TEST_F(LayerOrderScratch, IncludesUpwardsSidewaysOrOutOfBoundsAreReported) {
  const struct {
    const char* file;
    const char* text;
    const char* report;
  } cases[] = {
      {"framework/views/view_test.cpp", "#include \"framework/app/program.h\"",
       "framework/views/view_test.cpp:1: includes framework/app/program.h from framework/app, "
       "which does not lie below framework/views"},
      {"framework/dialogs/message_box.cpp", "#include \"framework/app/program.h\"",
       "framework/dialogs/message_box.cpp:1: includes framework/app/program.h from framework/app, "
       "which does not lie below framework/dialogs"},
      {"framework/dialogs/dialog_test.cpp", "#include \"framework/menus/menu.h\"",
       "framework/dialogs/dialog_test.cpp:1: includes framework/menus/menu.h from framework/menus, "
       "which does not lie below framework/dialogs"},
      {"streams/xms_fuzz.cpp", "\n  #include \"printers/printer.h\"",
       "streams/xms_fuzz.cpp:2: includes printers/printer.h from printers, which does not lie "
       "below streams"},
      {"printers/printer.cpp", "#include \"framework/views/view.h\"",
       "printers/printer.cpp:1: includes framework/views/view.h from framework/views, which "
       "printers may not use"},
      {"framework/objects/any.h", "#include \"printers/printer.h\"",
       "framework/objects/any.h:1: includes printers/printer.h from printers, which does not lie "
       "below framework/objects"},
      {"misc/tool.cpp", "", "misc/tool.cpp: its directory has no place in the layer order"},
      {"framework/dialogs/button.cpp", "#include \"framework/app/program_testing.h\"",
       "framework/dialogs/button.cpp:1: includes framework/app/program_testing.h from "
       "framework/app, which does not lie below framework/dialogs"},
      {"framework/dialogs/dialog_testing.h", "#include \"framework/app/program_testing.h\"",
       "framework/dialogs/dialog_testing.h:1: includes framework/app/program_testing.h from "
       "framework/app, which does not lie below framework/dialogs"},
  };
  // Targets have to be tracked as well: an unknown one is taken to lie in the includer's directory
  // and would pass unreported.
  Write("printers/printer.h", "");
  Write("framework/app/program_testing.h", "#include \"framework/app/program.h\"\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.text);
    const std::vector<std::string> violations = layers::Violations(root_);
    // Stops the test on a wrong count, so that violations[0] exists below.
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0], c.report);
    // A file left behind would add its own line to the next case's count.
    Remove(c.file);
  }
}

// Build trees and stray files inside the tree are not the project's: whatever they include, and
// wherever they stand, only what git tracks is read.
TEST_F(LayerOrderScratch, FilesGitDoesNotTrackAreNotRead) {
  Untracked("framework/objects/generated.h", "#include \"framework/app/program.h\"\n");
  Untracked("out/tool.cpp", "#include \"framework/app/program.h\"\n");
  EXPECT_TRUE(layers::Violations(root_).empty());
}

// Git also searches parent directories, so this needs a temp directory outside any work tree. An
// empty result here would look like a tree without violations.
TEST(LayerOrder, ATreeGitCannotListIsReported) {
  const fs::path root = fs::temp_directory_path() / "varnex-layers-no-git";
  fs::create_directories(root / "framework/app");
  std::ofstream(root / "framework/app/program.h") << "";
  EXPECT_EQ(layers::Violations(root),
            std::vector<std::string>{root.string() + ": git cannot list the files it tracks there"});
  fs::remove_all(root);
}

}  // namespace
