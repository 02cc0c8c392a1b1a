// Stored forms of the list viewer, the history button and the colour dialog family: the
// documented layouts, the same bytes back after loading, references between views, and
// damaged bytes giving stream errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/color_display.h"
#include "framework/dialogs/color_group_list.h"
#include "framework/dialogs/color_mono_selector.h"
#include "framework/dialogs/color_selector.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/register_dialogs.h"
#include "framework/dialogs/register_dialogs.h"
#include "framework/objects/memory_stream.h"
#include "framework/views/register_views.h"
#include "framework/views/scroll_bar.h"

namespace {

// Checks stored forms byte by byte, using memory streams. The fixture's Put turns an object into a
// string and Get turns a string back into an object, so most round trips store, load, store again
// and compare the two strings. Some tests also read single fields at fixed offsets, and the last
// one damages good bytes and expects a null object with an error status. The suite setup registers
// the types first, as Get needs their loaders.
class ListStoredForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterViews();
    RegisterDialogs();
    RegisterDialogs();
  }

  static std::string Put(const TObject* obj) {
    TMemoryStream s;
    s.Put(obj);
    EXPECT_TRUE(s.Ok());
    return Bytes(s);
  }
  static std::string Bytes(TMemoryStream& s) {
    std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
    // Writing left the position at the end, so it goes back to the start before reading.
    s.Seek(0);
    s.Read(bytes.data(), bytes.size());
    return bytes;
  }
  // Loads bytes; nullptr and the stream's status when the load failed.
  static std::unique_ptr<TObject> Get(const std::string& bytes, int16_t* status = nullptr) {
    TMemoryStream s;
    s.Write(bytes.data(), bytes.size());
    s.Seek(0);
    std::unique_ptr<TObject> obj = s.Get();
    if (status != nullptr) *status = s.Status;
    return obj;
  }
  static uint16_t U16(const std::string& b, size_t at) {
    // The casts to uint8_t stop a char such as 0xFF from being widened to -1, which would
    // overwrite the high byte.
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
  }
};

std::vector<TColorGroup> Groups() {
  return {{"Desktop", {{"Color", 1}}, 0}, {"Menus", {{"Normal", 2}, {"Shortcut", 4}}, 0}};
}

TEST_F(ListStoredForms, ColorDialogLoadsAndStoresTheSameBytes) {
  TColorDialog dialog("", Groups());
  std::string stored = Put(&dialog);
  // The tail: the eight references in their order, then the empty working palette.
  size_t refs = stored.size() - 1 - 16;
  // The eight references take 16 bytes and the empty palette one length byte, so refs is the
  // offset of the first reference. This array fixes their stored order.
  const TView* order[] = {dialog.Display, dialog.Groups,    dialog.ForLabel,  dialog.ForSel,
                          dialog.BakLabel, dialog.BakSel, dialog.MonoLabel, dialog.MonoSel};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(U16(stored, refs + 2 * i), dialog.IndexOf(order[i]));
    // Rules out the case where a view is not in the dialog and both sides of the comparison above
    // are 0.
    EXPECT_NE(U16(stored, refs + 2 * i), 0);
  }
  EXPECT_EQ(stored.back(), '\0');

  auto loaded = Get(stored);
  auto* copy = dynamic_cast<TColorDialog*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Put(copy), stored);
  ASSERT_NE(copy->Groups, nullptr);
  ASSERT_EQ(copy->Groups->Groups.size(), 2u);
  EXPECT_EQ(copy->Groups->Groups[1].Items[1].Name, "Shortcut");
  EXPECT_EQ(copy->Groups->Groups[1].Items[1].Index, 4);
  EXPECT_EQ(copy->Display->Text, "Text ");
  EXPECT_EQ(copy->ForSel->SelType, csForeground);
  EXPECT_EQ(copy->BakSel->SelType, csBackground);
  EXPECT_FALSE(copy->MonoSel->GetState(sfVisible));

  // A loaded dialog edits the palette it is given, and stores it.
  std::string rec("\x03\x11\x22\x33", 4);
  // The record is a length byte of 3 and three attributes. The first colour item has index 1, so
  // it selects 0x11, whose low four bits give the foreground colour 1 expected below.
  copy->SetData(RecordBytes(rec));
  EXPECT_EQ(copy->ForSel->Color, 1);
  std::string withPalette = Put(copy);
  EXPECT_EQ(withPalette.substr(withPalette.size() - 4), rec);
  // Loads the dialog once more, this time with a palette that is not empty, and expects the same
  // bytes.
  EXPECT_EQ(Put(Get(withPalette).get()), withPalette);
}

TEST_F(ListStoredForms, ListViewerLayoutAndReferences) {
  TDialog dialog(TRect(0, 0, 40, 12), "Lists");
  auto* bar = dialog.Insert(std::make_unique<TScrollBar>(TRect(30, 2, 31, 10)));
  auto* viewer = dialog.Insert(std::make_unique<TListViewer>(TRect(2, 2, 30, 10), 2, nullptr, bar));
  auto* line = dialog.Insert(std::make_unique<TInputLine>(TRect(2, 10, 20, 11), 40));
  auto* history = dialog.Insert(std::make_unique<THistory>(TRect(20, 10, 23, 11), line, 110));
  // Set directly and all different, so that a swapped pair of fields would show in the stored
  // bytes.
  viewer->Range = 30;
  viewer->TopItem = 16;
  viewer->Focused = 17;

  TMemoryStream s;
  viewer->Store(s);
  // Store writes no type id, unlike Put, so only the 22 bytes of the view header are skipped. Six
  // fields of two bytes remain.
  std::string fields = Bytes(s).substr(22);
  ASSERT_EQ(fields.size(), 12u);
  EXPECT_EQ(U16(fields, 0), 0) << "no horizontal bar";
  EXPECT_EQ(U16(fields, 2), dialog.IndexOf(bar));
  EXPECT_EQ(U16(fields, 4), 2);
  EXPECT_EQ(U16(fields, 6), 16);
  EXPECT_EQ(U16(fields, 8), 17);
  EXPECT_EQ(U16(fields, 10), 30);

  std::string stored = Put(&dialog);
  auto loaded = Get(stored);
  auto* copy = dynamic_cast<TDialog*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Put(copy), stored);
  // Subviews keep their order when stored, so a position in the original dialog finds the matching
  // view in the copy.
  auto* viewerCopy = dynamic_cast<TListViewer*>(copy->At(dialog.IndexOf(viewer)));
  auto* historyCopy = dynamic_cast<THistory*>(copy->At(dialog.IndexOf(history)));
  ASSERT_NE(viewerCopy, nullptr);
  ASSERT_NE(historyCopy, nullptr);
  // The reference must lead to the copy's own scroll bar, not to the one in the original dialog.
  EXPECT_EQ(viewerCopy->VScrollBar, copy->At(dialog.IndexOf(bar)));
  EXPECT_EQ(viewerCopy->NumCols, 2);
  EXPECT_EQ(historyCopy->Link, copy->At(dialog.IndexOf(line)));
  EXPECT_EQ(historyCopy->HistoryId, 110);
}

TEST_F(ListStoredForms, EachColorControlRoundTrips) {
  TColorSelector selector(TRect(0, 0, 12, 2), csBackground);
  selector.Color = 5;
  TColorDisplay display(TRect(0, 0, 14, 2), "Sample");
  TMonoSelector mono(TRect(0, 0, 15, 4));
  mono.Value = 0x70;
  TColorGroupList groups(TRect(0, 0, 15, 11), nullptr, Groups());
  // Handled through the base class, so loading has to find the right class from the stored id
  // alone; the ObjType check confirms it.
  const TObject* objects[] = {&selector, &display, &mono, &groups};
  for (const TObject* obj : objects) {
    std::string stored = Put(obj);
    SCOPED_TRACE(U16(stored, 0));
    auto copy = Get(stored);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ObjType(), obj->ObjType());
    EXPECT_EQ(Put(copy.get()), stored);
  }
  // Selector: header, then Color and SelType.
  EXPECT_EQ(Put(&selector).substr(24), std::string("\x05\x00", 2));
  // Group list: list-viewer fields, then count, names, item counts, items.
  std::string tail = Put(&groups).substr(2 + 22 + 12);
  // The explicit length 45 is needed because the literal contains zero bytes. It adds up as 2 for
  // the group count, 17 for Desktop with its one item, 8 for the Menus name and item count, 8 for
  // Normal and 10 for Shortcut. The pieces are split so that a letter such as the D of Desktop is
  // not read as part of the hex escape.
  EXPECT_EQ(tail, std::string("\x02\x00\x07"
                              "Desktop\x01\x00\x05"
                              "Color\x01\x05"
                              "Menus\x02\x00\x06"
                              "Normal\x02\x08"
                              "Shortcut\x04",
                              45));
}

TEST_F(ListStoredForms, DamagedBytesAreStreamErrors) {
  TListViewer viewer(TRect(0, 0, 10, 5), 1, nullptr, nullptr);
  std::string good = Put(&viewer);
  TColorGroupList groups(TRect(0, 0, 15, 11), nullptr, Groups());
  std::string goodGroups = Put(&groups);

  // Takes the string by value, so the good bytes stay intact for the next case; the low byte is
  // written first.
  auto withI16 = [](std::string b, size_t at, int16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // This is offset 28, where the column count lies. The top item follows at 30, the focus at 32,
  // the range at 34 and, in a group list, the group count at 36.
  const size_t fields = 2 + 22 + 4;  // id, header, the two references
  const Case cases[7] = {
      {"no columns", withI16(good, fields, 0)},
      {"negative range", withI16(good, fields + 6, -1)},
      {"negative focus", withI16(good, fields + 4, -3)},
      {"cut in the fields", good.substr(0, good.size() - 3)},
      {"negative group count", withI16(goodGroups, fields + 8, -1)},
      {"huge group count", withI16(goodGroups, fields + 8, 32000)},
      {"group list cut in a name", goodGroups.substr(0, goodGroups.size() - 5)},
  };
  // A damaged viewer inside a dialog, after its references were read.
  TDialog dialog(TRect(0, 0, 40, 12), "Lists");
  auto* bar = dialog.Insert(std::make_unique<TScrollBar>(TRect(30, 2, 31, 10)));
  auto* inDialog = dialog.Insert(std::make_unique<TListViewer>(TRect(2, 2, 30, 10), 1, bar, bar));
  // Zero columns are set just long enough to store a damaged dialog; restoring 1 below leaves the
  // group count as the only damage in the next one.
  inDialog->NumCols = 0;
  std::string damagedDialog = Put(&dialog);
  inDialog->NumCols = 1;
  // A group list with a negative count, inside a dialog, after its scroll bar reference.
  dialog.Insert(std::make_unique<TColorGroupList>(TRect(2, 2, 20, 10), bar, Groups()));
  std::string damagedGroups = Put(&dialog);
  // The group count is the two bytes before the first name, found by its length byte and text. Two
  // 0xFF bytes there read as -1.
  size_t count = damagedGroups.find("\x07" "Desktop") - 2;
  damagedGroups[count] = '\xFF';
  damagedGroups[count + 1] = '\xFF';

  for (const Case& c : {cases[0], cases[1], cases[2], cases[3], cases[4], cases[5], cases[6],
                        Case{"viewer in a dialog", damagedDialog},
                        Case{"group list in a dialog", damagedGroups}}) {
    SCOPED_TRACE(c.name);
    // Starts as stOk, so the last check passes only if the load itself reported an error.
    int16_t status = stOk;
    EXPECT_EQ(Get(c.bytes, &status), nullptr);
    EXPECT_NE(status, stOk);
  }
}

}  // namespace
