// THistory: the small button (DEh 19h DDh, "▐↓▌") beside an input line (Link) that opens the
// history list HistoryId of that line. A click on it, or Down while the line has the focus,
// records the line's text, opens a THistoryWindow over the line (from the row above it down to
// the sixth row below it, a column wider on each side, within the owner and above its bottom
// row), focused on the newest entry that differs from the line's text, and, when an entry is
// chosen, puts it into the line with all of it selected. The line's text is also recorded when
// the line loses the focus and when a button of the dialog fires (cmRecordHistory).
//
// Stored form (id 19): the view header; Link as a reference to a view of the same group
// (uint16); HistoryId (uint16).
#pragma once

#include <cstdint>
#include <memory>

#include "framework/views/view.h"

class TInputLine;
class THistoryWindow;

// Palette: 1 arrow, 2 sides (the dialog's history button entries).
inline constexpr TPalette cpHistory{"\x16\x17", 2};

inline constexpr uint16_t idHistory = 19;

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);
  explicit THistory(TStream& s);

  uint16_t ObjType() const override { return idHistory; }
  void Store(TStream& s) const override;

  TInputLine* Link = nullptr;
  uint16_t HistoryId = 0;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The window that lists the entries, made for bounds (owner coordinates).
  virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
  // Adds the line's text to the history list.
  void RecordHistory();

 private:
  void OpenList();
};
