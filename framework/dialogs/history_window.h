// THistoryViewer and THistoryWindow: the pop-up list of a history list (history_store.h) that
// THistory opens under its input line.
//
// The viewer lists the entries of one history id, newest first, focused on the first. Enter or
// a double click ends the window with cmOK, Esc or cmCancel with cmCancel; a click outside the
// window cancels it too. A horizontal scroll bar reaches the end of the longest entry. Neither
// class is stored.
#pragma once

#include <cstdint>
#include <string>

#include "framework/dialogs/list_viewer.h"
#include "framework/views/window.h"

// Viewer palette into the window's: 1 and 2 normal, 3 focused, 4 selected, 5 divider.
inline constexpr TPalette cpHistoryViewer{"\x06\x06\x07\x06\x06", 5};
// Window palette into the dialog's: frame (input line colours), history scroll bar, entries.
inline constexpr TPalette cpHistoryWindow{"\x13\x13\x15\x18\x19\x13\x14\x13", 8};

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 uint8_t historyId);

  uint16_t ObjType() const override { return idNotStored; }

  uint8_t HistoryId;

  TPalette GetPalette() const override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  // The length of the longest entry.
  int HistoryWidth() const;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);

  uint16_t ObjType() const override { return idNotStored; }

  THistoryViewer* Viewer = nullptr;

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The focused entry; empty when the list is empty.
  std::string GetSelection();
};
