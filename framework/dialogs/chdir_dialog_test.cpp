// The change-directory dialog in the virtual terminal: the tree it shows, moving in it, Revert,
// and OK with an existing, a relative and a missing directory.
#include "framework/dialogs/chdir_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/app/dialog_testing.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/input_line.h"
#include "framework/objects/scratch_dir_testing.h"
#include "framework/views/keys.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a small tree, a/x, a/y and b under root, and makes root/a the current directory
// before a dialog is built, because the dialog takes its starting directory from the process. That
// directory is shared by the whole process, so it is saved first and put back in TearDown.
class ChDirDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    InitHistory();
    saved = fs::current_path();
    // Canonical, because the tests compare root as text with paths that come from the current
    // directory, which the system reports with symbolic links resolved.
    root = fs::canonical(scratch.Path()).string();
    for (const char* d : {"a/x", "a/y", "b"}) fs::create_directories(fs::path(root) / d);
    fs::current_path(fs::path(root) / "a");
  }
  // Runs before the members are destroyed, so the process has left the scratch tree by the time
  // scratch goes away.
  void TearDown() override { fs::current_path(saved); }

  TChDirDialog* Open() {
    auto* d = Desktop->Insert(std::make_unique<TChDirDialog>(cdHelpButton, 110));
    Pump();
    return d;
  }
  // Everything the terminal was sent, as one string.
  std::string Presented() {
    std::string all;
    for (const std::string& frame : vt.PresentedBytes()) all += frame;
    return all;
  }
  std::string Text(TDirListBox* list, int item) { return list->GetText(item, 255); }

  ScratchDir scratch;
  fs::path saved;
  std::string root;
};

TEST_F(ChDirDialogTest, TreeShowsThePathAndTheSubdirectories) {
  TChDirDialog* d = Open();
  TDirListBox* list = d->DirList;
  EXPECT_EQ(d->DirInput->Data, root + "/a");
  EXPECT_EQ(d->Current, d->DirInput) << "the name line has the focus first";
  // One slash per path component: for a root of "/tmp/s" depth is 2, the lines are "/", tmp, s, a,
  // x and y (6), "a" has index 3 and its indent is 4 spaces.
  int depth = static_cast<int>(std::count(root.begin(), root.end(), '/'));
  ASSERT_EQ(list->Range, 1 + depth + 1 + 2) << "the root, the path, the subdirectories";
  EXPECT_EQ(Text(list, 0), "/");
  EXPECT_EQ(list->Cur, depth + 1);
  EXPECT_EQ(list->Focused, list->Cur);
  std::string indent(static_cast<size_t>(2 * depth), ' ');
  // The literal is split because a hex escape takes in every hex digit that follows, so an unsplit
  // "a" would become part of the number.
  EXPECT_EQ(Text(list, depth + 1), indent + "\xC0\xC4\xC2" "a");
  EXPECT_EQ(Text(list, depth + 2), indent + "  \xC3\xC4\xC4" "x");
  EXPECT_EQ(Text(list, depth + 3), indent + "  \xC0\xC4\xC4" "y");
  EXPECT_EQ(list->Entry(depth + 3)->Directory, root + "/a/y");
  EXPECT_EQ(list->Entry(depth)->Directory, root);
}

TEST_F(ChDirDialogTest, MovingInTheTreeAndRevertLeaveTheProcessAlone) {
  TChDirDialog* d = Open();
  // Into the tree, down to "x", Enter (Chdir is the default button while the tree is focused).
  Keys({kbTab, kbDown, kbEnter});
  Pump();
  EXPECT_EQ(d->DirList->Dir, root + "/a/x");
  EXPECT_EQ(d->DirInput->Data, root + "/a/x");
  // The last four bytes are the three connector characters and the one-letter name, which leaves
  // out an indent that depends on depth.
  EXPECT_EQ(Text(d->DirList, d->DirList->Cur).substr(Text(d->DirList, d->DirList->Cur).size() - 4),
            "\xC0\xC4\xC4" "x")
      << "a directory without subdirectories ends the tree";
  EXPECT_EQ(fs::current_path(), fs::path(root) / "a");

  Key(kbAltR);
  Pump();
  EXPECT_EQ(d->DirList->Dir, root + "/a");

  // A typed name with Chdir while the line has the focus.
  Key(kbAltN);
  // Relative to the directory shown, which Revert has just set back to root/a, so this means
  // root/b.
  vt.FeedText("../b");
  Key(kbAltC);
  Pump();
  EXPECT_EQ(d->DirList->Dir, root + "/b");
  EXPECT_EQ(d->Current, d->DirList);
  EXPECT_EQ(fs::current_path(), fs::path(root) / "a");
}

TEST_F(ChDirDialogTest, ChdirToAMissingDirectoryShowsAnError) {
  TChDirDialog* d = Open();
  vt.FeedText("nowhere");
  Key(kbAltC);
  vt.WaitForFrame();
  Key(kbEnter);  // closes the error box
  Pump();
  EXPECT_NE(Presented().find("No such directory:"), std::string::npos);
  EXPECT_EQ(d->DirList->Dir, root + "/a");
  EXPECT_EQ(d->Current, d->DirInput);
  EXPECT_EQ(d->DirInput->SelStart, 0);
  EXPECT_EQ(d->DirInput->SelEnd, 7) << "the bad name is selected, ready to be retyped";
}

// An empty typed stands for root + "/b", known only at run time; an empty cwd stands for root
// itself.
struct OkCase {
  const char* name;
  const char* typed;
  uint16_t result;
  const char* cwd;  // below the scratch directory
};

TEST_F(ChDirDialogTest, OkChangesToTheTypedDirectoryOrStaysOpen) {
  const OkCase cases[] = {
      {"relative", "x", cmOK, "a/x"},
      {"parent", "..", cmOK, ""},
      {"absolute", "", cmOK, "b"},
      {"missing", "missing", cmCancel, "a"},
      {"a file", "file.txt", cmCancel, "a"},
  };
  for (const OkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted OK in the previous case moved the process, so go back before the constructor
    // reads the directory.
    fs::current_path(fs::path(root) / "a");
    { std::ofstream(fs::path(root) / "a" / "file.txt") << "not a directory"; }
    auto d = std::make_unique<TChDirDialog>(cdNormal, 110);
    std::string typed = *c.typed ? c.typed : root + "/b";
    vt.FeedText(typed);
    Key(kbEnter);
    // All input is queued before ExecView, which returns only when the dialog ends. A refused name
    // needs two more keys: Enter for the box, then Esc, which gives cmCancel.
    if (c.result == cmCancel) {
      vt.WaitForFrame();
      Key(kbEnter);  // the error box
      Key(kbEsc);    // the dialog stays open until cancelled
    }
    // Frames pile up across the cases, so only those after this index are searched for the error
    // text.
    size_t before = vt.PresentedBytes().size();
    EXPECT_EQ(Desktop->ExecView(d.get()), c.result);
    std::string cwd = fs::current_path().string();
    EXPECT_EQ(cwd, *c.cwd ? root + "/" + c.cwd : root);
    std::string shown;
    for (size_t i = before; i < vt.PresentedBytes().size(); ++i) shown += vt.PresentedBytes()[i];
    EXPECT_EQ(shown.find("directory:") != std::string::npos, c.result == cmCancel);
  }
  // Index 0 is the newest entry. It is a refused name, so names are recorded whether or not OK
  // succeeds, giving five for five distinct inputs.
  EXPECT_EQ(HistoryStr(110, 0), "file.txt") << "the typed names are remembered";
  EXPECT_EQ(HistoryCount(110), 5);
}

}  // namespace
