// TStatusLine: drawing items and hint, key bindings and mouse presses, help-context tracking.
#include "framework/menus/status_line.h"

#include "framework/menus/status_def.h"
#include "framework/objects/stream.h"

namespace {
// Shows the items for the current help context in one row and turns keys and mouse presses into
// commands. TakeHelpCtx copies the top view's context to HelpCtx, and FindItems points Items into
// the list that Defs owns; drawing and the mouse work from Items, while a key press looks up its
// definition afresh. DrawSelect and ItemMouseIsIn must count columns alike, or a press would reach
// another item than the one shown under it.
constexpr char kHintSeparator[] = "\xB3 ";
}

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

TStatusLine::TStatusLine(TStream& s) : TView(s) {
  Defs = LoadStatusDefs(s);
  // Needs both the HelpCtx from the view header and Defs. Without definitions Items is simply
  // nullptr.
  FindItems();
}

void TStatusLine::Store(TStream& s) const {
  TView::Store(s);
  StoreStatusDefs(s, Defs.get());
}

TPalette TStatusLine::GetPalette() const { return cpStatusLine; }

void TStatusLine::FindItems() {
  const TStatusDef* def = FindStatusDef(Defs.get(), HelpCtx);
  Items = def ? def->Items.get() : nullptr;
}

std::string TStatusLine::Hint(uint16_t) { return {}; }

bool TStatusLine::TakeHelpCtx() {
  TView* top = TopView();
  uint16_t h = top ? top->GetHelpCtx() : uint16_t{hcNoContext};
  // An unchanged context ends here, so Update on an idle pass does not redraw.
  if (HelpCtx == h) return false;
  HelpCtx = h;
  FindItems();
  return true;
}

void TStatusLine::Update() {
  if (TakeHelpCtx()) DrawView();
}

void TStatusLine::Draw() {
  TakeHelpCtx();
  DrawSelect(nullptr);
}

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  TDrawBuffer b;
  uint16_t cNormal = GetColor(0x0301);
  uint16_t cSelect = GetColor(0x0604);
  uint16_t cNormDisabled = GetColor(0x0202);
  uint16_t cSelDisabled = GetColor(0x0505);
  b.MoveChar(0, ' ', static_cast<uint8_t>(cNormal), Size.x);
  int i = 0;
  for (const TStatusItem* t = Items; t; t = t->Next.get()) {
    if (t->Text.empty()) continue;
    int l = CStrLen(t->Text);
    if (i + l < Size.x) {
      uint16_t color = CommandEnabled(t->Command) ? (t == selected ? cSelect : cNormal)
                                                  : (t == selected ? cSelDisabled : cNormDisabled);
      b.MoveChar(i, ' ', static_cast<uint8_t>(color), 1);
      b.MoveCStr(i + 1, t->Text, color);
      b.MoveChar(i + l + 1, ' ', static_cast<uint8_t>(color), 1);
    }
    // Advances even past an item left undrawn, as ItemMouseIsIn does. "~F1~ Help" has 7 visible
    // characters and takes 9 columns, so the next item starts 9 further on.
    i += l + 2;
  }
  // Leaves room for the separator and at least one character. With 80 columns and i at 70, the
  // hint starts at 72 and is cut to 8 characters.
  if (i < Size.x - 2) {
    std::string hint = Hint(HelpCtx);
    if (!hint.empty()) {
      b.MoveStr(i, kHintSeparator, static_cast<uint8_t>(cNormal));
      i += 2;
      if (static_cast<int>(hint.size()) + i > Size.x) hint.resize(static_cast<size_t>(Size.x - i));
      b.MoveStr(i, hint, static_cast<uint8_t>(cNormal));
    }
  }
  WriteLine(0, 0, Size.x, 1, b);
}

TStatusItem* TStatusLine::ItemMouseIsIn(TPoint mouse) {
  if (mouse.y != 0) return nullptr;
  int i = 0;
  for (TStatusItem* t = Items; t; t = t->Next.get()) {
    if (t->Text.empty()) continue;
    int k = i + CStrLen(t->Text) + 2;
    if (mouse.x >= i && mouse.x < k) return t;
    i = k;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      TStatusItem* t = nullptr;
      do {
        TStatusItem* under = ItemMouseIsIn(MakeLocal(event.mouse.where));
        // Redraws only when the pointer comes to another item or leaves them all.
        if (under != t) DrawSelect(t = under);
      } while (MouseEvent(event, evMouseMove));
      // The release may be elsewhere than the last move, so its own position decides.
      if (event.what == evMouseUp) t = ItemMouseIsIn(MakeLocal(event.mouse.where));
      if (t && CommandEnabled(t->Command)) {
        event.what = evCommand;
        event.message.command = t->Command;
        event.message.infoPtr = nullptr;
        PutEvent(event);
      }
      ClearEvent(event);
      DrawView();
      break;
    }
    case evKeyDown: {
      // A key typed ahead may come before the idle pass that shows a new top view's definition:
      // it is bound by the definition of the top view it reaches.
      TView* top = TopView();
      const TStatusDef* def = FindStatusDef(Defs.get(), top ? top->GetHelpCtx() : HelpCtx);
      for (TStatusItem* t = def ? def->Items.get() : nullptr; t; t = t->Next.get()) {
        // Items with an empty Text are matched too. The event is changed in place and not cleared,
        // so it goes on from here as the command.
        if (event.keyDown.keyCode == t->KeyCode && CommandEnabled(t->Command)) {
          event.what = evCommand;
          event.message.command = t->Command;
          event.message.infoPtr = nullptr;
          return;
        }
      }
      break;
    }
    case evBroadcast:
      // The colours come from CommandEnabled at drawing time, so a redraw is all that is needed.
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}
