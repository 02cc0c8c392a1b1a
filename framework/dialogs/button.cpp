// TButton: drawing with a shadow, pressing by mouse and keys, and the default-button protocol.
#include "framework/dialogs/button.h"

#include <algorithm>

#include "framework/dialogs/hot_key.h"
#include "framework/objects/stream.h"
#include "framework/views/group.h"

namespace {
// Shadow characters: the right edge of the top row, the right edge below it, the bottom row.
constexpr char kShadowTop = '\xDC';
constexpr char kShadowSide = '\xDB';
constexpr char kShadowBottom = '\xDF';
}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault(flags & bfDefault) {
  // Pre- and post-processing let the button see its shortcut while another view has the focus.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

TButton::TButton(TStream& s) : TView(s) {
  Title = s.ReadStr();
  Command = s.ReadU16();
  Flags = s.ReadU8();
  AmDefault = s.ReadU8() != 0;
  // The current command set decides, not the disabled bit that was stored with the view.
  if (CommandEnabled(Command)) {
    State &= ~sfDisabled;
  } else {
    State |= sfDisabled;
  }
}

// The field order must match the reads in the stream constructor.
void TButton::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Title);
  s.WriteU16(Command);
  s.WriteU8(Flags);
  s.WriteU8(AmDefault ? 1 : 0);
}

// 1 normal, 2 default, 3 selected, 4 disabled, 5-7 shortcut, 8 shadow.
TPalette TButton::GetPalette() const { return TPalette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8); }

void TButton::Draw() { DrawState(false); }

// Each colour pair holds the text colour in the low byte and the shortcut's in the high byte.
// Disabled wins over selected, and selected over default.
void TButton::DrawState(bool down) {
  uint16_t colors;
  if (State & sfDisabled) {
    colors = GetColor(0x0404);
  } else if ((State & sfActive) && (State & sfSelected)) {
    colors = GetColor(0x0703);
  } else if ((State & sfActive) && AmDefault) {
    colors = GetColor(0x0602);
  } else {
    colors = GetColor(0x0501);
  }
  const uint8_t body = static_cast<uint8_t>(colors);
  const uint8_t shadow = static_cast<uint8_t>(GetColor(8));
  const int s = Size.x - 1;
  // Heights 2 and 3 give row 0, height 4 gives row 1; the last row belongs to the shadow.
  const int titleRow = Size.y / 2 - 1;
  TDrawBuffer b;
  for (int y = 0; y + 1 < Size.y; ++y) {
    // Pushed in, the face moves one column right over the shadow.
    const int first = down ? 2 : 1;
    b.MoveChar(0, ' ', body, Size.x);
    if (y == titleRow && !Title.empty()) {
      // For width 12 and a two-character title, s is 11 and the indent (11 - 2 - 1) / 2 = 4, so
      // the title starts at column 5, or 6 when pushed in. A title too long to centre keeps an
      // indent of 1.
      const int indent = (Flags & bfLeftJust) ? 1 : std::max(1, (s - CStrLen(Title) - 1) / 2);
      b.MoveCStr(first + indent, Title, colors);
    }
    b.MoveChar(0, ' ', shadow, first);
    if (!down) b.MoveChar(s, y == 0 ? kShadowTop : kShadowSide, shadow, 1);
    WriteLine(0, y, Size.x, 1, b);
  }
  if (Size.y > 0) {
    b.MoveChar(0, ' ', shadow, 2);
    b.MoveChar(2, down ? ' ' : kShadowBottom, shadow, s - 1);
    WriteLine(0, Size.y - 1, Size.x, 1, b);
  }
}

void TButton::HandleEvent(TEvent& event) {
  // The face without the shadow takes the clicks.
  TRect face = GetExtent();
  face.a.x += 1;
  face.b.x -= 1;
  face.b.y -= 1;
  // A click on the shadow is cleared here, before the base class or the switch can act on it.
  if (event.what == evMouseDown && !face.Contains(MakeLocal(event.mouse.where))) {
    ClearEvent(event);
  }
  if (Flags & bfGrabFocus) TView::HandleEvent(event);

  switch (event.what) {
    case evMouseDown:
      if (!(State & sfDisabled)) {
        bool down = false;
        // The first turn handles the press itself; later ones follow the mouse until release. Only
        // crossing the edge of the face redraws, and a release outside leaves down false, so
        // nothing is pressed.
        do {
          const bool inside = face.Contains(MakeLocal(event.mouse.where));
          if (inside != down) {
            down = inside;
            DrawState(down);
          }
        } while (MouseEvent(event, evMouseMove));
        if (down) {
          DrawState(false);
          Press();
        }
      }
      ClearEvent(event);
      break;
    case evKeyDown: {
      // The bare letter counts only in the post-process phase, after the focused view has had its
      // chance to use it as text.
      const bool plain = Owner != nullptr && Owner->Phase == phPostProcess;
      if (MatchesHotKey(event, HotKey(Title), plain) ||
          ((State & sfFocused) && event.keyDown.charCode == ' ')) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (AmDefault && !(State & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // The bfDefault button gives up its role when another grabs it and takes it back on
          // release.
          if (Flags & bfDefault) {
            AmDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !CommandEnabled(Command);
          if (disabled != ((State & sfDisabled) != 0)) {
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Called as focus comes and goes. A bfDefault button returns at once, since it changes only in
// answer to these broadcasts from the others.
void TButton::MakeDefault(bool enable) {
  if (Flags & bfDefault) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

// The history broadcast goes out before the command. With bfBroadcast the owner's views get the
// command during this call; otherwise it is queued and handled after Press returns.
void TButton::Press() {
  Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  if (Flags & bfBroadcast) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    TEvent e;
    e.what = evCommand;
    e.message.command = Command;
    e.message.infoPtr = this;
    PutEvent(e);
  }
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // DrawState picks its colours from these two bits, so a change of either needs a redraw.
  if (aState & (sfSelected | sfActive)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}
