// The menu tree and the status-line definitions.
#include "resources/menu_layout.h"

namespace {

MenuRow Sub(std::string_view name, uint16_t helpCtx) {
  return {.Kind = MenuRowKind::SubMenu, .Name = name, .HelpCtx = helpCtx};
}

MenuRow Item(std::string_view name, uint16_t command, uint16_t keyCode, std::string_view param,
             uint16_t helpCtx, bool disabled = false) {
  return {.Kind = MenuRowKind::Item, .Name = name, .Command = command, .KeyCode = keyCode,
          .Param = param, .HelpCtx = helpCtx, .Disabled = disabled};
}

MenuRow Line() { return {.Kind = MenuRowKind::Line}; }

constexpr bool kDisabled = true;

}  // namespace

const std::vector<MenuRow>& MenuBarRows() {
  static const std::vector<MenuRow> rows = {
      Sub("~\xF0~", 10018),
      Item("~A~bout...", 101, 0, "", 10015),
      Item("~C~lear Desktop", 111, 0, "", 10017),
      Line(),
      Item("~H~istory/Fixes", 121, 0, "", 10311),

      Sub("~F~ile", 10019),
      Item("~O~pen", 103, 0x3D00, "", 10028),
      Line(),
      Item("~C~hange Dir", 804, 0, "", 10033),
      Item("~D~OS shell", 108, 0, "", 10036),
      Item("E~x~it", 1, 0x2D00, "Alt-X", 10037),

      Sub("~O~ptions", 10025),
      Item("~L~ines", 110, 0, "   25", 10215),
      Item("~M~ouse...", 113, 0, "", 10080),
      Item("~C~olors...", 109, 0, "", 10075),
      Item("~H~eap view", 126, 0, "Off", 10330),
      Line(),
      Item("~S~ave options...", 119, 0, "", 10076),
      Item("~R~etrieve options...", 120, 0, "", 10077),

      Sub("~W~indow", 10026),
      Item("~S~ize/Move", 6, 0x6200, "Ctrl-F5", 10083, kDisabled),
      Item("~T~ile", 25, 0, "", 10085),
      Item("C~a~scade", 26, 0, "", 10086),
      Item("~N~ext", 7, 0x4000, "F6", 10087, kDisabled),
      Item("~P~revious", 8, 0x5900, "Shift-Tab", 10088, kDisabled),
      Item("~C~lose", 4, 0x6A00, "Alt-F3", 10089, kDisabled),
      Line(),
      Item("~L~ist...", 112, 0x8100, "Alt-0", 10095),

      Sub("~H~elp", 10027),
      Item("~C~ontents", 4002, 0, "", 10096),
      Item("~I~ndex", 4003, 0x5400, "Shift-F1", 10097),
      Item("~P~revious Topic", 4001, 0x6800, "Alt-F1", 10099),
      Item("~H~elp on Help", 4004, 0, "", 10100),
  };
  return rows;
}

const std::vector<StatusDefRow>& StatusLineRows() {
  static const std::vector<StatusDefRow> rows = {
      {0, 0,
       {
           {"~F1~ Help", 0x3B00, 9},
           {"~Alt-X~ Exit", 0x2D00, 1},
           {"~Alt-F3~ Close", 0x6A00, 4},
           {"~F10~ Menu", 0x4400, 3},
           {"", 0x6200, 6},
           {"", 0x4000, 7},
           {"", 0x5900, 8},
       }},
      {1, 1,
       {
           {"~\x18\x19\x1A\x1B~ Move ~Shift-\x18\x19\x1A\x1B~ Resize ~\x11\xD9~ Done ~Esc~ Cancel",
            0, 0},
       }},
      {10000, 65535,
       {
           {"~F1~ Help", 0x3B00, 9},
           {"", 0x6200, 6},
       }},
  };
  return rows;
}
