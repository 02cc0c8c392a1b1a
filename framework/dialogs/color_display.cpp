// TColorDisplay: the sample text of the colour dialog.
#include "framework/dialogs/color_display.h"

#include "framework/dialogs/color_group.h"
#include "framework/objects/stream.h"
#include "framework/views/group.h"

// Shows a sample text in an attribute byte that belongs to someone else and edits that byte in
// place. SetColor picks the byte and broadcasts its value to the owner's views; colour change
// broadcasts then replace one half of it. The byte must outlive its use here, or SetColor(nullptr)
// must come first.
TColorDisplay::TColorDisplay(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(text) {
  EventMask |= evBroadcast;
}

TColorDisplay::TColorDisplay(TStream& s) : TView(s) { Text = s.ReadStr(); }

void TColorDisplay::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Text);
}

void TColorDisplay::Draw() {
  uint8_t attr = Color != nullptr ? *Color : errorAttr;
  TDrawBuffer b;
  for (int x = 0; x < Size.x; ++x) {
    char ch = Text.empty() ? ' ' : Text[static_cast<size_t>(x) % Text.size()];
    b[x] = TCell{static_cast<uint8_t>(ch), attr};
  }
  WriteLine(0, 0, Size.x, Size.y, b);
}

void TColorDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what != evBroadcast || Color == nullptr) return;
  // A colour fills four bits: with 0x1E shown, background 4 gives 0x4E and foreground 7 gives
  // 0x17.
  uint8_t value = event.message.infoByte & 0x0F;
  if (event.message.command == cmColorBackgroundChanged) {
    *Color = static_cast<uint8_t>((*Color & 0x0F) | (value << 4));
    DrawView();
  } else if (event.message.command == cmColorForegroundChanged) {
    *Color = static_cast<uint8_t>((*Color & 0xF0) | value);
    DrawView();
  }
}

void TColorDisplay::SetColor(uint8_t* aColor) {
  Color = aColor;
  if (Color != nullptr) Message(Owner, evBroadcast, cmColorSet, static_cast<int32_t>(*Color));
  DrawView();
}
