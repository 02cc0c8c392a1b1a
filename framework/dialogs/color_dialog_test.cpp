// The colour dialog in the virtual terminal: choosing a group and an item, changing its
// foreground and background with keys and mouse, the monochrome choice, the data record.
#include "framework/dialogs/color_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/color_display.h"
#include "framework/dialogs/color_group_list.h"
#include "framework/dialogs/color_mono_selector.h"
#include "framework/dialogs/color_selector.h"
#include "framework/app/dialog_testing.h"
#include "framework/views/keys.h"

namespace {

// Runs the colour dialog on a copy of the default colour palette and checks which palette bytes
// its controls change. SetUp loads the palette through SetData, the tests act by keys or clicks,
// and Palette reads the result back through GetData to compare with the untouched original. The
// sample groups cover a group of one item, a group of several, and an item whose index lies past
// the end of the palette.
std::vector<TColorGroup> SampleGroups() {
  return {
      {"Desktop", {{"Color", 1}}, 0},
      {"Menus", {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}}, 0},
      {"Broken", {{"Past the end", 200}}, 0},
  };
}

class ColorDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    palette = std::string(DefaultAppPalette(apColor));
    // The dialog starts with an empty palette and gets the real one as a data record, the way a
    // caller would pass it.
    dlg = Desktop->Insert(std::make_unique<TColorDialog>("", SampleGroups()));
    SetPalette(palette);
    Pump();
  }
  void SetPalette(const std::string& p) {
    // The record opens with the palette's length in one byte, so a palette may have at most 255
    // entries.
    std::string rec(1, static_cast<char>(p.size()));
    rec += p;
    dlg->SetData(RecordBytes(rec));
  }
  std::string Palette() {
    std::string rec(dlg->DataSize(), '\0');
    dlg->GetData(RecordBytes(rec));
    // DataSize counts the length byte too, hence the 1 taken off.
    EXPECT_EQ(static_cast<uint8_t>(rec[0]), rec.size() - 1);
    return rec.substr(1);
  }
  // Palette indexes are 1-based: entry 1 is p[0].
  uint8_t Entry(const std::string& p, int index) { return static_cast<uint8_t>(p[static_cast<size_t>(index - 1)]); }
  // The attribute of the sample text on screen.
  uint8_t SampleAttr() {
    TPoint p = dlg->Display->MakeGlobal(TPoint{0, 0});
    return vt.Attr(p.x, p.y);
  }

  std::string palette;
  TColorDialog* dlg = nullptr;
};

TEST_F(ColorDialogTest, KeysChangeTheChosenEntryOnly) {
  ASSERT_EQ(dlg->DataSize(), palette.size() + 1);
  EXPECT_EQ(dlg->Current, dlg->Groups);
  EXPECT_EQ(SampleAttr(), Entry(palette, 1)) << "the first group's first item is shown";
  // An attribute holds the foreground in its low four bits and the background in the high four.
  EXPECT_EQ(dlg->ForSel->Color, Entry(palette, 1) & 0x0F);
  EXPECT_EQ(dlg->BakSel->Color, Entry(palette, 1) >> 4);

  // Menus > Disabled (entry 3), then one colour right in each selector.
  Keys({kbDown, kbTab, kbDown, kbTab, kbRight, kbTab, kbLeft});
  Pump();
  std::string edited = Palette();
  uint8_t before = Entry(palette, 3);
  // Left in the background selector is one step back modulo 8, written as + 7; Right in the
  // foreground is + 1 modulo 16. An entry of 0x70 would become 0x61.
  uint8_t expected = static_cast<uint8_t>(((((before >> 4) + 7) % 8) << 4) | (((before & 0x0F) + 1) % 16));
  EXPECT_EQ(Entry(edited, 3), expected);
  EXPECT_EQ(SampleAttr(), expected) << "the sample follows at once";
  // Offset 2 is entry 3. Putting its old value back lets one comparison cover the rest of the
  // palette.
  edited[2] = palette[2];
  EXPECT_EQ(edited, palette) << "no other entry changed";
}

TEST_F(ColorDialogTest, EachGroupRemembersItsItem) {
  Keys({kbDown, kbTab, kbDown, kbDown, kbShiftTab, kbUp, kbDown});
  Pump();
  // The keys focus Shortcut in Menus, go up to Desktop and come back down to Menus, whose stored
  // item must be focused again rather than its first.
  EXPECT_EQ(dlg->Groups->Focused, 1);
  EXPECT_EQ(dlg->ForSel->Color, Entry(palette, 4) & 0x0F) << "back on Menus > Shortcut";
  EXPECT_EQ(SampleAttr(), Entry(palette, 4));
}

TEST_F(ColorDialogTest, ClickingACellPicksItsColour) {
  // Foreground cell in row 2, column 1 is colour 9; background cell row 1, column 3 is 7.
  TPoint fg = dlg->ForSel->MakeGlobal(TPoint{4, 2});
  TPoint bg = dlg->BakSel->MakeGlobal(TPoint{10, 1});
  vt.Click(fg.x, fg.y);
  vt.Click(bg.x, bg.y);
  Pump();
  EXPECT_EQ(Entry(Palette(), 1), 0x79);
  // The chosen cell carries the mark.
  EXPECT_EQ(vt.Char(fg.x, fg.y), 0x08);
}

TEST_F(ColorDialogTest, MonochromeChoiceSetsTheWholeAttribute) {
  // The dialog's constructor hides this selector, so it must be shown before it can take the
  // focus.
  dlg->MonoSel->Show();
  dlg->MonoSel->Select();
  // Three steps from Normal reach Inverse, whose halves, foreground 0 and background 7, arrive as
  // two broadcasts and make up 0x70.
  Keys({kbDown, kbDown, kbDown});
  Pump();
  EXPECT_EQ(Entry(Palette(), 1), 0x70) << "Inverse";
  SetPalette(palette);
  EXPECT_EQ(dlg->MonoSel->Value, Entry(palette, 1)) << "a new palette resets the choice";
}

TEST_F(ColorDialogTest, AnItemOutsideThePaletteChangesNothing) {
  Keys({kbDown, kbDown, kbTab, kbTab, kbRight});
  Pump();
  EXPECT_EQ(dlg->Groups->Focused, 2);
  // Entry 200 does not exist, so the display points at no byte and the colour chosen with Right
  // has nowhere to go.
  EXPECT_EQ(dlg->Display->Color, nullptr);
  EXPECT_EQ(SampleAttr(), errorAttr);
  EXPECT_EQ(Palette(), palette);
}

struct SelectorCase {
  uint8_t selType;
  uint8_t start;
  uint16_t key;
  uint8_t expected;
};

TEST_F(ColorDialogTest, SelectorKeysWrapAround) {
  // The cells run on from the end of one column to the start of the next.
  const SelectorCase cases[] = {
      {csForeground, 0, kbLeft, 15},  {csForeground, 15, kbRight, 0}, {csForeground, 5, kbUp, 1},
      {csForeground, 1, kbUp, 12},    {csForeground, 0, kbUp, 15},    {csForeground, 2, kbDown, 6},
      {csForeground, 14, kbDown, 3},  {csForeground, 15, kbDown, 0},  {csBackground, 0, kbLeft, 7},
      {csBackground, 7, kbRight, 0},  {csBackground, 1, kbUp, 4},     {csBackground, 5, kbDown, 2},
      {csBackground, 7, kbDown, 0},   {csBackground, 6, kbRight, 7},
  };
  for (const SelectorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int{c.selType} << " from " << int{c.start});
    TColorSelector* sel = c.selType == csForeground ? dlg->ForSel : dlg->BakSel;
    // Each case sets its own starting colour, so the order of the cases does not matter. Up from 1
    // leaves the top of column 1 and lands on 12, the bottom of column 0.
    sel->Color = c.start;
    sel->Select();
    Key(c.key);
    Pump();
    EXPECT_EQ(sel->Color, c.expected);
  }
}

}  // namespace
