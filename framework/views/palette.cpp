// The default application palettes: colour, black and white, monochrome, each appPaletteSize
// attributes in the layout given in palette.h.
#include "framework/views/palette.h"

#include <string>

namespace {

// Joins the parts in index order, so their sizes fix where each range starts: 7 + 3 * 8 + 3 * 32 =
// 127 bytes. Index 1 is byte 0; a part one byte short would shift every later colour.
std::string Build(std::string_view desktopAndMenus, std::string_view blueWin,
                  std::string_view cyanWin, std::string_view grayWin, std::string_view grayDlg,
                  std::string_view cyanDlg, std::string_view blueDlg) {
  std::string p;
  for (std::string_view part : {desktopAndMenus, blueWin, cyanWin, grayWin, grayDlg, cyanDlg, blueDlg})
    p.append(part);
  return p;
}

const std::string& Colour() {
  // The lengths are spelled out because the dialog parts end in a zero byte, which a length taken
  // from the C string would drop. The string is static because callers get only a view of it.
  static const std::string p = Build(
      {"\x71\x70\x78\x74\x20\x28\x24", 7},
      {"\x17\x1F\x1A\x31\x31\x1E\x71\x1F", 8},
      {"\x37\x3F\x3A\x13\x13\x3E\x21\x3F", 8},
      {"\x70\x7F\x7A\x13\x13\x70\x7F\x7E", 8},
      {"\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
       "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00", 32},
      {"\x37\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70"
       "\x7F\x7E\x1F\x2F\x1A\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x38\x00", 32},
      {"\x17\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30"
       "\x3F\x3E\x70\x2F\x7A\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x00", 32});
  return p;
}

const std::string& BlackWhite() {
  // One window part and one dialog part serve all three variants, so blue, cyan and gray look
  // alike here.
  static const std::string win{"\x07\x0F\x07\x70\x70\x07\x70\x0F", 8};
  static const std::string dlg{
      "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"
      "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x78\x00", 32};
  static const std::string p =
      Build({"\x70\x70\x78\x7F\x07\x07\x0F", 7}, win, win, win, dlg, dlg, dlg);
  return p;
}

const std::string& Monochrome() {
  static const std::string win{"\x07\x0F\x07\x70\x70\x07\x70\x0F", 8};
  static const std::string dlg{
      "\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07"
      "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x70\x00", 32};
  static const std::string p =
      Build({"\x70\x70\x70\x7F\x07\x07\x0F", 7}, win, win, win, dlg, dlg, dlg);
  return p;
}

}  // namespace

// The result points into a string built on the first call for that kind and kept until the program
// ends. Any unknown kind gets the colour palette.
TPalette DefaultAppPalette(uint8_t kind) {
  switch (kind) {
    case apBlackWhite:
      return BlackWhite();
    case apMonochrome:
      return Monochrome();
    default:
      return Colour();
  }
}
