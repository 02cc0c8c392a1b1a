// TListViewer: a scrolling list of Range items in NumCols columns, one of which is focused. The
// texts come from GetText, which descendants override; the viewer itself holds no items.
//
// Items run down each column, then on to the next: the item in row r of column c is
// TopItem + c * Size.y + r. Each column is Size.x / NumCols + 1 cells wide, its text starts one
// cell in, and a divider (B3h) ends it. Invariant while Range > 0: 0 <= Focused < Range and the
// focused item lies on the visible page (TopItem <= Focused < TopItem + Size.y * NumCols).
//
// Keys: Up, Down, Left and Right (between columns), PgUp, PgDn, Home and End (first and last
// item of the page), Ctrl-PgUp and Ctrl-PgDn (first and last item), Space selects the focused
// item. The mouse focuses the item under it; dragging follows, and holding the button above or
// below the list (beside it for several columns) keeps scrolling; a double click selects. The
// wheel moves the focus. Selecting broadcasts cmListItemSelected (infoPtr: the viewer) to the
// owner. The vertical scroll bar's value is Focused; the horizontal one shifts the texts.
//
// Stored form (id 5): the view header; the horizontal and the vertical scroll bar as references
// to views of the same group (2 x uint16, 0 for none); NumCols, TopItem, Focused, Range
// (4 x int16). NumCols below 1 or a negative TopItem, Focused or Range is a stream error.
#pragma once

#include <cstdint>
#include <string>

#include "framework/views/view.h"

class TScrollBar;

// Palette: 1 active, 2 inactive, 3 focused, 4 selected, 5 divider (dialog list entries).
inline constexpr TPalette cpListViewer{"\x1A\x1A\x1B\x1C\x1D", 5};

inline constexpr uint16_t idListViewer = 5;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  explicit TListViewer(TStream& s);

  uint16_t ObjType() const override { return idListViewer; }
  void Store(TStream& s) const override;

  TScrollBar* HScrollBar = nullptr;
  TScrollBar* VScrollBar = nullptr;
  int NumCols = 1;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

  // Focuses item and scrolls so that it is on the page; the vertical scroll bar follows and the
  // viewer is redrawn.
  virtual void FocusItem(int item);
  // The text of item, at most maxLen characters; empty here.
  virtual std::string GetText(int item, int maxLen);
  // Whether item is drawn as selected: here, the focused item.
  virtual bool IsSelected(int item);
  // Tells the owner that item was chosen (cmListItemSelected broadcast).
  virtual void SelectItem(int item);
  // Sets the number of items; the focus moves to the last item when it lay beyond the new range.
  void SetRange(int aRange);
  // FocusItem with item kept within 0 .. Range-1; nothing for an empty list.
  void FocusItemNum(int item);

 private:
  int ColumnWidth() const { return Size.x / NumCols + 1; }
  // Moves TopItem so that the focused item is on the page.
  void ScrollToFocused();
  // The item under a point of the view.
  int ItemAt(TPoint local) const;
  void HandleMouse(TEvent& event);
  void HandleKey(TEvent& event);
};
