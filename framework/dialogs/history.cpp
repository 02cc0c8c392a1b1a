// THistory: the history button of an input line (behaviour in history.h).
#include "framework/dialogs/history.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/history_store.h"
#include "framework/dialogs/history_window.h"
#include "framework/dialogs/input_line.h"
#include "framework/objects/stream.h"
#include "framework/views/group.h"
#include "framework/views/keys.h"

// Links an input line to the shared store of earlier entries. Events either record the line's text
// or open a window of entries, whose selection is written back to the line on cmOK. The store is
// addressed by the low byte of HistoryId, so ids 1 and 257 would share one list. Link is a plain
// pointer to a line that this view does not own.
THistory::THistory(const TRect& bounds, TInputLine* link, uint16_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Post-processing lets the button see the Down key although the focus is in the line.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

THistory::THistory(TStream& s) : TView(s) {
  GetPeerViewPtr(s, Link);
  HistoryId = s.ReadU16();
}

void THistory::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, Link);
  s.WriteU16(HistoryId);
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, Size.x, Size.y, b);
}

TPalette THistory::GetPalette() const { return cpHistory; }

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
  auto w = std::make_unique<THistoryWindow>(bounds, static_cast<uint8_t>(HistoryId));
  w->HelpCtx = Link->HelpCtx;
  return w;
}

void THistory::RecordHistory() {
  if (Link != nullptr) HistoryAdd(static_cast<uint8_t>(HistoryId), Link->Data);
}

void THistory::OpenList() {
  // If the line cannot take the focus, nothing is recorded or opened.
  if (!Link->Focus()) return;
  RecordHistory();
  TRect r = Link->GetBounds();
  // A line at (3, 2, 38, 3) gives (2, 1, 39, 10), and after the last step a window ending before
  // row 9.
  r.a.x--;
  r.b.x++;
  r.b.y += 7;
  r.a.y--;
  r.Intersect(Owner->GetExtent());
  // Done after the clipping, so the owner's bottom row stays free even when the list was cut off
  // there.
  r.b.y--;
  if (r.Empty()) return;
  std::unique_ptr<THistoryWindow> window = InitHistoryWindow(r);
  if (!window) return;
  // The newest entry is the line's own text, just recorded: the next older one is offered.
  THistoryViewer* viewer = window->Viewer;
  if (viewer != nullptr && viewer->Range > 1 &&
      HistoryStr(static_cast<uint8_t>(HistoryId), 0) == Link->Data.substr(0, 255)) {
    viewer->FocusItem(1);
  }
  // The window is still owned here, so its selection can be read after the modal run has ended.
  if (Owner->ExecView(window.get()) == cmOK) Link->SetText(window->GetSelection());
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // OpenList uses both pointers without testing them, so this check has to come first.
  if (Link == nullptr || Owner == nullptr) return;
  if (event.what == evMouseDown ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbDown && Link->GetState(sfFocused))) {
    OpenList();
    ClearEvent(event);
  } else if (event.what == evBroadcast) {
    if ((event.message.command == cmReleasedFocus && event.message.infoPtr == Link) ||
        event.message.command == cmRecordHistory) {
      RecordHistory();
    }
  }
}
