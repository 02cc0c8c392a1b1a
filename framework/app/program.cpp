// TProgram: screen modes, the three parts, the event loop, idle passes and modal dialogs.
#include "framework/app/program.h"

#include <algorithm>
#include <climits>
#include <new>

#include "framework/app/desktop.h"
#include "framework/views/keys.h"
#include "framework/views/view_write.h"
#include "platform/clock.h"

TProgram* Application = nullptr;
TDesktop* Desktop = nullptr;
TView* StatusLine = nullptr;
TView* MenuBar = nullptr;

namespace {
// Memory that must still be available for the program not to count as low on memory.
constexpr size_t kSafetyPoolSize = 4096;
// The rows 43/50-line mode needs, and the rows 25-line mode keeps of a terminal that has them.
constexpr int kHiResRows = 43;
constexpr int kLowLines = 25;

// The terminal's timeout for a wait until the tick due begins; without one, no limit.
int WaitMs(std::optional<uint32_t> due) {
  if (!due) return -1;
  return static_cast<int>(std::min<uint64_t>(platform::MsUntilTick(*due), INT_MAX));
}
}  // namespace

TProgram::TProgram() : TGroup(TRect(0, 0, 0, 0)), terminal_(platform::ActiveTerminal()) {
  Application = this;
  for (uint8_t kind : {apColor, apBlackWhite, apMonochrome}) {
    palettes_[kind] = std::string(DefaultAppPalette(kind));
  }
  State = sfVisible | sfSelected | sfFocused | sfModal;
  Options = 0;
  TCommandSet commands = TCommandSet::All();
  commands -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  SetCommands(commands);
  commandSetChanged = false;
  ScreenMode = TerminalMode();
  ApplyScreenSize();
  AttachScreen(&screen_);
}

TProgram::~TProgram() {
  AttachScreen(nullptr);
  while (TView* v = First()) {
    Delete(v);
    delete v;
  }
  DestroyPendingViews();
  Desktop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
  if (Application == this) Application = nullptr;
}

void TProgram::InitViews() {
  ApplyScreenSize();
  TRect extent = GetExtent();
  Desktop = Insert(InitDesktop(extent));
  StatusLine = Insert(InitStatusLine(extent));
  MenuBar = Insert(InitMenuBar(extent));
}

void TProgram::InitScreen() {
  int cols = terminal_ != nullptr ? terminal_->Columns() : 80;
  int rows = terminal_ != nullptr ? terminal_->Rows() : 25;
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  HiResScreen = rows >= kHiResRows;
  if (!HiResScreen) ScreenMode &= static_cast<uint16_t>(~smFont8x8);
  ScreenWidth = cols;
  ScreenHeight = (ScreenMode & smFont8x8) || !HiResScreen ? rows : kLowLines;
  switch (ScreenMode & 0xFF) {
    case smMono:
      appPalette = apMonochrome;
      break;
    case smBW80:
      appPalette = apBlackWhite;
      break;
    default:
      appPalette = apColor;
      break;
  }
}

uint16_t TProgram::TerminalMode() const {
  const bool tall = terminal_ != nullptr && terminal_->Rows() >= kHiResRows;
  return tall ? ScreenMode | smFont8x8 : ScreenMode & static_cast<uint16_t>(~smFont8x8);
}

void TProgram::FollowTerminal() {
  const bool fits = (ScreenMode & smFont8x8) == 0 ||
                    (terminal_ != nullptr && terminal_->Rows() >= kHiResRows);
  if (!modeChosen_ || !fits) {
    modeChosen_ = false;
    ScreenMode = TerminalMode();
  }
  ApplyScreenSize();
}

void TProgram::ApplyScreenSize() {
  InitScreen();
  if (screen_.Width() != ScreenWidth || screen_.Height() != ScreenHeight) {
    screen_.Resize(ScreenWidth, ScreenHeight);
  }
  TRect bounds(0, 0, ScreenWidth, ScreenHeight);
  if (bounds != GetBounds()) ChangeBounds(bounds);
  LayoutStandardViews();
}

// Grow modes move edges by the change of size, which loses rows once a size has been clamped
// (a one-row terminal leaves no room for the desktop); so the menu line, the desktop and the
// status line are placed again from the extent after every change of the screen size.
void TProgram::LayoutStandardViews() {
  const TRect ext = GetExtent();
  const int h = ext.b.y;
  auto place = [](TView* v, TRect r) {
    if (v != nullptr && v->GetBounds() != r) v->ChangeBounds(r);
  };
  place(MenuBar, TRect(0, 0, ext.b.x, std::min(1, h)));
  place(StatusLine, TRect(0, std::max(h - 1, 0), ext.b.x, h));
  place(Desktop, TRect(0, std::min(1, h), ext.b.x, std::max(h - 1, std::min(1, h))));
}

std::unique_ptr<TDesktop> TProgram::InitDesktop(const TRect& extent) {
  TRect r = extent;
  ++r.a.y;
  --r.b.y;
  return std::make_unique<TDesktop>(r);
}

std::unique_ptr<TView> TProgram::InitStatusLine(const TRect&) { return nullptr; }

std::unique_ptr<TView> TProgram::InitMenuBar(const TRect&) { return nullptr; }

void TProgram::Run() { Execute(); }

void TProgram::Present() {
  if (terminal_ == nullptr) return;
  screen_.cursor = FocusedCursor(this);
  terminal_->Present(screen_);
  lastPresent_ = platform::Ticks();
}

bool TProgram::TranslateInput(const platform::InputEvent& in, TEvent& event) {
  using platform::InputEvent;
  event = TEvent{};
  switch (in.kind) {
    case InputEvent::KeyDown:
      event.what = evKeyDown;
      event.keyDown.keyCode = in.keyCode;
      event.keyDown.shiftState = in.shiftState;
      return true;
    case InputEvent::MouseDown:
    case InputEvent::MouseUp:
    case InputEvent::MouseMove:
    case InputEvent::MouseAuto:
    case InputEvent::MouseWheel:
      event.what = in.kind == InputEvent::MouseDown   ? evMouseDown
                   : in.kind == InputEvent::MouseUp   ? evMouseUp
                   : in.kind == InputEvent::MouseMove ? evMouseMove
                   : in.kind == InputEvent::MouseAuto ? evMouseAuto
                                                      : evMouseWheel;
      event.mouse.where = TPoint{in.x, in.y};
      event.mouse.buttons = in.buttons;
      event.mouse.doubleClick = in.doubleClick;
      event.mouse.wheel = in.wheel;
      return true;
    case InputEvent::Shutdown:
      shutdown_ = true;
      ShutdownStep(event);
      return true;
    case InputEvent::Resize:
      FollowTerminal();
      Redraw();
      return false;
    case InputEvent::Redraw:
      Redraw();
      return false;
    default:
      return false;
  }
}

// Input that is already waiting is taken without an idle pass or a frame in between, so a burst
// of keys is drawn once; before the loop blocks, the idle pass brings the status line and the
// gadgets up to date and the frame is presented whole. Input that never stops waiting still gets
// a frame once the last one is more than a tick old. The wait lasts until input comes or the tick
// IdleDue names begins, and without one until input comes.
void TProgram::GetEvent(TEvent& event) {
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else if (shutdown_) {
    ShutdownStep(event);
  } else {
    DestroyPendingViews();
    if (terminal_ == nullptr) {
      // Without a terminal there is no user: the session is over.
      event = TEvent{};
      event.what = evCommand;
      event.message.command = cmQuit;
      return;
    }
    const bool stale = platform::Ticks() - lastPresent_ > 1;
    bool translated = !stale && TranslateInput(terminal_->Poll(0), event);
    if (!translated) {
      Idle();
      DestroyPendingViews();
      if (pending_.empty()) {
        Present();
        translated = TranslateInput(terminal_->Poll(WaitMs(IdleDue())), event);
      }
    }
    if (!translated) {
      if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
      } else {
        event.what = evNothing;
      }
    }
  }
  if (StatusLine != nullptr) {
    bool onStatusLine = (event.what & evMouseDown) && ViewUnder(event.mouse.where) == StatusLine;
    if ((event.what & evKeyDown) || onStatusLine) StatusLine->HandleEvent(event);
  }
}

// A modal view that runs is cancelled first, as its Cancel button would; one that is still on top
// after its cmCancel (it ignores it, or asks again) is ended as if cancelled. The program quits
// once none is left.
void TProgram::ShutdownStep(TEvent& event) {
  event = TEvent{};
  TView* top = TopView();
  if (top == this) {
    event.what = evCommand;
    event.message.command = cmQuit;
  } else if (std::find(cancelled_.begin(), cancelled_.end(), top) != cancelled_.end()) {
    top->EndModal(cmCancel);
  } else {
    cancelled_.push_back(top);
    event.what = evCommand;
    event.message.command = cmCancel;
  }
}

void TProgram::PutEvent(TEvent& event) { pending_.push_back(event); }

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    uint16_t key = event.keyDown.keyCode;
    if (key >= kbAlt1 && key <= kbAlt9 && (key & 0xFF) == 0) {
      int32_t number = ((key - kbAlt1) >> 8) + 1;
      if (Message(Desktop, evBroadcast, cmSelectWindowNum, number) != nullptr) ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::EventError(TEvent&) {}

std::optional<uint32_t> TProgram::IdleDue() { return std::nullopt; }

void TProgram::Idle() {
  if (StatusLine != nullptr) {
    TView* top = TopView();
    uint16_t helpCtx = top != nullptr ? top->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
    if (helpCtx != lastHelpCtx_) {
      lastHelpCtx_ = helpCtx;
      StatusLine->DrawView();
    }
  }
  if (commandSetChanged) {
    commandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

uint16_t TProgram::ExecuteDialog(std::unique_ptr<TView> p, std::span<uint8_t> data) {
  p = ValidView(std::move(p));
  if (!p) return cmCancel;
  if (!data.empty()) p->SetData(data);
  TGroup* host = Desktop != nullptr ? static_cast<TGroup*>(Desktop) : this;
  uint16_t result = host->ExecView(p.get());
  if (result != cmCancel && !data.empty()) p->GetData(data);
  return result;
}


void TProgram::OutOfMemory() {}

bool TProgram::LowMemory() {
  void* pool = ::operator new(kSafetyPoolSize, std::nothrow);
  if (pool == nullptr) return true;
  ::operator delete(pool);
  return false;
}

void TProgram::SetScreenMode(uint16_t mode) {
  ScreenMode = mode;
  ApplyScreenSize();
  modeChosen_ = ScreenMode == mode;
}

void TProgram::Redraw() {
  if (terminal_ != nullptr) terminal_->Invalidate();
  TGroup::Redraw();
}

TPalette TProgram::GetPalette() const { return palettes_[appPalette]; }
