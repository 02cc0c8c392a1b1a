// Stored forms of TView and the references between stored views of one group.
//
// While a group is read, a fixup frame collects the peer references its subviews read; the frame
// is resolved against the group's subviews once all of them are in (group.cpp).
#include <vector>

#include "framework/objects/stream.h"
#include "framework/views/group.h"
#include "framework/views/peer_fixups.h"
#include "framework/views/view.h"

namespace {
std::vector<TPeerFixupFrame*>& FixupFrames() {
  static std::vector<TPeerFixupFrame*> frames;
  return frames;
}
}  // namespace

TPeerFixupFrame::TPeerFixupFrame() { FixupFrames().push_back(this); }

TPeerFixupFrame::~TPeerFixupFrame() { FixupFrames().pop_back(); }

bool TPeerFixupFrame::Resolve(const TGroup& group) {
  bool inRange = true;
  for (auto& [ref, fix] : fixups_) {
    TView* view = ref == 0 ? nullptr : group.At(ref);
    if (ref != 0 && view == nullptr) inRange = false;
    fix(view);
  }
  fixups_.clear();
  return inRange;
}

TView::TView(TStream& s) {
  Origin.x = s.ReadI16();
  Origin.y = s.ReadI16();
  Size.x = s.ReadI16();
  Size.y = s.ReadI16();
  Cursor.x = s.ReadI16();
  Cursor.y = s.ReadI16();
  GrowMode = s.ReadU8();
  DragMode = s.ReadU8();
  HelpCtx = s.ReadU16();
  // Selection, focus, exposure and modality belong to a running view, never to a stored one.
  State = s.ReadU16() & static_cast<uint16_t>(~(sfActive | sfSelected | sfFocused | sfExposed |
                                                sfModal | sfDragging));
  Options = s.ReadU16();
  EventMask = s.ReadU16();
  loaded_ = true;
  loadedLayout_ = Options & ofVersion;
  loadedWheel_ = EventMask & evMouseWheel;
}

void TView::Store(TStream& s) const {
  s.WriteI16(static_cast<int16_t>(Origin.x));
  s.WriteI16(static_cast<int16_t>(Origin.y));
  s.WriteI16(static_cast<int16_t>(Size.x));
  s.WriteI16(static_cast<int16_t>(Size.y));
  s.WriteI16(static_cast<int16_t>(Cursor.x));
  s.WriteI16(static_cast<int16_t>(Cursor.y));
  s.WriteU8(GrowMode);
  s.WriteU8(DragMode);
  s.WriteU16(HelpCtx);
  s.WriteU16(State & static_cast<uint16_t>(~(sfActive | sfSelected | sfFocused | sfExposed)));
  s.WriteU16(static_cast<uint16_t>((Options & ~ofVersion) | StoredLayout()));
  s.WriteU16(StoredEventMask());
}

uint16_t TView::ReadViewRef(TStream& s) { return s.ReadU16(); }

void TView::AddPeerFixup(uint16_t ref, std::function<void(TView*)> fix) {
  auto& frames = FixupFrames();
  if (frames.empty() || ref == 0) return;  // outside a group there is no peer to refer to
  frames.back()->Add(ref, std::move(fix));
}

void TView::PutPeerViewPtr(TStream& s, const TView* p) const {
  s.WriteU16(p != nullptr && Owner != nullptr ? static_cast<uint16_t>(Owner->IndexOf(p)) : 0);
}
