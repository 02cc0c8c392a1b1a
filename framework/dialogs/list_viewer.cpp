// TListViewer: focus, scrolling and drawing of a list of items (layout in list_viewer.h).
#include "framework/dialogs/list_viewer.h"

#include <algorithm>

#include "framework/objects/stream.h"
#include "framework/views/group.h"
#include "framework/views/keys.h"
#include "framework/views/scroll_bar.h"

namespace {

// Items the wheel moves the focus in a one-column list per notch.
constexpr int kWheelStep = 3;

}  // namespace

// NumCols is held at 1 or more because ColumnWidth and the horizontal step divide by it.
TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds),
      HScrollBar(hScrollBar),
      VScrollBar(vScrollBar),
      NumCols(std::max(numCols, 1)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
  if (VScrollBar != nullptr) {
    // One column pages by a row less than its height; several columns page by a full screen. With
    // Size.y 10 that is 9 for one column and 30 for three.
    int pgStep = NumCols == 1 ? Size.y - 1 : Size.y * NumCols;
    VScrollBar->SetStep(pgStep, 1);
  }
  if (HScrollBar != nullptr) HScrollBar->SetStep(Size.x / NumCols, 1);
}

// Reads the fields in exactly the order Store writes them, so a change to one needs the same
// change in the other.
TListViewer::TListViewer(TStream& s) : TView(s) {
  GetPeerViewPtr(s, HScrollBar);
  GetPeerViewPtr(s, VScrollBar);
  NumCols = s.ReadI16();
  TopItem = s.ReadI16();
  Focused = s.ReadI16();
  Range = s.ReadI16();
  // NumCols of 0 would divide by zero in ColumnWidth. The Ok test comes first so that an error
  // already on the stream is not replaced.
  if (s.Ok() && (NumCols < 1 || Range < 0 || TopItem < 0 || Focused < 0)) {
    s.Error(stReadError, static_cast<int16_t>(ObjType()));
  }
  // The event mask comes from the stored header, which may lack the wheel bit, so it is added
  // after loading.
  EventMask |= evMouseWheel;
}

void TListViewer::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, HScrollBar);
  PutPeerViewPtr(s, VScrollBar);
  s.WriteI16(static_cast<int16_t>(NumCols));
  s.WriteI16(static_cast<int16_t>(TopItem));
  s.WriteI16(static_cast<int16_t>(Focused));
  s.WriteI16(static_cast<int16_t>(Range));
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The page steps depend on the size and are worked out again; the arrow steps are handed back as
  // they were.
  if (HScrollBar != nullptr) HScrollBar->SetStep(Size.x / NumCols, HScrollBar->ArStep);
  if (VScrollBar != nullptr) VScrollBar->SetStep(Size.y, VScrollBar->ArStep);
}

void TListViewer::Draw() {
  bool active = GetState(sfSelected | sfActive);
  uint8_t normalColor = static_cast<uint8_t>(GetColor(active ? 1 : 2));
  uint8_t focusedColor = static_cast<uint8_t>(GetColor(3));
  uint8_t selectedColor = static_cast<uint8_t>(GetColor(4));
  uint8_t dividerColor = static_cast<uint8_t>(GetColor(5));
  int indent = HScrollBar != nullptr ? std::max(HScrollBar->Value, 0) : 0;
  int colWidth = ColumnWidth();
  TDrawBuffer b;
  for (int row = 0; row < Size.y; ++row) {
    // Columns that would start past the right edge show nothing (a stored viewer may ask for
    // thousands of them).
    for (int col = 0; col < NumCols && col * colWidth < Size.x; ++col) {
      // With Size.y 5 and TopItem 10, row 2 of column 1 shows item 1 * 5 + 2 + 10 = 17. ItemAt
      // must stay the inverse of this.
      int item = col * Size.y + row + TopItem;
      int curCol = col * colWidth;
      uint8_t color = normalColor;
      // The focus colour wins over the selected one. In an inactive viewer the focused item falls
      // through to IsSelected, so by default it is still marked.
      if (active && item == Focused && Range > 0) {
        color = focusedColor;
        SetCursor(curCol + 1, row);
      } else if (item < Range && IsSelected(item)) {
        color = selectedColor;
      }
      b.MoveChar(curCol, ' ', color, colWidth);
      if (item < Range) {
        // The horizontal scroll cuts indent characters off the front, so that many more are asked
        // for. Shorter texts leave the column blank, and the test keeps substr within the string.
        std::string text = GetText(item, colWidth + indent);
        if (static_cast<int>(text.size()) > indent) {
          b.MoveStr(curCol + 1, std::string_view(text).substr(indent, colWidth - 2), color);
        }
      } else if (row == 0 && col == 0 && Range == 0) {
        b.MoveStr(curCol + 1, "<empty>", normalColor);
      }
      // Drawn after the text so that the divider stays whole. At Size.x 30 and two columns,
      // colWidth is 16: text in cells 1 to 14, divider in 15.
      b.MoveChar(curCol + colWidth - 1, '\xB3', dividerColor, 1);
    }
    WriteLine(0, row, Size.x, 1, b);
  }
}

TPalette TListViewer::GetPalette() const { return cpListViewer; }

// One column scrolls just far enough; several columns scroll by whole columns, so that items keep
// their rows. With 5 rows, 3 columns and TopItem 0, focusing 17 gives 17 - 2 - 10 = 5, which puts
// the item in the last column. With one column, focusing 7 gives 3.
void TListViewer::ScrollToFocused() {
  int rows = std::max(Size.y, 1);
  if (Focused < TopItem) {
    TopItem = NumCols == 1 ? Focused : Focused - Focused % rows;
  } else if (Focused >= TopItem + rows * NumCols) {
    TopItem = NumCols == 1 ? Focused - rows + 1 : Focused - Focused % rows - rows * (NumCols - 1);
  }
  TopItem = std::max(TopItem, 0);
}

// Does not check item; callers that may be out of range go through FocusItemNum. Focused is set
// before the bar's value, because HandleEvent answers a change of the bar by focusing its value.
void TListViewer::FocusItem(int item) {
  Focused = item;
  ScrollToFocused();
  if (VScrollBar != nullptr) VScrollBar->SetValue(item);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  // An empty list would give std::clamp an upper bound below the lower one, which is undefined.
  if (Range <= 0) return;
  FocusItem(std::clamp(item, 0, Range - 1));
}

std::string TListViewer::GetText(int, int) { return {}; }

bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int aRange) {
  Range = std::max(aRange, 0);
  // Focused is brought into the new range before scrolling, since ScrollToFocused relies on it.
  // Shrinking from 20 items to 8 with item 15 focused moves the focus to 7.
  if (Focused >= Range) Focused = Range > 0 ? Range - 1 : 0;
  if (Range == 0) {
    TopItem = 0;
  } else {
    ScrollToFocused();
  }
  if (VScrollBar != nullptr) {
    VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
  } else {
    DrawView();
  }
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Other state bits affect neither the bars nor the colours, so they cause no redraw here.
  if ((aState & (sfSelected | sfActive | sfVisible)) == 0) return;
  bool show = GetState(sfActive) && GetState(sfVisible);
  for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
    if (bar == nullptr) continue;
    if (show) {
      bar->Show();
    } else {
      bar->Hide();
    }
  }
  DrawView();
}

// May return an index at or past Range for a blank cell; the callers clamp it or compare it with
// Range.
int TListViewer::ItemAt(TPoint local) const {
  return local.y + Size.y * (local.x / ColumnWidth()) + TopItem;
}

void TListViewer::HandleMouse(TEvent& event) {
  // Read before the loop below, where MouseEvent overwrites event.
  bool doubleClick = event.mouse.doubleClick;
  bool inView = MouseInView(event.mouse.where);
  int newItem = inView ? ItemAt(MakeLocal(event.mouse.where)) : Focused;
  FocusItemNum(newItem);
  if (doubleClick) {
    // FocusItemNum has moved a click on blank space to the last item, so the unclamped index is
    // tested: a double click below the items chooses nothing.
    if (inView && newItem < Range) SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    TPoint mouse = MakeLocal(event.mouse.where);
    if (MouseInView(event.mouse.where)) {
      newItem = ItemAt(mouse);
    } else if (event.what == evMouseAuto) {
      // Held outside the list: keep scrolling towards the pointer.
      newItem = Focused;
      if (NumCols == 1) {
        if (mouse.y < 0) newItem = Focused - 1;
        if (mouse.y >= Size.y) newItem = Focused + 1;
      } else if (mouse.x < 0) {
        newItem = Focused - Size.y;
      } else if (mouse.x >= Size.x) {
        newItem = Focused + Size.y;
      } else if (mouse.y < 0) {
        // Goes to the top of the focused column, and the branch below to its bottom: with Size.y 5
        // and item 17 focused, 15 and 19.
        newItem = Focused - Focused % Size.y;
      } else if (mouse.y >= Size.y) {
        newItem = Focused - Focused % Size.y + Size.y - 1;
      }
    } else {
      // Plain moves outside the view are skipped, so scrolling there follows the auto events, not
      // how much the pointer moves.
      continue;
    }
    if (newItem != Focused) FocusItemNum(newItem);
  }
  ClearEvent(event);
}

// Keys it does not use return without ClearEvent, leaving the event for others. The targets may
// overshoot, since FocusItemNum clamps them: PgDn near the end lands on the last item.
void TListViewer::HandleKey(TEvent& event) {
  int page = Size.y * NumCols;
  int newItem = Focused;
  if (event.keyDown.charCode == ' ' && Focused < Range) {
    SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  switch (event.keyDown.keyCode) {
    case kbUp: newItem = Focused - 1; break;
    case kbDown: newItem = Focused + 1; break;
    case kbRight:
      // Left and Right mean nothing in one column and stay unhandled.
      if (NumCols == 1) return;
      newItem = Focused + Size.y;
      break;
    case kbLeft:
      if (NumCols == 1) return;
      newItem = Focused - Size.y;
      break;
    case kbPgDn: newItem = Focused + page; break;
    case kbPgUp: newItem = Focused - page; break;
    case kbHome: newItem = TopItem; break;
    case kbEnd: newItem = TopItem + page - 1; break;
    case kbCtrlPgDn: newItem = Range - 1; break;
    case kbCtrlPgUp: newItem = 0; break;
    default: return;
  }
  FocusItemNum(newItem);
  ClearEvent(event);
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      HandleMouse(event);
      break;
    case evMouseWheel:
      // With several columns a notch moves one whole column, so the focus keeps its row.
      FocusItemNum(Focused + event.mouse.wheel * (NumCols == 1 ? kWheelStep : Size.y));
      ClearEvent(event);
      break;
    case evKeyDown:
      HandleKey(event);
      break;
    case evBroadcast:
      if ((Options & ofSelectable) == 0) break;
      // A viewer without a bar holds a null pointer, which a broadcast with a null infoPtr would
      // match; hence the null test.
      if (event.message.command == cmScrollBarClicked &&
          (event.message.infoPtr == HScrollBar || event.message.infoPtr == VScrollBar) &&
          event.message.infoPtr != nullptr) {
        Select();
      } else if (event.message.command == cmScrollBarChanged && event.message.infoPtr != nullptr) {
        if (event.message.infoPtr == VScrollBar) {
          FocusItemNum(VScrollBar->Value);
          // FocusItemNum returns early for an empty list, so the redraw is asked for here as well.
          DrawView();
        } else if (event.message.infoPtr == HScrollBar) {
          // Draw reads the horizontal bar's value itself, so a redraw is enough.
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}
