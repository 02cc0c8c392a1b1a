// TDialog: the keyboard conventions of dialogs and the raising of first-version stored dialogs.
#include "framework/dialogs/dialog.h"

#include "framework/objects/stream.h"
#include "framework/views/keys.h"

// Gives a window the look and keyboard habits of a dialog. Esc and Enter are not acted on directly
// but queued as new events, so Esc returns as cmCancel and then ends a modal dialog through the
// same handler. A dialog read in the first layout gets another palette after loading, and the
// number it was read with is kept aside for storing.
TDialog::TDialog(const TRect& bounds, std::string_view title)
    : TWindow(bounds, title, wnNoNumber) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = dpGrayDialog;
  Options |= ofVersion20;
}

// The base must have read Palette before loadedPalette_ copies it, and the copy must be taken
// before the body sets gray.
TDialog::TDialog(TStream& s) : TWindow(s), loadedPalette_(Palette) {
  if ((Options & ofVersion) == ofVersion10) {
    Palette = dpGrayDialog;
    Options |= ofVersion20;
  }
}

// A first-version dialog keeps the palette number it was stored with as long as nothing but
// the raise to gray changed it.
int16_t TDialog::StoredPalette() const {
  if (StoredLayout() == ofVersion10 && Palette == dpGrayDialog) return loadedPalette_;
  return Palette;
}

void TDialog::CalcBounds(TRect& bounds, TPoint delta) {
  if ((GrowMode & gfGrowAll) == 0) {
    bounds = GetBounds();
    return;
  }
  TWindow::CalcBounds(bounds, delta);
}

TPalette TDialog::GetPalette() const {
  switch (Palette) {
    case dpBlueDialog:
      return cpBlueDialog;
    case dpCyanDialog:
      return cpCyanDialog;
    // A palette number outside the three known ones is shown as gray.
    default:
      return cpGrayDialog;
  }
}

void TDialog::HandleEvent(TEvent& event) {
  // The window handles the event first; a key it has used and cleared no longer turns into
  // cmCancel or cmDefault below.
  TWindow::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc || event.keyDown.keyCode == kbEnter) {
        const bool esc = event.keyDown.keyCode == kbEsc;
        TEvent e;
        e.what = esc ? evCommand : evBroadcast;
        e.message.command = esc ? cmCancel : cmDefault;
        e.message.infoPtr = nullptr;
        PutEvent(e);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // When the dialog is not modal the command stays uncleared, so others can still handle
          // it.
          if (State & sfModal) {
            EndModal(event.message.command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // On cmCancel the controls are not even asked, so unacceptable input cannot hold the user in the
  // dialog.
  return command == cmCancel || TGroup::Valid(command);
}
