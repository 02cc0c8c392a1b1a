// Gathering the shell's dialog designs.
#include "shell/shell_designs.h"

#include "shell/about_dialog.h"
#include "shell/history_dialog.h"
#include "shell/mouse_dialog.h"
#include "shell/window_list_dialog.h"

// Calls the design function of each of the four dialogs, left to right, and returns the layouts in
// one vector.
std::vector<DialogLayout> ShellDialogDesigns() {
  return {AboutDialogDesign(), HistoryDialogDesign(), MouseDialogDesign(),
          WindowListDialogDesign()};
}
