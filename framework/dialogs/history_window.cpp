// The pop-up list of a history list: viewer and window (behaviour in history_window.h).
#include "framework/dialogs/history_window.h"

#include <algorithm>

#include "framework/dialogs/history_store.h"
#include "framework/views/keys.h"
#include "framework/views/scroll_bar.h"

// Shows one history list as a modal pop-up. The window builds two scroll bars and lays a viewer
// over its interior; the viewer copies no entries but asks the shared store for them by history id
// whenever it needs a row or a width. Enter, Esc and double clicks end the modal state in the
// viewer, a click outside ends it in the window, and GetSelection gives the text of the focused
// row.
THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar,
                               TScrollBar* vScrollBar, uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
  SetRange(HistoryCount(HistoryId));
  // The upper limit grows with the longest entry: 40 characters in a view 20 columns wide give 0
  // to 23.
  if (HScrollBar != nullptr) HScrollBar->SetRange(0, HistoryWidth() - Size.x + 3);
}

TPalette THistoryViewer::GetPalette() const { return cpHistoryViewer; }

std::string THistoryViewer::GetText(int item, int maxLen) {
  // A negative maxLen is raised to 0 first; cast to size_t as it is, it would become a huge length
  // and return the whole text.
  return HistoryStr(HistoryId, item).substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

int THistoryViewer::HistoryWidth() const {
  int width = 0;
  int count = HistoryCount(HistoryId);
  for (int i = 0; i < count; ++i) {
    width = std::max(width, static_cast<int>(HistoryStr(HistoryId, i).size()));
  }
  return width;
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.what == evMouseDown && event.mouse.doubleClick) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
    EndModal(cmOK);
    ClearEvent(event);
  } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
             (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
  Flags = wfClose;
  TRect vBounds(Size.x - 1, 1, Size.x, Size.y - 1);
  auto* vBar = Insert(std::make_unique<TScrollBar>(vBounds));
  vBar->GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  vBar->Options |= ofPostProcess;
  TRect hBounds(2, Size.y - 1, Size.x - 2, Size.y);
  auto* hBar = Insert(std::make_unique<TScrollBar>(hBounds));
  hBar->GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  hBar->Options |= ofPostProcess;
  TRect r = GetExtent();
  r.Grow(-1, -1);
  Viewer = Insert(std::make_unique<THistoryViewer>(r, hBar, vBar, historyId));
  Viewer->GrowMode = gfGrowHiX | gfGrowHiY;
}

TPalette THistoryWindow::GetPalette() const { return cpHistoryWindow; }

void THistoryWindow::HandleEvent(TEvent& event) {
  // Tested before the base class gets the event, so that an outside click cancels instead of being
  // handled as an ordinary window click.
  if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

std::string THistoryWindow::GetSelection() {
  // With Range 0 there is no focused entry to ask for. The limit 255 cuts nothing, because a store
  // record has a one-byte length.
  if (Viewer == nullptr || Viewer->Range == 0) return {};
  return Viewer->GetText(Viewer->Focused, 255);
}
