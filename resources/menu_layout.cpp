// The menu tree and the status-line definitions.
#include "resources/menu_layout.h"

#include "editor/printer_commands.h"
#include "framework/dialogs/chdir_dialog.h"
#include "framework/views/event.h"
#include "framework/views/keys.h"
#include "shell/shell_commands.h"
#include "shell/shell_help_ctx.h"

namespace {

// Holds the menu bar and the status line as flat tables that the set's builder turns into linked
// objects. Small helpers fill one menu row each and leave unnamed fields at their defaults. The
// order of the rows carries the structure: a submenu row opens a submenu, and the rows after it
// belong to it until the next one. Both tables are made on first use and returned by reference,
// and their texts are views of string literals, which live as long as the program.
MenuRow Sub(std::string_view name, uint16_t helpCtx) {
  return {.Kind = MenuRowKind::SubMenu, .Name = name, .HelpCtx = helpCtx};
}

// keyCode is what binds the key; param is only the text shown beside the item. Open, for instance,
// binds kbF3 but has an empty param, so no key is shown. disabled is the state the item is stored
// in.
MenuRow Item(std::string_view name, uint16_t command, uint16_t keyCode, std::string_view param,
             uint16_t helpCtx, bool disabled = false) {
  return {.Kind = MenuRowKind::Item, .Name = name, .Command = command, .KeyCode = keyCode,
          .Param = param, .HelpCtx = helpCtx, .Disabled = disabled};
}

// The empty name and zero command are what remain for a separator.
MenuRow Line() { return {.Kind = MenuRowKind::Line}; }

// Gives the bare true at the end of a row a readable name.
constexpr bool kDisabled = true;

}  // namespace

// The help commands (4001 to 4004) have no name in the layers below this one.
const std::vector<MenuRow>& MenuBarRows() {
  // The first row must be a submenu, since BuildMenu drops rows that come before any submenu.
  static const std::vector<MenuRow> rows = {
      Sub("~\xF0~", 10018),
      Item("~A~bout...", cmAbout, kbNoKey, "", 10015),
      Item("~C~lear Desktop", cmClearDesktop, kbNoKey, "", 10017),
      Line(),
      Item("~H~istory/Fixes", cmHistory, kbNoKey, "", 10311),

      Sub("~F~ile", 10019),
      Item("~O~pen", cmOpenDatabase, kbF3, "", 10028),
      Line(),
      Item("~C~hange Dir", cmChangeDir, kbNoKey, "", 10033),
      Item("~D~OS shell", cmDosShell, kbNoKey, "", 10036),
      Item("E~x~it", cmQuit, kbAltX, "Alt-X", 10037),

      Sub("~O~ptions", 10025),
      Item("~L~ines", cmLines, kbNoKey, "   25", hcLines25),
      Item("~M~ouse...", cmMouse, kbNoKey, "", 10080),
      Item("~C~olors...", cmColors, kbNoKey, "", 10075),
      Item("~H~eap view", cmHeapView, kbNoKey, "Off", hcHeapViewShow),
      Line(),
      Item("~S~ave options...", cmSaveOptions, kbNoKey, "", 10076),
      Item("~R~etrieve options...", cmRetrieveOptions, kbNoKey, "", 10077),

      Sub("~W~indow", 10026),
      Item("~S~ize/Move", cmResize, kbCtrlF5, "Ctrl-F5", 10083, kDisabled),
      Item("~T~ile", cmTile, kbNoKey, "", 10085),
      Item("C~a~scade", cmCascade, kbNoKey, "", 10086),
      Item("~N~ext", cmNext, kbF6, "F6", 10087, kDisabled),
      Item("~P~revious", cmPrev, kbShiftF6, "Shift-Tab", 10088, kDisabled),
      Item("~C~lose", cmClose, kbAltF3, "Alt-F3", 10089, kDisabled),
      Line(),
      Item("~L~ist...", cmWindowList, kbAlt0, "Alt-0", 10095),

      Sub("~H~elp", 10027),
      Item("~C~ontents", 4002, kbNoKey, "", 10096),
      Item("~I~ndex", 4003, kbShiftF1, "Shift-F1", 10097),
      Item("~P~revious Topic", 4001, kbAltF1, "Alt-F1", 10099),
      Item("~H~elp on Help", 4004, kbNoKey, "", 10100),
  };
  return rows;
}

const std::vector<StatusDefRow>& StatusLineRows() {
  // Min and Max are inclusive bounds of the help contexts a definition serves. The About dialog's
  // context 10000, for instance, falls in the last one. A key with an empty text still works but
  // shows nothing.
  static const std::vector<StatusDefRow> rows = {
      {0, 0,
       {
           {"~F1~ Help", kbF1, cmHelp},
           {"~Alt-X~ Exit", kbAltX, cmQuit},
           {"~Alt-F3~ Close", kbAltF3, cmClose},
           {"~F10~ Menu", kbF10, cmMenu},
           {"", kbCtrlF5, cmResize},
           {"", kbF6, cmNext},
           {"", kbShiftF6, cmPrev},
       }},
      {1, 1,
       {
           {"~\x18\x19\x1A\x1B~ Move ~Shift-\x18\x19\x1A\x1B~ Resize ~\x11\xD9~ Done ~Esc~ Cancel",
            0, 0},
       }},
      {10000, 65535,
       {
           {"~F1~ Help", kbF1, cmHelp},
           {"", kbCtrlF5, cmResize},
       }},
  };
  return rows;
}
