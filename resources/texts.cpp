// The message and hint texts, and the release history rows.
#include "resources/texts.h"

#include <algorithm>

#include "editor/printer_designs.h"
#include "editor/printer_help_ctx.h"
#include "shell/shell_help_ctx.h"

// Supplies the program's fixed wording as three separate lists: messages by key, hints by key, and
// ready-laid-out history rows. The message and hint lists are each built on the first call and
// then handed out by reference, so callers share one copy and must not expect to change it. The
// hint list is put together from literal entries plus rows taken from the printer editor, which
// are sorted before they are joined on. The history rows are formatted anew for each call and
// belong to the caller.
const std::vector<KeyedText>& MessageTexts() {
  // A key is not a position: the numbers have gaps, so key 17 sits at index 5 and key 24 at index
  // 6. The placeholders are part of the contract with whoever shows the message. SaveOptions, for
  // instance, passes one file name for the single %s in 26, while 27 and 28 are shown without
  // arguments. Adding, dropping or reordering a placeholder therefore means changing the callers
  // too.
  static const std::vector<KeyedText> texts = {
      {12, "Name:"},
      {13, " Loading %s"},
      {14, " Saving %s"},
      {15, " Packing %s"},
      {16, "Stream Register Error for %5d !"},
      {17, "%s has been modified ! Save ?"},
      {24, " Writing desk top file"},
      {25, " Reading desk top file"},
      {26, "Could not create %s !"},
      {27, "Error reading desktop file !"},
      {28, "Could not open desktop file"},
      {29, "This name already exists !"},
      {31, "Cannot find file (%s)."},
      // The printer database's own failures: %s is the file name, then the problem or cause.
      {40, "%s is damaged: %s. It was left unchanged."},
      {41, "%s is in use by another program."},
      {42, "%s: the change was not saved (%s)."},
      {43, "%s needs a name !"},
      {44, "%s cannot be used: %s."},
  };
  return texts;
}

namespace {

// Builds the hint list from two vectors: texts keeps its entries in the order written here, while
// printer is completed from the field rows, sorted and then appended. The finished list as a whole
// is not ascending, because the shell block reaches 10329 before the file dialogs start again at
// 10106. A binary search by key over it would miss entries. Moving an entry from one block to
// another changes the stored order.
std::vector<KeyedText> MakeHintTexts() {
  std::vector<KeyedText> texts = {
      // Menus and the buttons every dialog shares.
      {10015, "Show version and copyright information"},
      {10016, "Redraw the screen"},
      {10017, "Close all windows on the desktop, clear history lists"},
      {10018, "System commands"},
      {10019, "File management commands (Open, New, Save, etc.)"},
      {10020, "Cut-and-paste editing commands"},
      {10023, "Compilation and Generation"},
      {10025, "Set defaults for mouse, desktop, etc."},
      {10026, "Open, arrange, and list windows"},
      {10027, "Get online help"},
      {10028, "Locate and open a file in an Edit window"},
      {10029, "Create a new file in a new Edit window"},
      {10030, "Save the file in the active Edit window"},
      {10031, "Save the current file under a different name, directory, or drive"},
      {10033, "Choose a new default directory"},
      {10035, "Show status information"},
      {10036, "Temporarily exit to DOS"},
      {10037, "Exit the Varnex Shell"},
      {10039, "Remove the selected item and put it in the Clipboard"},
      {10040, "Copy the selected item into the Clipboard"},
      {10041, "Insert selected item from the Clipboard"},
      {10044, "Delete the selected item"},
      {10075, "Specify environment settings"},
      {10076, "Save all the settings you've made in the Options menu"},
      {10077, "Load options file previously created with Save Options"},
      {10079, "Specify editor settings"},
      {10080, "Specify mouse settings"},
      {10082, "Customize IDE colors for windows, menus, etc."},
      {10083, "Change the size or position of the active window"},
      {10084, "Enlarge or restore the size of the active window"},
      {10085, "Arrange windows on desktop by tiling"},
      {10086, "Arrange windows on desktop by cascading"},
      {10087, "Make the next window active"},
      {10088, "Make the previous window active"},
      {10089, "Close the active window"},
      {10095, "Show a list of all open windows"},
      {10096, "Show table of contents for online Help"},
      {10097, "Show index for online Help"},
      {10098, "Display help on the word at the cursor"},
      {10099, "Redisplay the last-viewed online Help screen"},
      {10100, "How to use online Help"},
      {hcOKButton, "Accept the settings in this dialog box"},
      {hcCancelButton, "Close the dialog box without making any changes"},
      {10103, "Do not perform the action"},
      {10104, "Perform the action"},
      {10105, "Welcome to the Varnex. Press Enter to close dialog"},
      // The shell's own dialogs and gadgets.
      {hcLinesTall, "Use a display of 25 lines by 80 columns"},
      {hcLines25, "Display 43 lines by 80 columns (EGA) or 50 lines by 80 cols"},
      {10240, "Make the active mouse button the rightmost one, not the leftmost"},
      {10241, "Adjust the double-click speed of your mouse"},
      {10242, "View a help screen about this dialog box"},
      {10255, "Use cursor keys to select an IDE group and customize its colors"},
      {10256, "Use cursor keys to select an item and customize its colors"},
      {10257, "Use cursor keys to change foreground color of selected item"},
      {10258, "Use cursor keys to change background color of selected item"},
      {10259, "Select low intensity text on a monochrome system"},
      {10260, "Select high intensity text on a monochrome system"},
      {10261, "Select underscored text on a monochrome system"},
      {10262, "Select inverse video text on a monochrome system"},
      {10263, "View a help screen about this dialog box"},
      {hcWindowList, "Use cursor keys to examine windows in window list"},
      {hcWindowDelete, "Remove the selected entry from the window list"},
      {hcWindowHelp, "View a help screen about this dialog box"},
      {10311, "Display a list of changes and bug-fixes of the programm"},
      {10312, "Use cursor keys to scroll to the list"},
      {10313, "Menu to recording macros and play them back"},
      {10314, "Starts a recording sequence to a macro"},
      {10315, "Ends a recording sequence"},
      {10316, "Playback the before recording sequence"},
      {hcHistoryList, "Use cursor keys to scroll to the history"},
      {hcHistoryOK, "Use this button to close the dialog"},
      {10319, "Edit the selected help-topic"},
      {10320, "Create a new help-topic to the file"},
      {10321, "Delete the selected help-topic from the file"},
      {10322, "Search for a specific help-topic in the file"},
      {10323, "Use the cursor keys to select the help-topic you want"},
      {10325, "This is the Integer-number of the help-topic"},
      {10326, "Here you can give in a titel for the topic"},
      {10327, "Give in the hcXXXX constant for the topic"},
      {10328, "This is the related page in the printed manual"},
      {10329, "An editor for the helptext itself"},
      {hcHeapViewShow, "Display a heap-view at the right-bottom corner of the screen"},
      {hcHeapViewHide, "Hide the heap-view at the right-botton corner of the screen"},
      // The file and directory dialogs.
      {10106, "Enter directory path and file mask"},
      {10107, "Type for incremental search: lower for files, upper for directories"},
      {10108, "Open the specified file into a new editor window"},
      {10109, "Load the specified file into the active editor window"},
      {10110, "View a help screen about this dialog box"},
      {10111, "Enter directory path and file mask"},
      {10112, "Type for incremental search: lower for files, upper for directories"},
      {10113, "View a help screen about this dialog box"},
      {10114, "Enter directory path and file mask"},
      {10115, "Type for incremental search: lower for files, upper for directories"},
      {10116, "View a help screen about this dialog box"},
      {10117, "Enter directory path and file mask"},
      {10118, "Type for incremental search: lower for files, upper for directories"},
      {10119, "View a help screen about this dialog box"},
      {hcChDirInput, "Enter drive and/or directory path"},
      {hcChDirTree, "Use cursor keys to navigate through directory tree"},
      {hcChDirButton, "Change to the specified directory"},
      {hcRevertButton, "Return to the original directory"},
      {hcChDirHelp, "View a help screen about this dialog box"},
  };
  // The printer editor's, in key order: those of its dialogs and buttons, and those its editors
  // declare with their fields.
  std::vector<KeyedText> printer = {
      {hcNewPrinterName, "Enter name for printer to add to the list"},
      {hcPrinterHelp, "View a help screen about this dialog box"},
      {hcPrinterList, "Use cursor keys to select a printer from the list"},
      {hcFontsButton, "Edit the font-data for the selected printer"},
      {hcModesButton, "Edit the mode-attributes for the selected printer"},
      {hcFeedersButton, "Edit the feeders for the selected printer"},
      {hcCharsButton, "Edit the char convertion table for the selected printer"},
      {hcOthersButton, "Edit other stuff for the selected printer. (Init,Tabs,etc.)"},
      {hcDeletePrinter, "Delete the selected printer from the list"},
      {hcNewPrinter, "Add a new printer to the list"},
      {hcCopyPrinter, "Copy a printer to another one"},
      {hcTabsRelative, "Tab positions relativ to the left margin"},
      {hcFeederList, "Use cursor keys to select feeder entry"},
      {hcNewFeeder, "Add a new feeder to the list"},
      {hcDeleteFeeder, "Delete the selected feeder"},
      {hcNewFeederName, "Enter a name for the feeder to be added to the list"},
      {hcNewModeName, "Enter a name for the mode to be added to the list"},
      {hcNewFontName, "Enter a name for the font to be added to the list"},
      {hcCopyPrinterName, "Enter a name where to copy the selected printer"},
      {hcModeList, "Use cursor keys to select mode entry"},
      {hcNewMode, "Add a new mode to the list"},
      {hcDeleteMode, "Delete the selected mode"},
      {hcFontList, "Use cursor keys to select font entry"},
      {hcNewFont, "Add a new font to the list"},
      {hcDeleteFont, "Delete the selected font"},
      {hcCharChart, "Use cursor keys or mouse to select character you want to edit"},
      {hcDeleteChar, "Delete the selected character convertion"},
  };
  // These hints stand beside the fields they describe, so a new field row brings its hint along
  // without an edit here. KeyedText holds only a view, not a copy, so the characters behind
  // row.Hint have to outlive the list, which stays in use after this function returns. No check is
  // made for a key that is already present; both entries would stay.
  for (const TFieldRow& row : PrinterFieldRows()) printer.push_back({row.HelpCtx, row.Hint});
  // The literals above and the field rows arrive as two separate sequences, and sorting by key
  // brings neighbouring keys together wherever they came from, which lets the index group them
  // into runs. Only this block is sorted; sorting texts as well would break the fixed order of the
  // earlier blocks. std::sort is not stable, so two entries with the same key could end up in
  // either order.
  std::sort(printer.begin(), printer.end(),
            [](const KeyedText& a, const KeyedText& b) { return a.Key < b.Key; });
  // Appending keeps the printer block last. It has to come after the sort, since entries copied
  // over earlier would keep their unsorted order.
  texts.insert(texts.end(), printer.begin(), printer.end());
  return texts;
}

}  // namespace

const std::vector<KeyedText>& HintTexts() {
  // The static is initialized once, on the first call, so PrinterFieldRows() is consulted then and
  // its rows are not looked at again. Later calls return the same vector, and references to it
  // stay valid until the program's statics are destroyed.
  static const std::vector<KeyedText> texts = MakeHintTexts();
  return texts;
}
namespace {

// Lays out one row in fixed columns: 1 blank, 8 characters of date and 3 of separator make 12, the
// description field brings that to 58, and the last separator and a 4-character version end the
// row at 64. The lengths of date and version are not checked, so an entry such as "1.1" would give
// a row of 63.
std::string HistoryRow(std::string_view date, std::string_view description,
                       std::string_view version) {
  std::string row = " ";
  row += date;
  // B3h is the vertical line in CP437. The blank after it also ends the hex escape; a character
  // such as a digit or the letter A placed directly behind it would be read as part of the number.
  row += " \xB3 ";
  row += description;
  // 12 is the width built up before the description and 46 the width of its field. "Initial
  // version" has 15 characters, so the row stands at 27 here and gains 31 blanks. resize also
  // cuts: a description longer than 46 characters loses its end without notice, but the version
  // column stays in line.
  row.resize(12 + 46, ' ');
  row += "\xB3 ";
  row += version;
  return row;
}

}  // namespace

// The position in the list gives the key, the first row being 1, so a new release goes at the end.
// Its description must fit in 46 characters; the longest one here takes 43.
std::vector<std::string> HistoryRows() {
  return {
      HistoryRow("10.08.92", "Initial version", "1.00"),
      HistoryRow("12.08.92", "Added copy function and char table", "1.01"),
      HistoryRow("19.08.92", "Reduced the size of the source code", "1.02"),
      HistoryRow("12.01.93", "Protected mode (DPMI extender), newer tools", "1.10"),
  };
}
