// TView: a rectangle of the screen that draws itself and handles events; the base of every
// visible object of the framework.
//
// A view lives in one owner group (Owner) at Origin, in the owner's coordinates, with Size cells.
// What it writes is clipped to its own extent, to every owner's extent (and clip rectangle) and
// to the views in front of it; cells under the shadow of a view in front are written darkened.
// A view with ofFramed is drawn with a single-line box in the ring of cells around its bounds,
// in its owner's first colour (a window's passive frame colour); the ring belongs to the view as
// its extent does, so views behind it do not write there.
// Colour indices go through GetPalette of the view and of each owner up to the application.
//
// Stored form, the view header (22 bytes, little-endian):
//   Origin.x, Origin.y, Size.x, Size.y, Cursor.x, Cursor.y   6 x int16
//   GrowMode uint8, DragMode uint8, HelpCtx uint16, State uint16, Options uint16,
//   EventMask uint16
// State is stored without sfActive, sfSelected, sfFocused and sfExposed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "framework/objects/data_record.h"
#include "framework/objects/object.h"
#include "framework/views/command_set.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/event.h"
#include "framework/views/geometry.h"
#include "framework/views/palette.h"

class TGroup;
class TStream;

// State flags.
enum : uint16_t {
  sfVisible = 0x0001,
  sfCursorVis = 0x0002,
  sfCursorIns = 0x0004,
  sfShadow = 0x0008,
  sfActive = 0x0010,
  sfSelected = 0x0020,
  sfFocused = 0x0040,
  sfDragging = 0x0080,
  sfDisabled = 0x0100,
  sfModal = 0x0200,
  sfDefault = 0x0400,
  sfExposed = 0x0800,
};

// Options.
enum : uint16_t {
  ofSelectable = 0x0001,
  ofTopSelect = 0x0002,
  ofFirstClick = 0x0004,
  ofFramed = 0x0008,  // a single-line box around the view
  ofPreProcess = 0x0010,
  ofPostProcess = 0x0020,
  ofBuffered = 0x0040,
  ofTileable = 0x0080,
  ofCenterX = 0x0100,
  ofCenterY = 0x0200,
  ofCentered = 0x0300,
  ofValidate = 0x0400,
  ofVersion = 0x3000,  // the layout version of the stored form
  ofVersion10 = 0x0000,
  ofVersion20 = 0x1000,
};

// Grow modes: which edges follow the owner's lower-right corner when the owner changes size.
enum : uint8_t {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,  // keep the edges at the same relative position
};

// Drag modes.
enum : uint8_t {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
  dmLimitLoX = 0x10,
  dmLimitLoY = 0x20,
  dmLimitHiX = 0x40,
  dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};

// Help contexts of the framework.
enum : uint16_t { hcNoContext = 0, hcDragging = 1 };

// Events that go to the view under the mouse, and those that go along the focus chain.
inline constexpr uint16_t positionalEvents = evMouse;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// The shadow of a view with sfShadow: two columns to the right, one row below.
inline constexpr TPoint shadowSize{2, 1};
inline constexpr uint8_t shadowAttr = 0x08;

inline constexpr uint16_t idView = 1;

class TView : public TObject {
 public:
  explicit TView(const TRect& bounds);
  explicit TView(TStream& s);
  ~TView() override;  // removes the view from its owner

  uint16_t ObjType() const override { return idView; }
  void Store(TStream& s) const override;

  TGroup* Owner = nullptr;
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  // Geometry.
  TRect GetBounds() const;  // in the owner's coordinates
  TRect GetExtent() const;  // (0, 0, Size.x, Size.y)
  TPoint MakeGlobal(TPoint p) const;  // view to screen coordinates
  TPoint MakeLocal(TPoint p) const;   // screen to view coordinates
  bool MouseInView(TPoint where) const;  // where in screen coordinates
  // Sets the bounds without drawing.
  void SetBounds(const TRect& bounds);
  // The new bounds of this view after its owner changed size by delta, following GrowMode and
  // SizeLimits. Call while the owner already has its new Size.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  // Takes the new bounds and draws; groups also move and resize their subviews.
  virtual void ChangeBounds(const TRect& bounds);
  // The smallest and largest sizes the view accepts.
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Moves and resizes within SizeLimits, redrawing what changed.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  // Moves or resizes the view by mouse (event is the mouse press) or by keyboard: arrows move,
  // Shift+arrows resize, Ctrl+Left/Right move by 8, Home/End/PgUp/PgDn go to the limits, Enter
  // keeps the new place and Esc restores the old one. The view's origin is kept within limits as
  // mode's dmLimitXxx bits say; sizes stay within minSize..maxSize.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Drawing.
  virtual void Draw();
  // Draws the view when it is exposed, with its box when it is framed.
  void DrawView();
  bool Exposed() const;
  // The attribute pair of colour indices (low byte first colour, high byte second), mapped
  // through the palettes of the view and its owners.
  uint16_t GetColor(uint16_t color);
  virtual TPalette GetPalette() const;
  // Lines and cells; x, y in view coordinates, colour indices mapped through the palettes.
  void WriteBuf(int x, int y, int w, int h, const TCell* buf);  // w * h cells, row by row
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);  // the line h times
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view str, uint8_t color);

  // The cursor: where the view shows it (view coordinates) and its visibility and shape. The
  // terminal's cursor is where the focused view shows it, when that cell is not covered.
  void SetCursor(int x, int y);
  void ShowCursor();
  void NormalCursor();  // underline
  void BlockCursor();   // block (insert mode of input lines)

  // State.
  bool GetState(uint16_t aState) const { return (State & aState) == aState; }
  virtual void SetState(uint16_t aState, bool enable);
  void Show();
  void Hide();
  // Selects the view in its owner (and the owner in its owner ...); brings it to the front when
  // it has ofTopSelect.
  void Select();
  // Selects the view if its owner can move the focus (the current view agrees).
  bool Focus();
  void MakeFirst();  // to the front of the owner
  // Puts the view just in front of target (nullptr: to the back).
  void PutInFrontOf(TView* target);
  // Neighbours in the owner: Next is the view behind (the back-most one's Next is the front-most),
  // Prev the view in front; NextView and PrevView give nullptr at the ends.
  TView* Next() const;
  TView* Prev() const;
  TView* NextView() const;
  TView* PrevView() const;
  // The modal view that is running (the application when none is).
  TView* TopView() const;

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(TEvent& event);
  // Waits for the next event whose what is in mask or evMouseUp; false on the mouse release. A
  // command that comes meanwhile (an ended session) is put back and ends the wait.
  bool MouseEvent(TEvent& event, uint16_t mask);
  // Waits for the next key press; false when a command came first (it is put back).
  bool KeyEvent(TEvent& event);

  // Modal execution: a view run by ExecView returns from Execute when EndModal is called.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  virtual bool Valid(uint16_t command);
  virtual uint16_t GetHelpCtx();

  // Data records (data_record.h): GetData fills rec, SetData reads it; rec holds exactly
  // DataSize() bytes.
  virtual size_t DataSize();
  virtual void GetData(std::span<uint8_t> rec);
  virtual void SetData(std::span<const uint8_t> rec);

  // The command set of the whole program: commands below 256 can be disabled. The application
  // broadcasts cmCommandSetChanged on its next idle pass after a change.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  static void SetCmdState(const TCommandSet& commands, bool enable);
  static TCommandSet curCommandSet;
  static bool commandSetChanged;

  // References between views of one stored group: a 16-bit number, the 1-based position of the
  // view in the owner's stored subview list, 0 for none. GetPeerViewPtr reads one while the view
  // is loaded and fills p once the whole group has been read (nullptr for a view of another
  // class; a number past the group's subviews is a stream error).
  template <class T>
  void GetPeerViewPtr(TStream& s, T*& p) {
    p = nullptr;
    AddPeerFixup(ReadViewRef(s), [&p](TView* v) { p = dynamic_cast<T*>(v); });
  }
  void PutPeerViewPtr(TStream& s, const TView* p) const;

  // The layout version Store writes: the one a loaded view was read in (classes that raise a
  // first-version view on loading still store it as it came, so its bytes load and store back
  // unchanged), the version bits of Options for a view made in code.
  uint16_t StoredLayout() const { return loaded_ ? loadedLayout_ : (Options & ofVersion); }
  // The event mask Store writes. The wheel is an event class of the terminal layer that loaded
  // views take up on their own, so a loaded view stores the wheel bit as it was read.
  uint16_t StoredEventMask() const {
    return loaded_ ? static_cast<uint16_t>((EventMask & ~evMouseWheel) | loadedWheel_) : EventMask;
  }

 protected:
  // The attribute for a colour index of this view (1-based), through every palette up the chain.
  uint8_t MapColor(uint8_t color);

 private:
  bool loaded_ = false;
  uint16_t loadedLayout_ = ofVersion10;
  uint16_t loadedWheel_ = 0;

  static uint16_t ReadViewRef(TStream& s);
  static void AddPeerFixup(uint16_t ref, std::function<void(TView*)> fix);
  // Redraws what lies under r (owner coordinates) in the owner.
  void DrawUnder(const TRect& r);
  // Cuts or widens bounds at its lower-right corner to a size within SizeLimits.
  void KeepSizeWithinLimits(TRect& bounds);
  // The cells the view covers in its owner: its bounds, with the ring of its box when it is
  // framed and with its shadow.
  TRect CoveredBounds() const;
  void DrawFrameBox();
  void KeyDrag(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);
  void MoveGrow(TPoint p, TPoint s, uint8_t mode, const TRect& limits, TPoint minSize,
                TPoint maxSize);
};

// The view on top of the modal stack, set by ExecView.
extern TView* TheTopView;

// Removes the view from its owner now and frees it at the next pass of the event loop, so that a
// view may close itself (or its owner) from inside its own event handling.
void Destroy(TView* view);
// Frees the views given to Destroy; the event loop calls it between events.
void DestroyPendingViews();

// The default Message: sends an event to receiver synchronously and returns the infoPtr the
// handler left (the view that cleared it), or nullptr when nobody handled it.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
void* Message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong);
