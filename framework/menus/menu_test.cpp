// The menu tree: the stored form read and written back byte for byte, bounded readers, and
// FindMenuItem's search order.
#include "framework/menus/menu.h"

#include <gtest/gtest.h>

#include "framework/menus/menu_testing.h"

namespace {

// "~F~ile" with "~O~pen" F3 (no key text), a separator with leftover fields, "E~x~it" Alt-X, then
// an empty "~W~indow" submenu.
std::string StoredMenu() {
  // A submenu's items follow its HelpCtx directly; the first 00h on a line of its own ends the
  // File menu, the last one the outer menu.
  Bytes b;
  b.U8(0xFF).Str("~F~ile").U16(0).U8(0).U16(0).U16(10019);
  b.U8(0xFF).Str("~O~pen").U16(103).U8(0).U16(0x3D00).U16(10028).Str("");
  // No Param follows although Command is 77, because the empty Name alone makes this a separator.
  b.U8(0xFF).Str("").U16(77).U8(1).U16(0x1234).U16(999);
  b.U8(0xFF).Str("E~x~it").U16(1).U8(1).U16(0x2D00).U16(10037).Str("Alt-X");
  b.U8(0x00);
  // The 00h closing this line is Window's whole nested menu, one without items.
  b.U8(0xFF).Str("~W~indow").U16(0).U8(0).U16(0).U16(10026).U8(0x00);
  b.U8(0x00);
  return b.str();
}

TEST(Menu, StoredMenuLoadsAndStoresBackByteForByte) {
  std::string bytes = StoredMenu();
  auto in = StreamOf(bytes);
  std::unique_ptr<TMenu> menu = LoadMenu(*in);
  ASSERT_TRUE(menu);
  // The reader must consume the outer end mark too, leaving the stream just behind the menu.
  EXPECT_EQ(in->GetPos(), static_cast<int32_t>(bytes.size()));

  TMenuItem* file = menu->Items.get();
  ASSERT_TRUE(file && file->IsSubMenu());
  EXPECT_EQ(menu->Default, file);
  EXPECT_EQ(file->HelpCtx, 10019);
  TMenuItem* open = file->SubMenu->Items.get();
  EXPECT_EQ(open->Command, 103);
  EXPECT_EQ(open->KeyCode, 0x3D00);
  EXPECT_EQ(open->Param, "");
  TMenuItem* line = open->Next.get();
  EXPECT_TRUE(line->IsSeparator());
  TMenuItem* exit = line->Next.get();
  EXPECT_EQ(exit->Name, "E~x~it");
  EXPECT_TRUE(exit->Disabled);
  EXPECT_EQ(exit->Param, "Alt-X");
  EXPECT_EQ(exit->Next, nullptr);
  TMenuItem* window = file->Next.get();
  ASSERT_TRUE(window && window->IsSubMenu());
  EXPECT_EQ(window->SubMenu->Items, nullptr);

  TMemoryStream out;
  StoreMenu(out, *menu);
  EXPECT_EQ(ContentsOf(out), bytes);
}

TEST(Menu, MenusBuiltInCodeStoreTheSameWay) {
  auto menu = NewMenu(NewSubMenu(
      "~F~ile", 10019,
      NewMenu(NewItem("~O~pen", "", 0x3D00, 103, 10028,
                      NewLine(NewItem("E~x~it", "Alt-X", 0x2D00, 1, 10037)))),
      NewSubMenu("~W~indow", 10026, nullptr)));
  // NewLine takes only the next item and NewItem has no Disabled argument, so these values are set
  // afterwards to match StoredMenu.
  TMenuItem* line = menu->Items->SubMenu->Items->Next.get();
  line->Command = 77;
  line->Disabled = true;
  line->KeyCode = 0x1234;
  line->HelpCtx = 999;
  menu->Items->SubMenu->Items->Next->Next->Disabled = true;
  TMemoryStream out;
  StoreMenu(out, *menu);
  EXPECT_EQ(ContentsOf(out), StoredMenu());
}

// One end mark closes each submenu and one more the outer menu: Nested(2) is two headers and three
// 00h bytes.
std::string Nested(int depth) {
  Bytes b;
  for (int i = 0; i < depth; ++i) b.U8(0xFF).Str("~S~ub").U16(0).U8(0).U16(0).U16(0);
  for (int i = 0; i <= depth; ++i) b.U8(0x00);
  return b.str();
}

std::string Wide(int items) {
  Bytes b;
  for (int i = 0; i < items; ++i) b.U8(0xFF).Str("").U16(0).U8(0).U16(0).U16(0);
  b.U8(0x00);
  return b.str();
}

TEST(Menu, MalformedOrOversizedMenusFailWithAStreamError) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Without its last byte Nested(3) keeps three of four end marks, so the outer menu is left open.
  // Nested(9) and Wide(256) are each one past their limit.
  const Case cases[] = {
      {"empty stream", ""},
      {"neither item mark nor end", std::string("\x01", 1)},
      {"submenu never ended", Nested(3).substr(0, Nested(3).size() - 1)},
      {"nested one level too deep", Nested(kMaxMenuDepth + 1)},
      {"one item too many", Wide(kMaxMenuItems + 1)},
  };
  for (const Case& c : cases) {
    auto in = StreamOf(c.bytes);
    EXPECT_EQ(LoadMenu(*in), nullptr) << c.what;
    EXPECT_FALSE(in->Ok()) << c.what;
  }
  // Every proper prefix must fail, as only the last byte ends the outer menu; the loop stops
  // before the full length.
  std::string full = StoredMenu();
  for (size_t cut = 0; cut < full.size(); ++cut) {
    auto in = StreamOf(full.substr(0, cut));
    EXPECT_EQ(LoadMenu(*in), nullptr) << "cut at " << cut;
  }
  // Both limits are inclusive: 8 levels and 255 items still load.
  for (const std::string& fits : {Nested(kMaxMenuDepth), Wide(kMaxMenuItems)}) {
    auto in = StreamOf(fits);
    EXPECT_NE(LoadMenu(*in), nullptr);
    EXPECT_TRUE(in->Ok());
  }
}

TEST(Menu, FindMenuItemSearchesSubmenusFirstAndSkipsDisabledItemsAndLines) {
  // Three items share command 7, so the items carry help contexts 1 to 4 to tell which one was
  // found.
  auto menu = NewMenu(NewSubMenu(
      "~A~", 0,
      NewMenu(NewItem("~D~isabled", "", 0, 7, 1, NewItem("~I~nner", "", 0, 7, 2))),
      NewItem("~O~uter", "", 0, 7, 3, NewLine(NewItem("~L~ast", "", 0, 9, 4)))));
  menu->Items->SubMenu->Items->Disabled = true;
  TMenuItem* separator = menu->Items->Next->Next.get();
  separator->Command = 11;

  struct Case {
    uint16_t command;
    int helpCtx;  // of the item found, -1 for none
  };
  // Command 7 passes over the disabled item 1 and finds 2 inside the submenu before 3 outside it;
  // 0 must not return the submenu item, whose Command is 0.
  const Case cases[] = {{7, 2}, {9, 4}, {11, -1}, {0, -1}, {42, -1}};
  for (const Case& c : cases) {
    TMenuItem* found = FindMenuItem(menu.get(), c.command);
    EXPECT_EQ(found ? found->HelpCtx : -1, c.helpCtx) << "command " << c.command;
  }
  // With both inner items disabled, the search comes back from the submenu without a match and
  // goes on to item 3.
  menu->Items->SubMenu->Items->Next->Disabled = true;
  ASSERT_NE(FindMenuItem(menu.get(), 7), nullptr);
  EXPECT_EQ(FindMenuItem(menu.get(), 7)->HelpCtx, 3);
  ASSERT_NE(FindMenuItem(menu.get(), 7, true), nullptr);
  EXPECT_EQ(FindMenuItem(menu.get(), 7, true)->HelpCtx, 1) << "disabled items count when asked";
  EXPECT_EQ(FindMenuItem(menu.get(), 11, true), nullptr) << "separators never";
  EXPECT_EQ(FindMenuItem(nullptr, 7), nullptr);
}

}  // namespace
