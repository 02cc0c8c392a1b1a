// The generated resource set: its keys and their stored types, loading and storing every object
// again, the index order, the menu tree, the status-line definitions, the message and hint lists
// with their index records, the release history and the dialogs' data records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/color_display.h"
#include "framework/dialogs/color_group_list.h"
#include "framework/dialogs/color_mono_selector.h"
#include "framework/menus/menu_bar.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/string_list.h"
#include "resources/resource_set_testing.h"
#include "shell/hint_status_line.h"

namespace {

// Key and stored type id of every object the set holds.
const std::map<std::string, uint16_t> kKeys = {
    {"AboutDialog", 10}, {"ColorDialog", 26}, {"CopyPrinter", 10}, {"Hints", 52},
    {"History", 52},     {"HistoryList", 10}, {"MenuBar", 40},     {"MouseOptions", 20041},
    {"NewFeeder", 10},   {"NewFont", 10},     {"NewMode", 10},     {"NewPrinter", 10},
    {"PrnChars", 10},    {"PrnFeeder", 10},   {"PrnFont", 10},     {"PrnMode", 10},
    {"PrnOthers", 10},   {"PrnSelect", 10},   {"StatusLine", 20000}, {"StringTable", 52},
    {"WindowList", 10},
};

// Fixture for tests of the whole set. Each test opens the file anew and has it in two forms: set_
// loads objects through the framework, and bytes_ is the plain file for checks of what was really
// stored. The tests compare both with tables of literal values, so a changed command or key
// constant shows up as a difference.
class ResourceSet : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test works on a file
  // without a resource header or on a stream in error.
  void SetUp() override {
    set_ = restest::OpenSet();
    bytes_ = restest::ReadFile(restest::SetPath());
    ASSERT_TRUE(set_->HeaderFound());
    ASSERT_EQ(set_->Stream()->Status, stOk);
  }
  // The whole record of an object, beginning with its two-byte type id. The positions come from
  // set_, so both members must describe the same file.
  std::string Raw(std::string_view key) const { return restest::RawObject(*set_, bytes_, key); }
  // Stores obj into a memory stream and reads the stream back from its start. Put writes the type
  // id first, so the result can be compared directly with Raw.
  std::string StoreBytes(const TObject& obj) const {
    TMemoryStream s;
    s.Put(&obj);
    EXPECT_EQ(s.Status, stOk);
    std::string out(static_cast<size_t>(s.GetSize()), '\0');
    // Writing leaves the position at the end; without the seek the read would find nothing.
    s.Seek(0);
    s.Read(out.data(), out.size());
    return out;
  }
  std::unique_ptr<TObject> Reload(const std::string& bytes) const {
    TMemoryStream s;
    s.Write(bytes.data(), bytes.size());
    s.Seek(0);
    return s.Get();
  }
  std::unique_ptr<TResourceFile> set_;
  std::string bytes_;
};

TEST_F(ResourceSet, HoldsEveryKeyInByteOrderWithItsStoredType) {
  std::vector<std::string> keys;
  for (int i = 0; i < set_->Count(); ++i) keys.emplace_back(set_->KeyAt(i));
  std::vector<std::string> expected;
  // The map is ordered by std::string comparison, so the expected keys come out sorted by byte,
  // whatever the order in the initialiser.
  for (const auto& [key, type] : kKeys) expected.push_back(key);
  EXPECT_EQ(keys, expected) << "the index is sorted by plain byte comparison";
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  for (const auto& [key, type] : kKeys) {
    // The type id is the first word of the record, so this holds without loading the object.
    EXPECT_EQ(restest::U16At(Raw(key), 0), type) << key;
  }
  EXPECT_EQ(set_->Get("ChDirDialog"), nullptr);
  EXPECT_EQ(set_->Get("SaveAsDialog"), nullptr);
  // The lower-case spelling of the existing key PrnSelect must find nothing.
  EXPECT_EQ(set_->Get("prnselect"), nullptr) << "keys are matched with their case";
}

// Loading raises the first-version dialogs (gray palette, second-version options and input
// lines) in memory; stored again, every object writes the bytes it was read from.
TEST_F(ResourceSet, EveryObjectLoadsAndStoresBackTheSameBytes) {
  // Loads and stores each object in turn. A type whose Load and Store disagree on a field shows up
  // as a byte difference under its key.
  for (const auto& [key, type] : kKeys) {
    SCOPED_TRACE(key);
    std::unique_ptr<TObject> obj = set_->Get(key);
    ASSERT_NE(obj, nullptr);
    // Checked for each key, so a stream error is reported at the object that caused it and not at
    // a later one.
    ASSERT_EQ(set_->Stream()->Status, stOk);
    EXPECT_EQ(obj->ObjType(), type);
    // Holds only if Store writes the layout the object was read from rather than the raised values
    // in memory.
    EXPECT_EQ(StoreBytes(*obj), Raw(key));
  }
}

TEST_F(ResourceSet, ObjectsFollowEachOtherFromTheHeaderInKeyOrder) {
  // The objects begin right behind a 12-byte header.
  uint32_t pos = 12;
  for (int i = 0; i < set_->Count(); ++i) {
    TResourceItem item = set_->ItemAt(i);
    EXPECT_EQ(item.Pos, pos) << item.Key;
    // Each object must start where the one before ended. If the first took 300 bytes, the second
    // would have to be at 312. A gap or a different writing order breaks the chain.
    pos += item.Size;
  }
  // After the loop pos is the end of the last object, which is where the index must begin.
  EXPECT_EQ(set_->IndexPos(), pos);
  // Eight bytes follow the container, and the check below expects them to open with the signature
  // FBBL.
  EXPECT_EQ(bytes_.size(), set_->ContainerSize() + 8);
  EXPECT_EQ(bytes_.substr(bytes_.size() - 8, 4), "FBBL");
}

// One menu entry in flat form, filled from the loaded tree on one side and from literals on the
// other.
struct MenuLine {
  std::string name;
  uint16_t command, keyCode;
  std::string param;
  uint16_t help;
  bool disabled;
};

// The menu tree flattened: a submenu of the bar, then its items; "" for a separator line.
const std::vector<MenuLine> kMenu = {
    {"~\xF0~", 0, 0, "", 10018, false},
    {"~A~bout...", 101, 0, "", 10015, false},
    {"~C~lear Desktop", 111, 0, "", 10017, false},
    {"", 0, 0, "", 0, false},
    {"~H~istory/Fixes", 121, 0, "", 10311, false},
    {"~F~ile", 0, 0, "", 10019, false},
    {"~O~pen", 103, 0x3D00, "", 10028, false},
    {"", 0, 0, "", 0, false},
    {"~C~hange Dir", 804, 0, "", 10033, false},
    {"~D~OS shell", 108, 0, "", 10036, false},
    {"E~x~it", 1, 0x2D00, "Alt-X", 10037, false},
    {"~O~ptions", 0, 0, "", 10025, false},
    {"~L~ines", 110, 0, "   25", 10215, false},
    {"~M~ouse...", 113, 0, "", 10080, false},
    {"~C~olors...", 109, 0, "", 10075, false},
    {"~H~eap view", 126, 0, "Off", 10330, false},
    {"", 0, 0, "", 0, false},
    {"~S~ave options...", 119, 0, "", 10076, false},
    {"~R~etrieve options...", 120, 0, "", 10077, false},
    {"~W~indow", 0, 0, "", 10026, false},
    {"~S~ize/Move", 6, 0x6200, "Ctrl-F5", 10083, true},
    {"~T~ile", 25, 0, "", 10085, false},
    {"C~a~scade", 26, 0, "", 10086, false},
    {"~N~ext", 7, 0x4000, "F6", 10087, true},
    {"~P~revious", 8, 0x5900, "Shift-Tab", 10088, true},
    {"~C~lose", 4, 0x6A00, "Alt-F3", 10089, true},
    {"", 0, 0, "", 0, false},
    {"~L~ist...", 112, 0x8100, "Alt-0", 10095, false},
    {"~H~elp", 0, 0, "", 10027, false},
    {"~C~ontents", 4002, 0, "", 10096, false},
    {"~I~ndex", 4003, 0x5400, "Shift-F1", 10097, false},
    {"~P~revious Topic", 4001, 0x6800, "Alt-F1", 10099, false},
    {"~H~elp on Help", 4004, 0, "", 10100, false},
};

// Flattens the loaded tree in the order of kMenu and then compares row by row. A misplaced item
// therefore shows up as differences from its row onwards.
TEST_F(ResourceSet, MenuBarHoldsTheWholeTree) {
  std::unique_ptr<TObject> obj = set_->Get("MenuBar");
  auto* bar = dynamic_cast<TMenuBar*>(obj.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Origin, (TPoint{0, 0}));
  EXPECT_EQ(bar->Size, (TPoint{80, 1}));
  // The 04h of kMenuBarHeader: the right edge follows the owner, so the bar spans wider screens.
  EXPECT_EQ(bar->GrowMode, gfGrowHiX);
  std::vector<MenuLine> lines;
  for (TMenuItem* top = bar->Menu->Items.get(); top; top = top->Next.get()) {
    // Stops the test on a plain item in the bar, because the inner loop dereferences SubMenu.
    ASSERT_TRUE(top->IsSubMenu()) << top->Name;
    // Command and key text are entered as blanks, matching the submenu rows of kMenu; name, key
    // code, help context and disabled state come from the loaded item.
    lines.push_back({top->Name, 0, top->KeyCode, "", top->HelpCtx, top->Disabled});
    for (TMenuItem* i = top->SubMenu->Items.get(); i; i = i->Next.get()) {
      // The tree is one level deep, so an item inside a submenu must not open another.
      ASSERT_FALSE(i->IsSubMenu()) << i->Name;
      if (i->IsSeparator()) {
        // A separator is reduced to an empty row, so just its place is compared.
        lines.push_back({"", 0, 0, "", 0, false});
      } else {
        lines.push_back({i->Name, i->Command, i->KeyCode, i->Param, i->HelpCtx, i->Disabled});
      }
    }
  }
  // Both lists are indexed together below, so a difference in length has to end the test first.
  ASSERT_EQ(lines.size(), kMenu.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    // Adds the name of the expected row to each failure; for a separator the name is empty.
    SCOPED_TRACE(kMenu[n].name);
    EXPECT_EQ(lines[n].name, kMenu[n].name);
    EXPECT_EQ(lines[n].command, kMenu[n].command);
    EXPECT_EQ(lines[n].keyCode, kMenu[n].keyCode);
    EXPECT_EQ(lines[n].param, kMenu[n].param);
    EXPECT_EQ(lines[n].help, kMenu[n].help);
    EXPECT_EQ(lines[n].disabled, kMenu[n].disabled);
  }
}

// Walks the loaded definitions and their keys into plain values and compares them with literals,
// including the keys that have no text.
TEST_F(ResourceSet, StatusLineHoldsThreeDefinitionsAndNoHintList) {
  std::unique_ptr<TObject> obj = set_->Get("StatusLine");
  auto* line = dynamic_cast<THintStatusLine*>(obj.get());
  ASSERT_NE(line, nullptr);
  // The hint list is not part of the stored line; the pointer is null after loading.
  EXPECT_EQ(line->Hints, nullptr);
  EXPECT_EQ(line->Size, (TPoint{80, 1}));
  // Together these are the 0Eh of kStatusLineHeader: the line follows the bottom edge and widens
  // with the screen.
  EXPECT_EQ(line->GrowMode, gfGrowLoY | gfGrowHiX | gfGrowHiY);
  const std::string raw = Raw("StatusLine");
  // The reference to the hint list is the last thing in the record, and the type id 0 stands for
  // no object.
  EXPECT_EQ(restest::U16At(raw, raw.size() - 2), 0) << "the hint list is stored as no object";

  struct Def {
    uint16_t min, max;
    // Text, key code and command of each item, in that order. Tuples compare as a whole, so one
    // EXPECT_EQ covers all the items of a definition.
    std::vector<std::tuple<std::string, uint16_t, uint16_t>> items;
  };
  const std::vector<Def> expected = {
      {0, 0,
       {{"~F1~ Help", 0x3B00, 9}, {"~Alt-X~ Exit", 0x2D00, 1}, {"~Alt-F3~ Close", 0x6A00, 4},
        {"~F10~ Menu", 0x4400, 3}, {"", 0x6200, 6}, {"", 0x4000, 7}, {"", 0x5900, 8}}},
      {1, 1,
       {{"~\x18\x19\x1A\x1B~ Move ~Shift-\x18\x19\x1A\x1B~ Resize ~\x11\xD9~ Done ~Esc~ Cancel", 0,
         0}}},
      {10000, 65535, {{"~F1~ Help", 0x3B00, 9}, {"", 0x6200, 6}}},
  };
  std::vector<Def> defs;
  // Follows the Next chain, so the order of the definitions is checked along with their content.
  for (const TStatusDef* d = line->Defs.get(); d; d = d->Next.get()) {
    Def def{d->Min, d->Max, {}};
    for (const TStatusItem* i = d->Items.get(); i; i = i->Next.get()) {
      def.items.emplace_back(i->Text, i->KeyCode, i->Command);
    }
    defs.push_back(def);
  }
  // The loop below indexes expected with the count of defs, so the sizes must agree first.
  ASSERT_EQ(defs.size(), expected.size());
  for (size_t n = 0; n < defs.size(); ++n) {
    EXPECT_EQ(defs[n].min, expected[n].min);
    EXPECT_EQ(defs[n].max, expected[n].max);
    EXPECT_EQ(defs[n].items, expected[n].items) << "definition " << n;
  }
}

// The index records of a stored string list, from its raw bytes.
std::vector<TStrIndexRec> IndexRecords(const std::string& raw) {
  // The first word is the type id, and the second gives the length in bytes of the packed strings
  // that start at offset 4.
  const uint16_t size = restest::U16At(raw, 2);
  // Position of the record count, just behind the strings. With 100 bytes of strings it is 104,
  // the first record starts at 106 and the second at 112.
  const size_t at = 4 + size;
  const uint16_t count = restest::U16At(raw, at);
  std::vector<TStrIndexRec> records;
  for (size_t i = 0; i < count; ++i) {
    // A record is three words, six bytes in all: the first key, the number of consecutive keys,
    // and the offset.
    records.push_back({restest::U16At(raw, at + 2 + 6 * i), restest::U16At(raw, at + 4 + 6 * i),
                       restest::U16At(raw, at + 6 + 6 * i)});
  }
  return records;
}

// Loads a string list and hands its ownership to the caller. The result is null when the key is
// absent or holds another type.
std::unique_ptr<TStringList> List(TResourceFile& set, std::string_view key) {
  std::unique_ptr<TObject> obj = set.Get(key);
  auto* list = dynamic_cast<TStringList*>(obj.get());
  // Released only after the cast has succeeded; otherwise obj still owns the object and frees it
  // on return.
  if (list) obj.release();
  return std::unique_ptr<TStringList>(list);
}

// Checks the messages by key and then how the keys are grouped in the stored index.
TEST_F(ResourceSet, StringTableHoldsEveryMessage) {
  // The numbers are the keys the program asks for, so their gaps are part of the design and must
  // stay.
  const std::map<uint16_t, std::string> messages = {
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
      {40, "%s is damaged: %s. It was left unchanged."},
      {41, "%s is in use by another program."},
      {42, "%s: the change was not saved (%s)."},
      {43, "%s needs a name !"},
      {44, "%s cannot be used: %s."},
  };
  std::unique_ptr<TStringList> list = List(*set_, "StringTable");
  ASSERT_NE(list, nullptr);
  // Runs over the gaps as well: a key without a message, such as 18 or 30, has to give an empty
  // string.
  for (uint16_t key = 0; key < 50; ++key) {
    auto it = messages.find(key);
    EXPECT_EQ(list->Get(key), it == messages.end() ? "" : it->second) << key;
  }
  // Pairs of first key and count. Consecutive keys share a record and a gap starts a new one, so
  // 12 to 17 give {12, 6} and the single key 31 gives {31, 1}.
  std::vector<std::tuple<int, int>> runs;
  for (const TStrIndexRec& r : IndexRecords(Raw("StringTable"))) runs.emplace_back(r.Key, r.Count);
  // The counts add up to 18, the number of messages above.
  EXPECT_EQ(runs, (std::vector<std::tuple<int, int>>{{12, 6}, {24, 6}, {31, 1}, {40, 5}}));
}

// Compares the list with two tables over the whole range of 16-bit keys and then adds up the index
// records.
TEST_F(ResourceSet, HintsHoldEveryHintAndRecordsOfConsecutiveKeys) {
  // Must share no key with the second table below, or the sum of the two sizes would exceed the
  // number of stored keys.
  const std::map<uint16_t, std::string> used = {
      {10015, "Show version and copyright information"},
      {10017, "Close all windows on the desktop, clear history lists"},
      {10018, "System commands"},
      {10019, "File management commands (Open, New, Save, etc.)"},
      {10025, "Set defaults for mouse, desktop, etc."},
      {10026, "Open, arrange, and list windows"},
      {10027, "Get online help"},
      {10028, "Locate and open a file in an Edit window"},
      {10033, "Choose a new default directory"},
      {10036, "Temporarily exit to DOS"},
      {10037, "Exit the Varnex Shell"},
      {10075, "Specify environment settings"},
      {10076, "Save all the settings you've made in the Options menu"},
      {10077, "Load options file previously created with Save Options"},
      {10080, "Specify mouse settings"},
      {10083, "Change the size or position of the active window"},
      {10085, "Arrange windows on desktop by tiling"},
      {10086, "Arrange windows on desktop by cascading"},
      {10087, "Make the next window active"},
      {10088, "Make the previous window active"},
      {10089, "Close the active window"},
      {10095, "Show a list of all open windows"},
      {10096, "Show table of contents for online Help"},
      {10097, "Show index for online Help"},
      {10099, "Redisplay the last-viewed online Help screen"},
      {10100, "How to use online Help"},
      {10101, "Accept the settings in this dialog box"},
      {10102, "Close the dialog box without making any changes"},
      {10105, "Welcome to the Varnex. Press Enter to close dialog"},
      {10120, "Enter drive and/or directory path"},
      {10121, "Use cursor keys to navigate through directory tree"},
      {10122, "Change to the specified directory"},
      {10123, "Return to the original directory"},
      {10124, "View a help screen about this dialog box"},
      {10214, "Use a display of 25 lines by 80 columns"},
      {10215, "Display 43 lines by 80 columns (EGA) or 50 lines by 80 cols"},
      {10270, "Use cursor keys to examine windows in window list"},
      {10271, "Remove the selected entry from the window list"},
      {10272, "View a help screen about this dialog box"},
      {10311, "Display a list of changes and bug-fixes of the programm"},
      {10317, "Use cursor keys to scroll to the history"},
      {10318, "Use this button to close the dialog"},
      {10330, "Display a heap-view at the right-bottom corner of the screen"},
      {10331, "Hide the heap-view at the right-botton corner of the screen"},
      {10400, "Enter name for printer to add to the list"},
      {10405, "Use cursor keys to select a printer from the list"},
      {10406, "Edit the font-data for the selected printer"},
      {10407, "Edit the mode-attributes for the selected printer"},
      {10408, "Edit the feeders for the selected printer"},
      {10409, "Edit the char convertion table for the selected printer"},
      {10410, "Edit other stuff for the selected printer. (Init,Tabs,etc.)"},
      {10411, "Delete the selected printer from the list"},
      {10412, "Add a new printer to the list"},
      {10413, "Copy a printer to another one"},
      {10420, "Enter the code for \"Reset Printer\" here"},
      {10421, "Enter \"Set Page Length\" code for the printer"},
      {10422, "Enter \"Set Left Margin\" code. Or \"L\" for space indent"},
      {10423, "Enter \"Set horiz. Tab Position\" to the printer"},
      {10424, "Enter \"Set text line spacing\" to the printer"},
      {10425, "Enter line spacing value for one line"},
      {10426, "Enter \"FormFeed\" to the printer or nothing for line feeds"},
      {10430, "Reposition on fontchange within a line"},
      {10431, "Tab positions relativ to the left margin"},
      {10440, "Use cursor keys to select feeder entry"},
      {10441, "Here you can enter the printer-code for the selected feeder"},
      {10442, "Add a new feeder to the list"},
      {10443, "Delete the selected feeder"},
      {10450, "Enter a name for the feeder to be added to the list"},
      {10451, "Enter a name for the mode to be added to the list"},
      {10452, "Enter a name for the font to be added to the list"},
      {10453, "Enter a name where to copy the selected printer"},
      {10460, "Use cursor keys to select mode entry"},
      {10461, "Enter printer-code to turnon the selected mode"},
      {10462, "Add a new mode to the list"},
      {10463, "Delete the selected mode"},
      {10464, "Enter the printer-code to turnoff the previous selected mode"},
      {10470, "Use cursor keys to select font entry"},
      {10471, "Enter printer-code to start the selected font"},
      {10472, "Add a new font to the list"},
      {10473, "Delete the selected font"},
      {10474, "Enter the size in Cpi for the selected font"},
      {10475, "Enter the the print-code to select the same font as proportional"},
      {10480, "Use cursor keys or mouse to select character you want to edit"},
      {10481, "Enter the printer-code which should replace printed character"},
      {10482, "Delete the selected character convertion"},
  };
  // These three texts are stored under several keys each, so they are named once and reused in the
  // table.
  const std::string help = "View a help screen about this dialog box";
  const std::string mask = "Enter directory path and file mask";
  const std::string search = "Type for incremental search: lower for files, upper for directories";
  // These hints must be in the list just like those of the first table; the loop treats both
  // alike.
  const std::map<uint16_t, std::string> unused = {
      {10016, "Redraw the screen"},
      {10020, "Cut-and-paste editing commands"},
      {10023, "Compilation and Generation"},
      {10029, "Create a new file in a new Edit window"},
      {10030, "Save the file in the active Edit window"},
      {10031, "Save the current file under a different name, directory, or drive"},
      {10035, "Show status information"},
      {10039, "Remove the selected item and put it in the Clipboard"},
      {10040, "Copy the selected item into the Clipboard"},
      {10041, "Insert selected item from the Clipboard"},
      {10044, "Delete the selected item"},
      {10079, "Specify editor settings"},
      {10082, "Customize IDE colors for windows, menus, etc."},
      {10084, "Enlarge or restore the size of the active window"},
      {10098, "Display help on the word at the cursor"},
      {10103, "Do not perform the action"},
      {10104, "Perform the action"},
      {10106, mask}, {10111, mask}, {10114, mask}, {10117, mask},
      {10107, search}, {10112, search}, {10115, search}, {10118, search},
      {10108, "Open the specified file into a new editor window"},
      {10109, "Load the specified file into the active editor window"},
      {10110, help}, {10113, help}, {10116, help}, {10119, help}, {10242, help}, {10263, help},
      {10401, help},
      {10240, "Make the active mouse button the rightmost one, not the leftmost"},
      {10241, "Adjust the double-click speed of your mouse"},
      {10255, "Use cursor keys to select an IDE group and customize its colors"},
      {10256, "Use cursor keys to select an item and customize its colors"},
      {10257, "Use cursor keys to change foreground color of selected item"},
      {10258, "Use cursor keys to change background color of selected item"},
      {10259, "Select low intensity text on a monochrome system"},
      {10260, "Select high intensity text on a monochrome system"},
      {10261, "Select underscored text on a monochrome system"},
      {10262, "Select inverse video text on a monochrome system"},
      {10312, "Use cursor keys to scroll to the list"},
      {10313, "Menu to recording macros and play them back"},
      {10314, "Starts a recording sequence to a macro"},
      {10315, "Ends a recording sequence"},
      {10316, "Playback the before recording sequence"},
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
  };
  std::unique_ptr<TStringList> list = List(*set_, "Hints");
  ASSERT_NE(list, nullptr);
  // The counter is wider than the key on purpose: a uint16_t would wrap from 65535 to 0 and the
  // loop would never end.
  for (uint32_t key = 0; key <= 0xFFFF; ++key) {
    auto u = used.find(key);
    auto n = unused.find(key);
    // Keys found in neither table must give an empty string, which catches hints stored under a
    // wrong key.
    const std::string want = u != used.end() ? u->second : n != unused.end() ? n->second : "";
    // ASSERT rather than EXPECT, so a shifted list ends the test at the first wrong key instead of
    // reporting thousands.
    ASSERT_EQ(list->Get(static_cast<uint16_t>(key)), want) << key;
  }

  const std::vector<TStrIndexRec> records = IndexRecords(Raw("Hints"));
  size_t keys = 0;
  bool run10106 = false;
  for (const TStrIndexRec& r : records) {
    // An empty record would describe no key at all, and a record holds at most 16 consecutive
    // keys.
    EXPECT_GE(r.Count, 1);
    EXPECT_LE(r.Count, 16);
    keys += r.Count;
    if (r.Key == 10106) run10106 = r.Count == 16;
  }
  // The counts of all records must add up to the number of hints, so no key is stored in the index
  // beyond those expected.
  EXPECT_EQ(keys, used.size() + unused.size());
  EXPECT_TRUE(run10106) << "the run 10106 to 10121 fills one record";
  bool starts10122 = false;
  for (const TStrIndexRec& r : records) starts10122 |= r.Key == 10122;
  EXPECT_TRUE(starts10122);
}

// Checks two rows in full and the fixed columns of all four. The rows have no separate fields, so
// the alignment depends on padding alone.
TEST_F(ResourceSet, HistoryHoldsFourRowsOf64Characters) {
  std::unique_ptr<TStringList> list = List(*set_, "History");
  ASSERT_NE(list, nullptr);
  // The descriptions are padded to 46 characters.
  EXPECT_EQ(list->Get(1), " 10.08.92 \xB3 Initial version" + std::string(46 - 15, ' ') + "\xB3 1.00");
  // The description has 34 characters, so 12 blanks fill it up to 46 and the second bar lands in
  // the same column as in the other rows.
  EXPECT_EQ(list->Get(2), " 12.08.92 \xB3 Added copy function and char table" +
                              std::string(46 - 34, ' ') + "\xB3 1.01");
  // Date and version of each row in key order; key 1 belongs to entry 0, hence the key - 1 below.
  const std::vector<std::pair<std::string, std::string>> dated = {
      {"10.08.92", "1.00"}, {"12.08.92", "1.01"}, {"19.08.92", "1.02"}, {"12.01.93", "1.10"}};
  for (uint16_t key = 1; key <= 4; ++key) {
    const std::string row = list->Get(key);
    // 12 characters for the date part, 46 for the description and 6 for the bar and version make
    // 64. ASSERT guards the fixed offsets used next.
    ASSERT_EQ(row.size(), 64u) << key;
    EXPECT_EQ(row.substr(0, 12), " " + dated[key - 1].first + " \xB3 ");
    // Offset 12 is the first column of the description, which must start there without an indent.
    EXPECT_NE(row[12], ' ');
    // 12 + 46 = 58 is where the second bar stands.
    EXPECT_EQ(row.substr(58), "\xB3 " + dated[key - 1].second);
  }
  // Reading past the last row gives empty strings, so a caller can count rows until the first
  // empty one.
  for (uint16_t key = 5; key <= 200; ++key) EXPECT_EQ(list->Get(key), "") << key;
  std::vector<std::tuple<int, int>> runs;
  for (const TStrIndexRec& r : IndexRecords(Raw("History"))) runs.emplace_back(r.Key, r.Count);
  // Four consecutive keys from 1 fit in a single record.
  EXPECT_EQ(runs, (std::vector<std::tuple<int, int>>{{1, 4}}));
}

// Only the input line contributes data in these dialogs: its maximum length plus one length byte,
// so 128 gives 129 and 20 gives 21. Code that exchanges data with them needs a buffer of exactly
// this size.
TEST_F(ResourceSet, NameDialogsCarryTheirDataRecordSizes) {
  const std::vector<std::pair<std::string, size_t>> sizes = {
      {"NewPrinter", 129}, {"CopyPrinter", 129}, {"NewFont", 21}, {"NewMode", 21},
      {"NewFeeder", 21}};
  for (const auto& [key, size] : sizes) {
    std::unique_ptr<TObject> obj = set_->Get(key);
    auto* dialog = dynamic_cast<TDialog*>(obj.get());
    ASSERT_NE(dialog, nullptr) << key;
    EXPECT_EQ(dialog->DataSize(), size) << key;
  }
}

// Checks the loaded colour dialog: its links to its own controls, its fixed texts and the groups
// it offers.
TEST_F(ResourceSet, ColorDialogOffersTheProgramsGroups) {
  std::unique_ptr<TObject> obj = set_->Get("ColorDialog");
  auto* dialog = dynamic_cast<TColorDialog*>(obj.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Size, (TPoint{61, 18}));
  EXPECT_EQ(dialog->Title, "Colors");
  // BuildColorDialog stores the blue palette number in the first layout; loading turns it into
  // gray, as with the other dialogs.
  EXPECT_EQ(dialog->Palette, dpGrayDialog);
  EXPECT_TRUE(dialog->Pal.empty()) << "the working palette is stored empty";
  // The builder sets these to 0, so no control of this dialog asks for a hint.
  for (const TView* v : dialog->Subviews()) EXPECT_EQ(v->HelpCtx, 0);
  // The dialog keeps direct pointers to its controls, which loading has to restore. The checks
  // stop the test on a null one, as several are dereferenced below.
  ASSERT_NE(dialog->Groups, nullptr);
  ASSERT_NE(dialog->Display, nullptr);
  ASSERT_NE(dialog->MonoSel, nullptr);
  ASSERT_NE(dialog->ForSel, nullptr);
  ASSERT_NE(dialog->BakSel, nullptr);
  ASSERT_NE(dialog->ForLabel, nullptr);
  ASSERT_NE(dialog->BakLabel, nullptr);
  ASSERT_NE(dialog->MonoLabel, nullptr);
  EXPECT_EQ(dialog->Display->Text, "Text ");
  // The order of the items matters, because a cluster knows its choices by position.
  EXPECT_EQ(restest::ClusterItems(*dialog->MonoSel),
            (std::vector<std::string>{"Normal", "Highlight", "Underline", "Inverse"}));

  std::vector<std::string> lines;
  // Each group becomes one line of text: a group Desktop with the item Color at index 1 reads
  // \"Desktop: Color=1\". A failure then shows the whole group in readable form.
  for (const TColorGroup& g : dialog->Groups->Groups) {
    std::string line = g.Name + ":";
    for (const TColorItem& i : g.Items) line += " " + i.Name + "=" + std::to_string(i.Index);
    lines.push_back(line);
  }
  // The numbers are palette indexes and need not join up between groups: Menus ends at 7, Dialogs
  // covers 33 to 61 and Compiler 72 to 76. A renumbered item would change the colour of a
  // different element.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "Desktop: Color=1",
                "Menus: Normal=2 Disabled=3 Shortcut=4 Selected=5 Selected disabled=6 "
                "Shortcut selected=7",
                "Dialogs: Frame/background=33 Frame icon=34 Scroll bar page=35 Scroll bar icon=36 "
                "Static text=37 Label normal=38 Label selected=39 Label shortcut=40 Button "
                "normal=41 Button default=42 Button selected=43 Button disabled=44 Button "
                "shortcut=45 Button shadow=46 Cluster normal=47 Cluster selected=48 Cluster "
                "shortcut=49 Input normal=50 Input selected=51 Input arrow=52 History button=53 "
                "History sides=54 History bar pages=55 History bar icons=56 List normal=57 List "
                "focused=58 List selected=59 List divider=60 Information pane=61",
                "Compiler: Frame active=72 Frame passive=73 Frame icons=74 Normal text=75 Status "
                "line=76",
            }));
}

}  // namespace
