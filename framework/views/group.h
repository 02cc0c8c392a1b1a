// TGroup: a view made of subviews, which it owns and destroys with itself.
//
// Subviews() lists them front-most first; the insertion order is the reverse (Insert puts a view
// in front). Keyboard and command events go through three phases: subviews with ofPreProcess,
// the current (selected) view, subviews with ofPostProcess. Mouse events go to the front-most
// visible subview under the pointer; broadcasts to every subview. Tab order (SelectNext with
// forwards false) follows the insertion order.
//
// Stored form: the view header; the subview count (uint16); that many stored objects, the
// front-most first; the current view as a 1-based number in that list (uint16, 0 for none).
// References between the subviews are filled in after the whole group has been read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/views/view.h"

namespace platform {
class ScreenBuffer;
}

enum selectMode { normalSelect, enterSelect, leaveSelect };
enum phaseType { phFocused, phPreProcess, phPostProcess };

inline constexpr uint16_t idGroup = 6;

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  explicit TGroup(TStream& s);
  ~TGroup() override;

  uint16_t ObjType() const override { return idGroup; }
  void Store(TStream& s) const override;

  TView* Current = nullptr;
  phaseType Phase = phFocused;
  uint16_t EndState = 0;
  int LockFlag = 0;
  TRect Clip;  // writes of the subviews are clipped to it (own coordinates)

  // Subviews, front-most first.
  const std::vector<TView*>& Subviews() const { return subviews_; }
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.front(); }
  TView* Last() const { return subviews_.empty() ? nullptr : subviews_.back(); }
  // The 1-based position of p in Subviews(), 0 when p is not a subview.
  int IndexOf(const TView* p) const;
  // The view at a 1-based position in Subviews(), nullptr when out of range.
  TView* At(int index) const;

  // Takes ownership of p and puts it in front of every subview (centring it as its ofCenterX and
  // ofCenterY say), selecting it when it is selectable and the group has no current view that
  // keeps the focus. Gives back the view, nullptr for none.
  template <class T>
  T* Insert(std::unique_ptr<T> p) {
    return InsertBefore(std::move(p), First());
  }
  // Inserts p just in front of target (nullptr: at the back). A target of another group refuses
  // p, which is then destroyed, and gives nullptr.
  template <class T>
  T* InsertBefore(std::unique_ptr<T> p, TView* target) {
    if (!p || !Adopt(p.get(), target)) return nullptr;
    return p.release();
  }
  // Removes p without destroying it; the caller owns it again.
  void Delete(TView* p);

  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  // The front-most visible subview under where (screen coordinates), the one a mouse event there
  // goes to; nullptr when there is none.
  TView* ViewUnder(TPoint where) const;
  // Calls action for every subview, front-most first; a subview removed meanwhile is skipped.
  void ForEach(const std::function<void(TView*)>& action);

  // Draws every subview.
  void Draw() override;
  // Draws everything again; the program also makes the terminal write every cell. Drawing a
  // group, or what lay under a view, never goes through it.
  virtual void Redraw();
  // Drawing is deferred while locked: Unlock draws the group once if anything was drawn.
  void Lock();
  void Unlock();
  // Records that something was to be drawn while locked.
  void MarkLockedDraw() { lockedDraw_ = true; }

  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  // Called with every event that nobody handled while the group runs modally.
  virtual void EventError(TEvent& event);
  void SetState(uint16_t aState, bool enable) override;
  uint16_t GetHelpCtx() override;
  bool Valid(uint16_t command) override;

  uint16_t Execute() override;
  // Runs p modally: inserts it when it has no owner, runs its Execute with the command set saved
  // around it, removes it again if it was inserted, and returns what ended it.
  uint16_t ExecView(TView* p);
  void EndModal(uint16_t command) override;

  // The next selectable, visible, enabled subview after (forwards false: in front of) the current
  // one, in the ring.
  TView* FindNext(bool forwards) const;
  bool FocusNext(bool forwards);
  void SelectNext(bool forwards);
  void SetCurrent(TView* p, selectMode mode);
  // Makes the front-most selectable subview current when the current one went away.
  void ResetCurrent();

  // Data records: the subviews' data in insertion order (back-most first).
  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  void SetData(std::span<const uint8_t> rec) override;

  // References from the group to its own subviews in its stored form (frames, current views):
  // a 1-based number in Subviews(); valid only once the subviews have been read. A number past
  // the subviews is a stream error.
  template <class T>
  void GetSubViewPtr(TStream& s, T*& p) {
    p = dynamic_cast<T*>(ReadSubView(s));
  }
  void PutSubViewPtr(TStream& s, const TView* p) const;

  // A group without owner draws on a screen buffer of its own (the application's, or a test's);
  // attaching it exposes the group.
  void AttachScreen(platform::ScreenBuffer* screen);
  platform::ScreenBuffer* Screen() const { return screen_; }

 private:
  friend class TView;
  TView* ReadSubView(TStream& s);
  // Makes p (which has no owner) a subview in front of target; false when target is not one.
  bool Adopt(TView* p, TView* target);
  void InsertView(TView* p, TView* target);
  void RemoveView(TView* p);
  void FocusView(TView* p, bool enable);
  void SelectView(TView* p, bool enable);
  void DrawSubViews(const TRect& r);
  void DrawEverySubView();

  std::vector<TView*> subviews_;
  platform::ScreenBuffer* screen_ = nullptr;
  bool lockedDraw_ = false;  // something was drawn while locked
};
