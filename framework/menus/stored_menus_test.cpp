// Stored menu bar, menu box and status line: loaded through the registry and stored back byte
// for byte; broken stored forms give a stream error and no object.
#include <gtest/gtest.h>

#include "framework/menus/menu_bar.h"
#include "framework/menus/menu_box.h"
#include "framework/menus/menu_testing.h"
#include "framework/menus/register_menus.h"
#include "framework/menus/status_line.h"
#include "framework/objects/stream_registry.h"

namespace {

// Writes the stored bytes of a menu bar, a menu box and a status line by hand and loads them
// through the registry, where the leading id picks the class. The fixture registers the types
// before each test and clears the registry after it. The tests store the samples back, look into
// the loaded objects, and damage copies to see the load fail.
std::string StoredBar() {
  Bytes b;
  b.U16(40).ViewHeader(0, 0, 80, 1, 0x04, 0, 0x0001, 0x0010, 0x0311);
  // An item is the mark FFh, then its name, command, disabled flag and key code, among other
  // fields. A command item ends with its parameter string; a submenu is followed by its own items
  // up to a 00h.
  b.U8(0xFF).Str("~\xF0~").U16(0).U8(0).U16(0).U16(10018);
  b.U8(0xFF).Str("~A~bout...").U16(101).U8(0).U16(0).U16(10015).Str("");
  // An empty name with command 0 is a separator, which has no parameter string after it.
  b.U8(0xFF).Str("").U16(0).U8(0).U16(0).U16(0);
  b.U8(0xFF).Str("~H~istory/Fixes").U16(121).U8(0).U16(0).U16(10311).Str("");
  b.U8(0x00);
  b.U8(0xFF).Str("~W~indow").U16(0).U8(0).U16(0).U16(10026);
  b.U8(0xFF).Str("~S~ize/Move").U16(6).U8(1).U16(0x6200).U16(10083).Str("Ctrl-F5");
  b.U8(0x00);
  // The 00h before this one ends the submenu, this one the bar's own list.
  b.U8(0x00);
  return b.str();
}

std::string StoredBox() {
  Bytes b;
  b.U16(41).ViewHeader(10, 2, 20, 4, 0, 7, 0x0009, 0x0010, 0x0311);
  b.U8(0xFF).Str("~L~ines").U16(110).U8(0).U16(0).U16(10215).Str("   25");
  b.U8(0xFF).Str("~H~eap view").U16(126).U8(0).U16(0).U16(10330).Str("Off");
  b.U8(0x00);
  return b.str();
}

std::string StoredStatusLine() {
  Bytes b;
  b.U16(42).ViewHeader(0, 24, 80, 1, 0x0D, 0, 0x0001, 0x0010, 0x0311);
  b.U16(2);
  b.U16(0).U16(0).U16(2);
  b.Str("~F1~ Help").U16(0x3B00).U16(9);
  b.Str("").U16(0x6200).U16(6);
  b.U16(10000).U16(65535).U16(1);
  b.Str("~F1~ Help").U16(0x3B00).U16(9);
  return b.str();
}

struct StoredMenus : ::testing::Test {
  StoredMenus() { RegisterMenus(); }
  ~StoredMenus() override { ClearStreamRegistry(); }
};

TEST_F(StoredMenus, LoadAndStoreBackByteForByte) {
  for (const std::string& bytes : {StoredBar(), StoredBox(), StoredStatusLine()}) {
    auto in = StreamOf(bytes);
    std::unique_ptr<TObject> obj = in->Get();
    ASSERT_TRUE(obj) << "type " << int(uint8_t(bytes[0]));
    // The position shows that loading took exactly the bytes of the object, none left and none
    // beyond.
    EXPECT_EQ(in->GetPos(), static_cast<int32_t>(bytes.size()));
    TMemoryStream out;
    out.Put(obj.get());
    EXPECT_EQ(ContentsOf(out), bytes) << "type " << int(uint8_t(bytes[0]));
  }
}

TEST_F(StoredMenus, LoadedObjectsCarryTheirFields) {
  auto in = StreamOf(StoredBar());
  auto bar = GetAs<TMenuBar>(*in);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Size, (TPoint{80, 1}));
  EXPECT_EQ(bar->Options & ofPreProcess, ofPreProcess);
  TMenuItem* resize = FindMenuItem(bar->Menu, 6);
  EXPECT_EQ(resize, nullptr) << "the stored item is disabled";
  // The path leads over the F0h menu to the second one, whose first item is stored with its
  // disabled flag set. Clearing the flag by hand lets the same lookup succeed.
  bar->Menu->Items->Next->SubMenu->Items->Disabled = false;
  resize = FindMenuItem(bar->Menu, 6);
  ASSERT_TRUE(resize);
  EXPECT_EQ(resize->Param, "Ctrl-F5");
  EXPECT_EQ(resize->KeyCode, 0x6200);

  auto statusIn = StreamOf(StoredStatusLine());
  auto status = GetAs<TStatusLine>(*statusIn);
  ASSERT_TRUE(status);
  // The stored help context 0 falls in the first definition, so Items is set by loading alone.
  ASSERT_TRUE(status->Items);
  EXPECT_EQ(status->Items->Next->Text, "");
  EXPECT_EQ(status->Items->Next->Command, 6);
}

TEST_F(StoredMenus, BrokenStoredFormsGiveAStreamError) {
  std::string bar = StoredBar();
  std::string badMark = bar;
  // The id takes 2 bytes and the view header 22 (ten 16-bit numbers and two single bytes), so
  // offset 24 is the first byte after the header.
  badMark[2 + 22] = '\x07';  // the first item's mark
  std::string badCount = StoredStatusLine();
  // The count is positive, so it is the upper limit that refuses it, not the test for negative
  // counts.
  badCount[2 + 22] = '\x7F';  // 32639 definitions
  badCount[2 + 23] = '\x7F';
  // The bar loses the 00h that ends its list; the box, cut at 30 bytes, stops inside the name of
  // its first item.
  for (const std::string& bytes : {badMark, badCount, bar.substr(0, bar.size() - 1),
                                   StoredBox().substr(0, 30)}) {
    auto in = StreamOf(bytes);
    EXPECT_EQ(in->Get(), nullptr);
    EXPECT_FALSE(in->Ok());
  }
}

TEST_F(StoredMenus, RegisteringAgainKeepsTheTypesUsable) {
  // The fixture has registered the types once already, so this is the second time.
  RegisterMenus();
  auto in = StreamOf(StoredBox());
  EXPECT_TRUE(GetAs<TMenuBox>(*in));
}

}  // namespace
