// TColorDialog: the palette editor (layout and record in color_dialog.h).
#include "framework/dialogs/color_dialog.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "framework/dialogs/button.h"
#include "framework/dialogs/color_display.h"
#include "framework/dialogs/color_group_list.h"
#include "framework/dialogs/color_item_list.h"
#include "framework/dialogs/color_mono_selector.h"
#include "framework/dialogs/color_selector.h"
#include "framework/dialogs/label.h"
#include "framework/objects/stream.h"
#include "framework/views/scroll_bar.h"

// Lets the user pick a palette entry through two lists and edits its byte in place. Focusing a
// group brings up its items, and the item list reports an entry number by the cmNewColorIndex
// broadcast; HandleEvent passes it to ShowEntry, which points Display at that byte inside Pal.
// Display changes the byte when a colour broadcast arrives, so Pal must not be resized or
// reassigned while Display still points into it. Here each scroll bar and control is inserted
// before the view that takes its pointer, and the first group is focused last, when the views that
// react to it exist.
TColorDialog::TColorDialog(std::string_view palette, std::vector<TColorGroup> groups)
    : TDialog(TRect(0, 0, 61, 18), "Colors"), Pal(palette) {
  Options |= ofCentered;

  auto* groupBar = Insert(std::make_unique<TScrollBar>(TRect(18, 3, 19, 14)));
  Groups = Insert(std::make_unique<TColorGroupList>(TRect(3, 3, 18, 14), groupBar, std::move(groups)));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 8, 3), "~G~roup", Groups));

  auto* itemBar = Insert(std::make_unique<TScrollBar>(TRect(41, 3, 42, 14)));
  auto* items = Insert(std::make_unique<TColorItemList>(TRect(21, 3, 41, 14), itemBar));
  Insert(std::make_unique<TLabel>(TRect(20, 2, 25, 3), "~I~tem", items));

  ForSel = Insert(std::make_unique<TColorSelector>(TRect(45, 3, 57, 7), csForeground));
  ForLabel = Insert(std::make_unique<TLabel>(TRect(45, 2, 57, 3), "~F~oreground", ForSel));
  BakSel = Insert(std::make_unique<TColorSelector>(TRect(45, 9, 57, 11), csBackground));
  BakLabel = Insert(std::make_unique<TLabel>(TRect(45, 8, 57, 9), "~B~ackground", BakSel));

  Display = Insert(std::make_unique<TColorDisplay>(TRect(44, 12, 58, 14), "Text "));

  MonoSel = Insert(std::make_unique<TMonoSelector>(TRect(44, 3, 59, 7)));
  MonoSel->Hide();
  MonoLabel = Insert(std::make_unique<TLabel>(TRect(43, 2, 49, 3), "Color", MonoSel));
  MonoLabel->Hide();

  Insert(std::make_unique<TButton>(TRect(36, 15, 46, 17), "O~K~", cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(48, 15, 58, 17), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
  Groups->FocusItem(0);
}

// TDialog(s) must load the subviews first, since the references are numbers of those views. Their
// order has to match Store exactly.
TColorDialog::TColorDialog(TStream& s) : TDialog(s) {
  GetSubViewPtr(s, Display);
  GetSubViewPtr(s, Groups);
  GetSubViewPtr(s, ForLabel);
  GetSubViewPtr(s, ForSel);
  GetSubViewPtr(s, BakLabel);
  GetSubViewPtr(s, BakSel);
  GetSubViewPtr(s, MonoLabel);
  GetSubViewPtr(s, MonoSel);
  Pal = s.ReadStr();
}

void TColorDialog::Store(TStream& s) const {
  TDialog::Store(s);
  PutSubViewPtr(s, Display);
  PutSubViewPtr(s, Groups);
  PutSubViewPtr(s, ForLabel);
  PutSubViewPtr(s, ForSel);
  PutSubViewPtr(s, BakLabel);
  PutSubViewPtr(s, BakSel);
  PutSubViewPtr(s, MonoLabel);
  PutSubViewPtr(s, MonoSel);
  s.WriteStr(Pal);
}

size_t TColorDialog::DataSize() { return Pal.size() + 1; }

void TColorDialog::GetData(std::span<uint8_t> rec) {
  // Checked before the first write. A three-entry palette needs 4 bytes, the length 3 and the
  // entries; bytes beyond that in a longer record stay untouched.
  if (rec.size() < DataSize()) RecordOverrun(typeid(*this).name(), rec.size(), DataSize());
  rec[0] = static_cast<uint8_t>(Pal.size());
  std::copy(Pal.begin(), Pal.end(), rec.begin() + 1);
}

void TColorDialog::SetData(std::span<const uint8_t> rec) {
  if (rec.empty()) RecordOverrun(typeid(*this).name(), 0, 1);
  // Display points into Pal, and the assign below may move its storage, so the pointer is dropped
  // first.
  if (Display != nullptr) Display->SetColor(nullptr);
  // The length byte may claim more than the record holds: 10 in a record of 5 bytes gives 4
  // entries.
  const size_t len = std::min<size_t>(rec[0], rec.size() - 1);
  Pal.assign(reinterpret_cast<const char*>(rec.data() + 1), len);
  // Refocusing the group brings its items, which report the entry to show.
  if (Groups != nullptr && Groups->Range > 0) Groups->FocusItem(Groups->Focused);
}

void TColorDialog::ShowEntry(int index) {
  if (Display == nullptr) return;
  // Index 1 is Pal[0]. Index 0 or one past the end gives Display no byte, and it then draws in
  // errorAttr.
  bool inPalette = index >= 1 && index <= static_cast<int>(Pal.size());
  Display->SetColor(inPalette ? reinterpret_cast<uint8_t*>(&Pal[static_cast<size_t>(index - 1)]) : nullptr);
}

void TColorDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmNewColorIndex) {
    ShowEntry(event.message.infoByte);
  }
}
