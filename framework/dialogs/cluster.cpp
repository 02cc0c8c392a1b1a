// TCluster: the column layout, drawing, keyboard and mouse of check boxes and radio buttons, and
// both stored layouts.
#include "framework/dialogs/cluster.h"

#include <algorithm>
#include <typeinfo>

#include "framework/dialogs/hot_key.h"
#include "framework/objects/stream.h"
#include "framework/views/group.h"
#include "framework/views/keys.h"

namespace {
// Columns are as wide as their longest item plus this (the icon and a blank).
constexpr int kColumnExtra = 6;

// Compares the version bits alone, so the other option bits do not matter.
bool Version20(uint16_t options) { return (options & ofVersion) >= ofVersion20; }
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> strings)
    : TView(bounds),
      Strings(static_cast<int16_t>(std::min<size_t>(strings.size(), kMaxCollectionSize)), 0) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess | ofVersion20;
  SetCursor(2, 0);
  ShowCursor();
  for (std::string& text : strings) {
    // Appending by index keeps the caller's order, which ties item i to bit i of EnableMask.
    Strings.AtInsert(Strings.Count(), std::make_unique<std::string>(std::move(text)));
  }
}

// The members are read in the order the class declares them, Value, Sel, EnableMask, Strings, so
// moving a declaration would break loading. Options comes from the TView part and must still hold
// the stored version during these reads; it is raised only in the body.
TCluster::TCluster(TStream& s)
    : TView(s),
      Value(Version20(Options) ? s.ReadU32() : s.ReadU16()),
      Sel(s.ReadI16()),
      EnableMask(Version20(Options) ? s.ReadU32() : 0xFFFFFFFF),
      Strings(s) {
  Options |= ofVersion20;
}

void TCluster::Store(TStream& s) const {
  TView::Store(s);
  // Asks StoredLayout() and not Options, which the loading constructor has already raised. The
  // first layout has room for the low 16 bits of Value and none for EnableMask.
  if (Version20(StoredLayout())) {
    s.WriteU32(Value);
    s.WriteI16(static_cast<int16_t>(Sel));
    s.WriteU32(EnableMask);
  } else {
    s.WriteU16(static_cast<uint16_t>(Value));
    s.WriteI16(static_cast<int16_t>(Sel));
  }
  Strings.Store(s);
}

bool TCluster::ButtonState(int item) const {
  // Also covers the -1 that FindSel returns, and keeps the shift below within the 32 bits.
  if (item < 0 || item >= 32) return false;
  return (EnableMask >> item) & 1;
}

void TCluster::MovedTo(int) {}

// 1 normal, 2 selected, 3 normal shortcut, 4 selected shortcut, 5 disabled.
TPalette TCluster::GetPalette() const { return TPalette("\x10\x11\x12\x12\x1F", 5); }

int TCluster::Row(int item) const { return item % std::max(Size.y, 1); }

// Adds up the widths of the columns before item's. Starting at -6 puts the first column at 0. With
// height 2 and items 4, 7 and 3 characters long, item 2 starts at 7 + 6 = 13.
int TCluster::Column(int item) const {
  const int height = std::max(Size.y, 1);
  if (item < height) return 0;
  const int count = Strings.Count();
  int column = -kColumnExtra;
  int width = 0;
  for (int i = 0; i <= item; ++i) {
    if (i % height == 0) {
      column += width + kColumnExtra;
      width = 0;
    }
    // A loaded Sel may lie past the last item, and Item() needs an existing one.
    if (i < count) width = std::max(width, CStrLen(Item(i)));
  }
  return column;
}

int TCluster::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p)) return -1;
  const int height = std::max(Size.y, 1);
  const int count = Strings.Count();
  int first = 0;  // first item of the column under p
  while (first + height < count && p.x >= Column(first + height)) first += height;
  // The last column may be short: with 3 items and height 2, row 1 of the second column gives 2 +
  // 1 = 3, which is no item.
  const int item = first + p.y;
  return item < count ? item : -1;
}

void TCluster::DrawBox(std::string_view icon, char marker) {
  // The low byte colours the text and the high byte the hot letter. Disabled items use one entry
  // for both, so their hot letter does not stand out.
  const uint16_t normal = GetColor(0x0301);
  const uint16_t selected = GetColor(0x0402);
  const uint16_t disabled = GetColor(0x0505);
  const int count = Strings.Count();
  const int height = std::max(Size.y, 1);
  TDrawBuffer b;
  for (int row = 0; row < Size.y; ++row) {
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.x);
    for (int item = row; item < count; item += height) {
      const int column = Column(item);
      if (column >= Size.x) break;
      uint16_t color = normal;
      if (!ButtonState(item)) {
        color = disabled;
      } else if (item == Sel && (State & sfFocused)) {
        color = selected;
      }
      // Fills to the view's right edge; the next column then paints over its own part, so the
      // highlight spans the whole column.
      b.MoveChar(column, ' ', static_cast<uint8_t>(color), Size.x - column);
      b.MoveStr(column, icon, static_cast<uint8_t>(color));
      if (Mark(item)) b.PutChar(column + 2, marker);
      b.MoveCStr(column + 5, Item(item), color);
    }
    WriteLine(0, row, Size.x, 1, b);
  }
  SetCursor(Column(std::max(Sel, 0)) + 2, Row(std::max(Sel, 0)));
}

// Needs at least one item and an item in range; MoveSel sees to both. With 8 items and height 3,
// right from 7 finds no item 10 and goes to row 2 of the first column, item 2; left from 2 goes to
// 1 + 6 / 3 * 3 = 7.
int TCluster::Neighbour(int item, int step) const {
  const int count = Strings.Count();
  const int height = std::max(Size.y, 1);
  // Adding count keeps the remainder from going negative: up from item 0 of 5 gives 4.
  if (step == 1 || step == -1) return (item + step + count) % count;
  if (step > 0) {
    // A column to the right; past the last column, the next row of the first one.
    if (item + height < count) return item + height;
    const int row = item % height + 1;
    return row < height && row < count ? row : 0;
  }
  // A column to the left; before the first column, the previous row of the last one.
  if (item >= height) return item - height;
  const int row = item - 1;
  if (row < 0) return count - 1;
  return row + (count - 1 - row) / height * height;
}

void TCluster::MoveSel(int step) {
  const int count = Strings.Count();
  if (count == 0) return;
  int s = std::clamp(Sel, 0, count - 1);
  // Steps over disabled items. The limit of count tries ends the search when none can be chosen,
  // and Sel then stays as it was.
  for (int tries = 0; tries < count; ++tries) {
    s = Neighbour(s, step);
    if (ButtonState(s)) {
      Sel = s;
      MovedTo(Sel);
      DrawView();
      return;
    }
  }
}

bool TCluster::PressHotKey(TEvent& event) {
  // A plain letter counts in the post-process phase because the focused control has by then left
  // the key unused.
  const bool plain = (State & sfFocused) || (Owner != nullptr && Owner->Phase == phPostProcess);
  const int count = Strings.Count();
  for (int i = 0; i < count; ++i) {
    if (!MatchesHotKey(event, HotKey(Item(i)), plain)) continue;
    if (ButtonState(i) && Focus()) {
      Sel = i;
      MovedTo(Sel);
      Press(Sel);
      DrawView();
    }
    // The key is used up even if the item is disabled or the focus could not be moved here.
    ClearEvent(event);
    return true;
  }
  return false;
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(Options & ofSelectable)) return;
  if (event.what == evMouseDown) {
    const int item = FindSel(MakeLocal(event.mouse.where));
    const bool choosable = ButtonState(item);
    if (choosable) {
      Sel = item;
      DrawView();
    }
    // Runs until the button is released; event then holds the release, whose position is tested
    // next.
    while (MouseEvent(event, evMouseMove)) {
    }
    if (choosable && FindSel(MakeLocal(event.mouse.where)) == item) {
      Press(item);
      DrawView();
    }
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    // The cluster also sees keys while another control has the focus, and must leave the arrows to
    // that control.
    if (State & sfFocused) {
      int step = 0;
      switch (event.keyDown.keyCode) {
        case kbUp:
          step = -1;
          break;
        case kbDown:
          step = 1;
          break;
        case kbLeft:
          step = -2;
          break;
        case kbRight:
          step = 2;
          break;
        default:
          break;
      }
      if (step != 0) {
        MoveSel(step);
        ClearEvent(event);
        return;
      }
    }
    if (PressHotKey(event)) return;
    if ((State & sfFocused) && event.keyDown.charCode == ' ' && ButtonState(Sel)) {
      Press(Sel);
      DrawView();
      ClearEvent(event);
    }
  }
}

void TCluster::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfFocused)) DrawView();
}

uint16_t TCluster::GetHelpCtx() {
  if (GetState(sfDragging)) return hcDragging;
  // Adding Sel would turn "no context" into the number of some unrelated help topic.
  if (HelpCtx == hcNoContext) return hcNoContext;
  return static_cast<uint16_t>(HelpCtx + Sel);
}

size_t TCluster::DataSize() { return 2; }

void TCluster::GetData(std::span<uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  rec[0] = static_cast<uint8_t>(Value);
  rec[1] = static_cast<uint8_t>(Value >> 8);
}

void TCluster::SetData(std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  // Low byte first, as in GetData: bytes 05 01 give 0x0105. All of Value is replaced, so the marks
  // of items 16 to 31 are cleared.
  Value = static_cast<uint32_t>(rec[0] | (rec[1] << 8));
  DrawView();
}
