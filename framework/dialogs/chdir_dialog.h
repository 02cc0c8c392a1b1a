// TChDirDialog: changes the process's current directory. A directory name input line with a
// history list, the directory tree (the path from "/" down to the directory shown, then that
// directory's subdirectories), and the buttons OK, Chdir, Revert and, with cdHelpButton, Help.
//
// - Chdir (cmChangeDir) shows the tree of the focused tree entry, or of the typed directory while
//   the input line has the focus; a double click or Space on a tree entry does the same. While
//   the tree has the focus, Chdir is the default button (Enter).
// - Revert (cmRevert) shows the directory that was current when the dialog opened.
// - OK is accepted only when the typed directory (relative names count from the directory
//   shown) can be made current: then it is. Otherwise an error box, run in the group the dialog
//   is in (the desktop), names the directory and why, and the dialog stays open with the input
//   line focused and its text selected.
// Nothing changes the process's directory but an accepted OK. The dialog has no data record.
//
// Texts on screen are CP437; directory names are converted from and to UTF-8 at the edges.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/list_box.h"

class TButton;
class TInputLine;

enum : uint16_t { cmChangeDir = 804, cmRevert = 805 };
enum : uint16_t { cdNormal = 0x0000, cdNoLoadDir = 0x0001, cdHelpButton = 0x0002 };

// One line of the directory tree: what it shows and the directory it stands for (UTF-8).
class TDirEntry : public TObject {
 public:
  TDirEntry(std::string displayText, std::string directory)
      : DisplayText(std::move(displayText)), Directory(std::move(directory)) {}
  std::string DisplayText;
  std::string Directory;
};

using TDirCollection = TCollectionOf<TDirEntry>;

class TDirListBox : public TListBox {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* vScrollBar);

  // The directory shown (absolute, UTF-8) and the index of its line.
  std::string Dir;
  int Cur = 0;

  // Shows the tree of dir (absolute) and focuses its line.
  void NewDirectory(const std::string& dir);
  // The entry at item, nullptr when there is none.
  TDirEntry* Entry(int item) const;

  std::string GetText(int item, int maxLen) override;
  // The directory shown is drawn as selected.
  bool IsSelected(int item) override;
  // Asks the owner to show the entry's tree (cmChangeDir command, infoPtr: the entry).
  void SelectItem(int item) override;
  size_t DataSize() override { return 0; }
  void GetData(std::span<uint8_t>) override {}
  void SetData(std::span<const uint8_t>) override {}
};

class TChDirDialog : public TDialog {
 public:
  TChDirDialog(uint16_t options, uint16_t histId);

  TInputLine* DirInput = nullptr;
  TDirListBox* DirList = nullptr;
  TButton* OkButton = nullptr;
  TButton* ChDirButton = nullptr;
  // The current directory when the dialog was set up, for Revert.
  std::string OrigDir;

  size_t DataSize() override { return 0; }
  void GetData(std::span<uint8_t>) override {}
  void SetData(std::span<const uint8_t>) override {}
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  // Reads the current directory and shows it (done by the constructor unless cdNoLoadDir).
  void SetUpDialog();

 private:
  // Shows dir in the tree and the input line.
  void ShowDirectory(const std::string& dir);
  // After an error: the input line gets the focus with its text selected, ready to be retyped.
  void FocusTypedName();
  // The typed directory as an absolute, normalised UTF-8 path.
  std::string TypedDirectory() const;
  // Empty when dir can be entered, else the message for the error box.
  static std::string CheckDirectory(const std::string& dir);
};
