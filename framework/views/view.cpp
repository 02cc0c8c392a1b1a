// TView: geometry, drawing, state, selection, events, modal execution and the command set.
#include "framework/views/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "framework/views/group.h"

TView* TheTopView = nullptr;
TCommandSet TView::curCommandSet = TCommandSet::All();
bool TView::commandSetChanged = false;

namespace {

// Views already taken from their owner and waiting to be freed. Being a function-local static, the
// list is built on first use and does not depend on the initialization order of other globals.
std::vector<TView*>& PendingDestroy() {
  static std::vector<TView*> pending;
  return pending;
}

// v bounded below by lo and above by hi; lo wins when they cross.
int Range(int v, int lo, int hi) { return std::max(std::min(v, hi), lo); }

}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  if (Owner != nullptr) Owner->Delete(this);
  // TopView and EndModal follow this pointer, so it must not outlive the view.
  if (TheTopView == this) TheTopView = nullptr;
}

// ---- geometry ----

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }

TRect TView::GetExtent() const { return TRect(0, 0, Size.x, Size.y); }

// Adds the origin of the view and of each owner up to the root. With a view at (3, 2) in a window
// at (10, 5) under a root at (0, 0), the point (1, 1) becomes (14, 8). MakeLocal undoes this.
TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) p += v->Origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) p -= v->Origin;
  return p;
}

bool TView::MouseInView(TPoint where) const { return GetExtent().Contains(MakeLocal(where)); }

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.a;
  Size = bounds.b - bounds.a;
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  auto grow = [this](int& edge, int ownerSize, int d) {
    // The owner already has its new size, so the old one is recovered by subtracting the change.
    // Without gfGrowRel, or when there was no old size to divide by, the edge simply shifts by d.
    int oldSize = ownerSize - d;
    if ((GrowMode & gfGrowRel) == 0 || oldSize <= 0) {
      edge += d;
    } else {
      // Scales the edge with the owner; adding half of oldSize rounds to nearest. An edge at 10 in
      // an owner going from 80 to 100 gives (1000 + 40) / 80 = 13.
      edge = (edge * ownerSize + oldSize / 2) / oldSize;
    }
  };
  int sx = Owner != nullptr ? Owner->Size.x : Size.x;
  int sy = Owner != nullptr ? Owner->Size.y : Size.y;
  if (GrowMode & gfGrowLoX) grow(bounds.a.x, sx, delta.x);
  if (GrowMode & gfGrowHiX) grow(bounds.b.x, sx, delta.x);
  if (GrowMode & gfGrowLoY) grow(bounds.a.y, sy, delta.y);
  if (GrowMode & gfGrowHiY) grow(bounds.b.y, sy, delta.y);
  KeepSizeWithinLimits(bounds);
}

void TView::KeepSizeWithinLimits(TRect& bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + Range(bounds.b.x - bounds.a.x, min.x, max.x);
  bounds.b.y = bounds.a.y + Range(bounds.b.y - bounds.a.y, min.y, max.y);
}

// Repaints only the view at its new place. Cells it has left are not restored here; Locate does
// that for its callers.
void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{0, 0};
  if (Owner != nullptr) {
    max = Owner->Size;
  } else {
    max = TPoint{SHRT_MAX, SHRT_MAX};
  }
}

// A 10 x 5 view at (4, 3) has bounds (4, 3)-(14, 8). The box widens them to (3, 2)-(15, 9), and
// the shadow then moves the lower-right corner to (17, 10).
TRect TView::CoveredBounds() const {
  TRect r = GetBounds();
  if (Options & ofFramed) r.Grow(1, 1);
  if (GetState(sfShadow)) {
    r.b += shadowSize;
  }
  return r;
}

void TView::Locate(TRect bounds) {
  KeepSizeWithinLimits(bounds);
  // The old area must be taken before ChangeBounds overwrites Origin and Size; joined with the new
  // area below, it tells the owner which cells to repaint.
  TRect old = CoveredBounds();
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  if (Owner != nullptr && GetState(sfVisible)) {
    old.Union(CoveredBounds());
    DrawUnder(old);
  }
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.x, y + Size.y)); }


// ---- drawing ----

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), Size.x);
  WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::DrawView() {
  if (!Exposed()) return;
  Draw();
  // The box lies outside the view's extent, where an overridden Draw does not paint, so it is
  // added here after Draw.
  if (Options & ofFramed) DrawFrameBox();
}

void TView::DrawFrameBox() {
  const auto attr = static_cast<uint8_t>(Owner != nullptr ? Owner->GetColor(1) : errorAttr);
  const int w = Size.x + 2;
  TDrawBuffer b;
  b.MoveChar(0, '\xC4', attr, w);
  b.PutChar(0, '\xDA');
  b.PutChar(w - 1, '\xBF');
  WriteLine(-1, -1, w, 1, b);
  // The horizontal run from the top line is still in b, so only the two corners are replaced for
  // the bottom line.
  b.PutChar(0, '\xC0');
  b.PutChar(w - 1, '\xD9');
  WriteLine(-1, Size.y, w, 1, b);
  b.MoveChar(0, '\xB3', attr, 1);
  WriteLine(-1, 0, 1, Size.y, b);
  WriteLine(Size.x, 0, 1, Size.y, b);
}

bool TView::Exposed() const { return GetState(sfExposed) && Size.x > 0 && Size.y > 0; }

void TView::DrawUnder(const TRect& r) {
  if (Owner != nullptr) Owner->DrawSubViews(r);
}

TPalette TView::GetPalette() const { return {}; }

// Walks up the owners, using the result of each palette as the 1-based index into the next. If
// entry 1 of the view's palette is 6, entry 6 of the owner's palette is looked up next. Views with
// an empty palette are passed over, and what remains after the root is the screen attribute. An
// index of 0 or past the end of a palette gives errorAttr at once.
uint8_t TView::MapColor(uint8_t color) {
  if (color == 0) return errorAttr;
  for (TView* v = this; v != nullptr; v = v->Owner) {
    TPalette p = v->GetPalette();
    if (p.empty()) continue;
    if (color > p.size()) return errorAttr;
    color = static_cast<uint8_t>(p[color - 1]);
    if (color == 0) return errorAttr;
  }
  return color;
}

uint16_t TView::GetColor(uint16_t color) {
  uint16_t result = MapColor(static_cast<uint8_t>(color & 0xFF));
  // A zero high byte means that no second colour was asked for; it stays 0 instead of being mapped
  // to errorAttr.
  if ((color >> 8) != 0) result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(color >> 8)) << 8);
  return result;
}

// ---- cursor ----

void TView::SetCursor(int x, int y) { Cursor = TPoint{x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// ---- state and selection ----

void TView::SetState(uint16_t aState, bool enable) {
  if (enable) {
    State |= aState;
  } else {
    State &= static_cast<uint16_t>(~aState);
  }
  // The flag itself is already changed; the redraws and broadcasts below need an owner.
  if (Owner == nullptr) return;
  // Compares the whole argument, so a call that combines several flags changes State but triggers
  // none of these reactions. Set such flags one at a time.
  switch (aState) {
    case sfVisible:
      // Must come before DrawView, which draws nothing unless sfExposed is set. The call goes
      // through the virtual SetState, so overrides see the sfExposed change too.
      if (Owner->GetState(sfExposed)) SetState(sfExposed, enable);
      if (enable) {
        DrawView();
        if (GetState(sfShadow)) DrawUnder(CoveredBounds());
      } else {
        DrawUnder(CoveredBounds());
      }
      if (Options & ofSelectable) Owner->ResetCurrent();
      break;
    case sfShadow:
      // CoveredBounds would not do here: when the shadow is being turned off its flag is already
      // clear, and the strip it leaves would be omitted from the redraw.
      DrawUnder(TRect(Origin, Origin + Size + shadowSize));
      break;
    case sfFocused:
      Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

void TView::Show() {
  if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
  if ((Options & ofSelectable) == 0) return;
  // A view with ofTopSelect is not made current directly; PutInFrontOf calls the owner's
  // ResetCurrent after reordering a visible view.
  if (Options & ofTopSelect) {
    MakeFirst();
  } else if (Owner != nullptr) {
    Owner->SetCurrent(this, normalSelect);
  }
}

// Secures the focus from the outside in: first the owner must get it, then the owner's current
// view, if it has ofValidate, must accept cmReleasedFocus. A refusal returns false and leaves this
// owner's current view as it was, although outer owners may already have switched.
bool TView::Focus() {
  if ((State & (sfSelected | sfModal)) != 0 || Owner == nullptr) return true;
  if (!Owner->Focus()) return false;
  TView* cur = Owner->Current;
  if (cur == nullptr || (cur->Options & ofValidate) == 0 || cur->Valid(cmReleasedFocus)) {
    Select();
    return true;
  }
  return false;
}

void TView::MakeFirst() {
  if (Owner != nullptr) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target) {
  // Nothing to do when the view already stands directly in front of target. This covers nullptr as
  // well, since NextView of the back-most view is nullptr.
  if (Owner == nullptr || target == this || target == NextView()) return;
  if (target != nullptr && target->Owner != Owner) return;
  // Kept in a local so that the reinsertion does not depend on the Owner member after RemoveView.
  TGroup* owner = Owner;
  owner->RemoveView(this);
  owner->InsertView(this, target);
  if (GetState(sfVisible)) {
    DrawView();
    DrawUnder(CoveredBounds());
    if (Options & ofSelectable) owner->ResetCurrent();
  }
}

TView* TView::NextView() const {
  if (Owner == nullptr) return nullptr;
  int i = Owner->IndexOf(this);
  return Owner->At(i + 1);
}

TView* TView::PrevView() const {
  if (Owner == nullptr) return nullptr;
  int i = Owner->IndexOf(this);
  // Positions in the owner count from 1 at the front, so the view at 1 has nothing before it.
  return i > 1 ? Owner->At(i - 1) : nullptr;
}

TView* TView::Next() const {
  if (Owner == nullptr) return nullptr;
  TView* n = NextView();
  return n != nullptr ? n : Owner->First();
}

TView* TView::Prev() const {
  if (Owner == nullptr) return nullptr;
  TView* p = PrevView();
  return p != nullptr ? p : Owner->Last();
}

// The view set by ExecView takes precedence; otherwise the nearest modal view among this one and
// its owners is used. The result is nullptr when there is none, which callers such as EndModal
// check for.
TView* TView::TopView() const {
  if (TheTopView != nullptr) return TheTopView;
  const TView* p = this;
  while (p != nullptr && !p->GetState(sfModal)) p = p->Owner;
  return const_cast<TView*>(p);
}

// ---- events ----

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && (State & (sfSelected | sfDisabled)) == 0 &&
      (Options & ofSelectable) != 0) {
    // The press that selects a view is consumed unless ofFirstClick is set, and it is also
    // consumed when the focus could not move. Overrides that call this first must therefore look
    // at event.what again before acting on the press.
    if (!Focus() || (Options & ofFirstClick) == 0) ClearEvent(event);
  }
}

// Leaving this in infoPtr is what lets Message report which view handled the event.
void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  event.message.infoPtr = this;
}

// Passes the request up the owner chain until an override supplies an event; a view without an
// owner gets evNothing.
void TView::GetEvent(TEvent& event) {
  if (Owner != nullptr) {
    Owner->GetEvent(event);
  } else {
    event.what = evNothing;
  }
}

void TView::PutEvent(TEvent& event) {
  if (Owner != nullptr) Owner->PutEvent(event);
}

// Events outside mask are dropped while waiting, apart from the release and commands. The mask is
// tested first, so a caller that includes evCommand receives commands itself instead of having
// them put back.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  for (;;) {
    GetEvent(event);
    if (event.what & (mask | evMouseUp)) return event.what != evMouseUp;
    if (event.what & evCommand) {
      PutEvent(event);
      // The command is in the queue again; blanking this copy keeps the caller from handling it a
      // second time.
      event.what = evNothing;
      return false;
    }
  }
}

bool TView::KeyEvent(TEvent& event) {
  for (;;) {
    GetEvent(event);
    if (event.what == evKeyDown) return true;
    if (event.what & evCommand) {
      PutEvent(event);
      event.what = evNothing;
      return false;
    }
  }
}

// ---- modal execution, validation, data ----

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // Hands the request to the modal view, whose override is expected to end the loop. The test
  // against this stops the base version from calling itself forever when it runs on the top view.
  if (top != nullptr && top != this) top->EndModal(command);
}

bool TView::Valid(uint16_t) { return true; }

uint16_t TView::GetHelpCtx() { return GetState(sfDragging) ? static_cast<uint16_t>(hcDragging) : HelpCtx; }

size_t TView::DataSize() { return 0; }
void TView::GetData(std::span<uint8_t>) {}
void TView::SetData(std::span<const uint8_t>) {}

// ---- command set ----

bool TView::CommandEnabled(uint16_t command) { return command >= 256 || curCommandSet.Has(command); }

// Works on a copy and goes through SetCommands, so enabling what is already enabled does not raise
// commandSetChanged.
void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet next = curCommandSet;
  next += commands;
  SetCommands(next);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet next = curCommandSet;
  next -= commands;
  SetCommands(next);
}

void TView::GetCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::SetCommands(const TCommandSet& commands) {
  // The comparison has to precede the assignment. The flag is only ever raised here, so an earlier
  // change stays noted even if a later call changes nothing.
  if (!(commands == curCommandSet)) commandSetChanged = true;
  curCommandSet = commands;
}

void TView::SetCmdState(const TCommandSet& commands, bool enable) {
  if (enable) {
    EnableCommands(commands);
  } else {
    DisableCommands(commands);
  }
}

// ---- messages and deferred destruction ----

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  receiver->HandleEvent(event);
  // A handler that clears the event leaves itself in infoPtr. If what is still set, nobody took
  // the event and the result is nullptr.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoLong = infoLong;
  receiver->HandleEvent(event);
  // The answer is read from infoPtr, where ClearEvent stores the handler, not from the infoLong
  // that was sent.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void Destroy(TView* view) {
  if (view == nullptr) return;
  auto& pending = PendingDestroy();
  // A second Destroy of the same view is ignored; listing it twice would delete it twice.
  if (std::find(pending.begin(), pending.end(), view) != pending.end()) return;
  if (view->Owner != nullptr) view->Owner->Delete(view);
  pending.push_back(view);
}

void DestroyPendingViews() {
  auto& pending = PendingDestroy();
  // A view still running modally is freed once its Execute has returned.
  std::vector<TView*> ready;
  // Ready views leave the pending list before any is deleted, because a destructor may call
  // Destroy and so append to that list. Views added in this way wait for the next pass.
  std::erase_if(pending, [&ready](TView* v) {
    if (v->GetState(sfModal)) return false;
    ready.push_back(v);
    return true;
  });
  for (TView* v : ready) delete v;
}
