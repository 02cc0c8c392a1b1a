// TGroup: subview order, insertion and removal, focus, event phases, modal execution, locking
// and the stored form.
#include "framework/views/group.h"

#include <algorithm>
#include <typeinfo>

#include "framework/objects/stream.h"
#include "framework/views/peer_fixups.h"
#include "platform/screen_buffer.h"

namespace {
// Groups nested deeper than this in one stream are refused: a stream error, not a deep stack.
constexpr int kMaxLoadDepth = 32;
// Counts the loading constructors now running inside one another, since s.Get() below can
// construct another group.
int loadDepth = 0;
}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  Clip = GetExtent();
  EventMask = 0xFFFF;
}

TGroup::TGroup(TStream& s) : TView(s) {
  Clip = GetExtent();
  if (loadDepth >= kMaxLoadDepth) {
    s.Error(stReadError, 0);
    return;
  }
  ++loadDepth;
  {
    TPeerFixupFrame fixups;
    uint16_t count = s.ReadU16();
    // A failed stream ends the loop, however large the count that was read.
    for (uint16_t i = 0; i < count && s.Ok(); ++i) {
      std::unique_ptr<TObject> obj = s.Get();
      if (!obj) continue;
      auto* view = dynamic_cast<TView*>(obj.get());
      if (view == nullptr) {
        s.Error(stGetError, static_cast<int16_t>(obj->ObjType()));
        break;
      }
      // Ownership passes to the group only after the type check; until then obj destroys the
      // object on the way out. InsertView appends, which keeps the stored order and, unlike Adopt,
      // neither centres the view nor changes its state.
      obj.release();
      InsertView(view, nullptr);
    }
    TView* current = ReadSubView(s);
    // A subview that failed to load has been destroyed already; its references must not be
    // filled, and a group that did not load whole is discarded by the caller anyway.
    if (s.Ok() && !fixups.Resolve(*this)) s.Error(stReadError, 0);
    if (current != nullptr) {
      // The current view is set directly, without SetCurrent, so that no state handlers run while
      // the group is still loading.
      Current = current;
      current->State |= sfSelected;
    }
  }
  --loadDepth;
}

TGroup::~TGroup() {
  // The group leaves its own owner first. Then the list is emptied and each Owner cleared before
  // the delete, because a subview that is a group calls Owner->Delete in this same destructor and
  // would otherwise reach back into this half-destroyed one.
  if (Owner != nullptr) Owner->Delete(this);
  Current = nullptr;
  std::vector<TView*> views;
  views.swap(subviews_);
  for (TView* v : views) {
    v->Owner = nullptr;
    delete v;
  }
}

// Writes the count, the subviews in list order and the index of the current view, which is the
// order the loading constructor reads them in.
void TGroup::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU16(static_cast<uint16_t>(subviews_.size()));
  for (TView* v : subviews_) s.Put(v);
  PutSubViewPtr(s, Current);
}

TView* TGroup::ReadSubView(TStream& s) {
  const uint16_t ref = s.ReadU16();
  TView* view = At(ref);
  // Reference 0 stands for no view; another number without a subview behind it means damaged data.
  if (ref != 0 && view == nullptr) s.Error(stReadError, 0);
  return view;
}

void TGroup::PutSubViewPtr(TStream& s, const TView* p) const {
  s.WriteU16(static_cast<uint16_t>(p != nullptr ? IndexOf(p) : 0));
}

// ---- subview order ----

int TGroup::IndexOf(const TView* p) const {
  // Positions count from 1, which leaves 0 for a view that is null or not in this group. At takes
  // the same numbering.
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  return it == subviews_.end() ? 0 : static_cast<int>(it - subviews_.begin()) + 1;
}

TView* TGroup::At(int index) const {
  if (index < 1 || index > static_cast<int>(subviews_.size())) return nullptr;
  return subviews_[static_cast<size_t>(index - 1)];
}

void TGroup::InsertView(TView* p, TView* target) {
  p->Owner = this;
  // Without a target the view goes to the end of the list, and so it does when the target is not
  // found.
  auto it = target == nullptr ? subviews_.end()
                              : std::find(subviews_.begin(), subviews_.end(), target);
  subviews_.insert(it, p);
}

void TGroup::RemoveView(TView* p) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it != subviews_.end()) subviews_.erase(it);
}

bool TGroup::Adopt(TView* p, TView* target) {
  if (p->Owner != nullptr || (target != nullptr && target->Owner != this)) return false;
  // A view 30 wide in a group 80 wide gets column 25. This happens before insertion, so the view
  // is first shown in its final place.
  if (p->Options & ofCenterX) p->Origin.x = (Size.x - p->Size.x) / 2;
  if (p->Options & ofCenterY) p->Origin.y = (Size.y - p->Size.y) / 2;
  bool visible = p->GetState(sfVisible);
  // The visible bit is taken off for the insertion and then set through SetState, so that the view
  // goes through the change from hidden to visible with its owner already in place.
  p->State &= static_cast<uint16_t>(~sfVisible);
  InsertView(p, target);
  if (visible) p->SetState(sfVisible, true);
  if (GetState(sfActive)) p->SetState(sfActive, true);
  return true;
}

// Takes p out of the group without destroying it; the caller has it afterwards. A view of another
// owner is ignored.
void TGroup::Delete(TView* p) {
  if (p == nullptr || p->Owner != this) return;
  bool visible = p->GetState(sfVisible);
  // Hiding comes first, while p still has its owner and its place in the list.
  p->Hide();
  RemoveView(p);
  p->Owner = nullptr;
  if (Current == p) {
    if (p->GetState(sfFocused)) p->SetState(sfFocused, false);
    Current = nullptr;
  }
  // The bit is put back directly, so a view that was visible will show again when it is next
  // adopted.
  if (visible) p->State |= sfVisible;
  if (p->GetState(sfExposed)) p->SetState(sfExposed, false);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (TView* v : subviews_) {
    if (test(v)) return v;
  }
  return nullptr;
}

TView* TGroup::ViewUnder(TPoint where) const {
  // Where views overlap, the one earlier in the list gets the hit.
  return FirstThat([where](TView* v) { return v->GetState(sfVisible) && v->MouseInView(where); });
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  // Walks a copy, because an action may insert or remove subviews. The lookup compares pointers
  // without following them, so a view that an earlier action removed or destroyed is skipped; one
  // inserted meanwhile is not visited.
  std::vector<TView*> views = subviews_;
  for (TView* v : views) {
    if (IndexOf(v) != 0) action(v);
  }
}

// ---- drawing ----

void TGroup::Draw() { DrawEverySubView(); }

void TGroup::Redraw() { DrawEverySubView(); }

void TGroup::DrawEverySubView() {
  for (TView* v : std::vector<TView*>(subviews_)) v->DrawView();
}

void TGroup::DrawSubViews(const TRect& r) {
  // Clip is narrowed for this drawing only and put back afterwards; nothing is drawn when r misses
  // it.
  TRect saved = Clip;
  Clip.Intersect(r);
  if (!Clip.Empty()) DrawEverySubView();
  Clip = saved;
}

void TGroup::Lock() { ++LockFlag; }

void TGroup::Unlock() {
  // An Unlock without a Lock is ignored rather than taking the counter below zero.
  if (LockFlag == 0) return;
  // Locks nest. Only the outermost Unlock draws, once, and only if a redraw was asked for
  // meanwhile.
  if (--LockFlag == 0 && lockedDraw_) {
    lockedDraw_ = false;
    DrawView();
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // The size change must be taken before SetBounds replaces Size.
  TPoint delta = (bounds.b - bounds.a) - Size;
  SetBounds(bounds);
  Clip = GetExtent();
  // A pure move leaves the subviews' bounds alone, as these are relative to the group.
  if (delta == TPoint{0, 0}) {
    DrawView();
    return;
  }
  Lock();
  ForEach([delta](TView* v) {
    TRect r;
    v->CalcBounds(r, delta);
    v->ChangeBounds(r);
  });
  // Requests the redraw outright, so the group is drawn once after the last subview has its new
  // bounds.
  lockedDraw_ = true;
  Unlock();
}

void TGroup::AttachScreen(platform::ScreenBuffer* screen) {
  screen_ = screen;
  SetState(sfExposed, screen != nullptr && GetState(sfVisible));
}

// ---- state, focus and selection ----

void TGroup::SetState(uint16_t aState, bool enable) {
  // The switch below compares the whole of aState, so a state reaches the subviews only when it is
  // passed as a single flag, not combined with others.
  TView::SetState(aState, enable);
  switch (aState) {
    case sfActive:
    case sfDragging:
      Lock();
      ForEach([aState, enable](TView* v) { v->SetState(aState, enable); });
      Unlock();
      break;
    case sfFocused:
      // Focus follows the chain of current views instead of going to each subview.
      if (Current != nullptr) Current->SetState(sfFocused, enable);
      break;
    case sfExposed:
      ForEach([enable](TView* v) {
        if (v->GetState(sfVisible)) v->SetState(sfExposed, enable);
      });
      break;
    default:
      break;
  }
}

void TGroup::FocusView(TView* p, bool enable) {
  // A view gains or loses focus only while the group itself has it.
  if (p != nullptr && GetState(sfFocused)) p->SetState(sfFocused, enable);
}

void TGroup::SelectView(TView* p, bool enable) {
  if (p != nullptr) p->SetState(sfSelected, enable);
}

void TGroup::SetCurrent(TView* p, selectMode mode) {
  if (Current == p) return;
  Lock();
  FocusView(Current, false);
  // enterSelect leaves the old view selected and leaveSelect does not select the new one again.
  // ExecView uses them as a pair, so the view beneath a modal one stays selected throughout.
  if (mode != enterSelect) SelectView(Current, false);
  if (mode != leaveSelect) SelectView(p, true);
  FocusView(p, true);
  // Current changes after the state calls, so handlers run by them still see the old view.
  Current = p;
  Unlock();
}

void TGroup::ResetCurrent() {
  SetCurrent(FirstThat([](TView* v) {
               return v->GetState(sfVisible) && (v->Options & ofSelectable) != 0;
             }),
             normalSelect);
}

TView* TGroup::FindNext(bool forwards) const {
  if (Current == nullptr) return nullptr;
  TView* p = Current;
  // Steps at least once and stops at a view that is visible, not disabled and selectable, or on
  // coming back round to Current, which means there is no other candidate.
  do {
    p = forwards ? p->Next() : p->Prev();
  } while (!((p->State & (sfVisible | sfDisabled)) == sfVisible &&
             (p->Options & ofSelectable) != 0) &&
           p != Current);
  return p != Current ? p : nullptr;
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  // Having nowhere to go counts as success; false means that the view found refused the focus.
  return p == nullptr || p->Focus();
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Select();
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current != nullptr ? Current->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
  return h != hcNoContext ? h : TView::GetHelpCtx();
}

bool TGroup::Valid(uint16_t command) {
  // For a change of focus only the current view is asked, and only if it has ofValidate. For other
  // commands the first subview that refuses decides, and an empty group accepts.
  if (command == cmReleasedFocus) {
    return Current == nullptr || (Current->Options & ofValidate) == 0 ||
           Current->Valid(command);
  }
  return FirstThat([command](TView* v) { return !v->Valid(command); }) == nullptr;
}

// ---- events ----

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto deliver = [this, &event](TView* p) {
    if (p == nullptr) return;
    // Disabled views miss mouse and focused events but still get broadcasts.
    if (p->GetState(sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
    if (Phase == phPreProcess && (p->Options & ofPreProcess) == 0) return;
    if (Phase == phPostProcess && (p->Options & ofPostProcess) == 0) return;
    // A handled event has what set to evNothing, which is 0, so this test stops it from reaching
    // later subviews or phases.
    if (event.what & p->EventMask) p->HandleEvent(event);
  };
  if (event.what & focusedEvents) {
    Phase = phPreProcess;
    ForEach(deliver);
    Phase = phFocused;
    // A handler in the first phase may have changed the subviews, so Current is looked up again
    // before use.
    if (Current != nullptr && IndexOf(Current) != 0) deliver(Current);
    Phase = phPostProcess;
    ForEach(deliver);
  } else {
    Phase = phFocused;
    if (event.what & positionalEvents) {
      deliver(ViewUnder(event.mouse.where));
    } else {
      ForEach(deliver);
    }
  }
  Phase = phFocused;
}

void TGroup::EventError(TEvent& event) {
  if (Owner != nullptr) Owner->EventError(event);
}

// ---- modal execution ----

uint16_t TGroup::Execute() {
  // The inner loop runs until EndModal sets EndState. If Valid refuses that command, EndState is
  // cleared and the loop starts again, so the view stays open.
  do {
    EndState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.what != evNothing) EventError(event);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

uint16_t TGroup::ExecView(TView* p) {
  if (p == nullptr) return cmCancel;
  uint16_t saveOptions = p->Options;
  TGroup* saveOwner = p->Owner;
  TView* saveTopView = TheTopView;
  TView* saveCurrent = Current;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  TheTopView = p;
  // While it runs modally the view is not selectable, so ResetCurrent and FindNext pass over it.
  p->Options &= static_cast<uint16_t>(~ofSelectable);
  p->SetState(sfModal, true);
  SetCurrent(p, enterSelect);
  if (saveOwner == nullptr) Adopt(p, First());
  uint16_t result = p->Execute();
  // Only a view adopted here is removed again; one that already had an owner stays there. Since p
  // is used below, it must not be destroyed during its own execution.
  if (saveOwner == nullptr) Delete(p);
  if (saveCurrent == nullptr || IndexOf(saveCurrent) != 0) {
    SetCurrent(saveCurrent, leaveSelect);
  } else {
    ResetCurrent();  // the view that was current went away meanwhile
  }
  p->SetState(sfModal, false);
  p->Options = saveOptions;
  TheTopView = saveTopView;
  SetCommands(saveCommands);
  return result;
}

void TGroup::EndModal(uint16_t command) {
  // A modal group ends its own loop; otherwise the request goes on to the base class.
  if (GetState(sfModal)) {
    EndState = command;
  } else {
    TView::EndModal(command);
  }
}

// ---- data records ----

size_t TGroup::DataSize() {
  size_t n = 0;
  for (TView* v : subviews_) n += v->DataSize();
  return n;
}

void TGroup::GetData(std::span<uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  // Each subview writes into a slice of its own followed by guard bytes, so one that writes
  // past its DataSize is caught before it can change its neighbour's bytes.
  constexpr size_t kGuardBytes = 16;
  constexpr uint8_t kGuard = 0xA5;
  std::vector<uint8_t> slice;
  size_t offset = 0;
  // Records run from the last subview in the list to the first. SetData must walk the same way, or
  // the fields would change places.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    TView* v = *it;
    const size_t n = v->DataSize();
    slice.assign(n + kGuardBytes, kGuard);
    v->GetData(std::span<uint8_t>(slice).first(n));
    // Searches the guard bytes from the back for the last one changed. With n = 3 the slice has 19
    // bytes; a write to index 4 is found there and reported as 5 bytes written instead of 3.
    auto changed = std::find_if(slice.rbegin(), slice.rend() - static_cast<std::ptrdiff_t>(n),
                                [](uint8_t b) { return b != kGuard; });
    if (changed != slice.rend() - static_cast<std::ptrdiff_t>(n)) {
      RecordOverrun(typeid(*v).name(), static_cast<size_t>(slice.rend() - changed), n);
    }
    std::copy_n(slice.begin(), n, rec.begin() + static_cast<std::ptrdiff_t>(offset));
    offset += n;
  }
}

void TGroup::SetData(std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
  size_t offset = 0;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    // Takes the same slices as GetData, each starting where the previous view's bytes ended.
    const size_t n = (*it)->DataSize();
    (*it)->SetData(rec.subspan(offset, n));
    offset += n;
  }
}
