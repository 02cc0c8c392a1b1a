// TLabel: a caption that focuses its linked control and lights up while that control has the
// focus.
#include "framework/dialogs/label.h"

#include "framework/dialogs/hot_key.h"
#include "framework/objects/stream.h"
#include "framework/views/group.h"

// Draws a caption and gives the focus to the linked control on a click or hot key. The label
// itself does not ask whether the control is focused while drawing: focus broadcasts update Light,
// and Draw picks its colours from that. Pre- and post-processing let it see keys meant for the
// focused view.
TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

TLabel::TLabel(TStream& s) : TStaticText(s) { GetPeerViewPtr(s, Link); }

void TLabel::Store(TStream& s) const {
  TStaticText::Store(s);
  PutPeerViewPtr(s, Link);
}

TPalette TLabel::GetPalette() const { return TPalette("\x07\x08\x09\x09", 4); }

void TLabel::Draw() {
  // The low byte selects the colour of normal text, the high byte that of the hot letter.
  const uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(color), Size.x);
  b.MoveCStr(1, Text, color);
  WriteLine(0, 0, Size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (Link != nullptr && (Link->Options & ofSelectable) && !(Link->State & sfDisabled)) {
    Link->Focus();
  }
  // Cleared even if the link is missing, disabled or not selectable, so the click or key goes no
  // further.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    // A plain letter counts only after the focused view has left it unhandled; otherwise typing
    // into an input line would jump to another control.
    const bool plain = Owner != nullptr && Owner->Phase == phPostProcess;
    if (MatchesHotKey(event, HotKey(Text), plain)) FocusLink(event);
  } else if (event.what == evBroadcast && (event.message.command == cmReceivedFocus ||
                                           event.message.command == cmReleasedFocus)) {
    const bool light = Link != nullptr && (Link->State & sfFocused);
    if (light != Light) {
      Light = light;
      DrawView();
    }
  }
}
