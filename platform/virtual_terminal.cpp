// The in-memory terminal for tests.
#include "platform/virtual_terminal.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/cp437.h"

namespace platform {

// Turns fed input into queued events and presented frames into a cell grid that can be read back.
// Bytes pass through decoder_ and mouse reports through tracker_, then everything meets in Push,
// which picks the live queue or the newest held batch. Poll drains the queue; Present stores the
// frame and may release the next batch. The tick source set here captures this, so the destructor
// has to unhook it.
VirtualTerminal::VirtualTerminal(int columns, int rows) : screen_(columns, rows) {
  SetTickSource([this] { return ticks_; });
}

VirtualTerminal::~VirtualTerminal() {
  SetTickSource(nullptr);
  // Another terminal may be the active one by now, and that registration must survive.
  if (ActiveTerminal() == this) SetActiveTerminal(nullptr);
}

void VirtualTerminal::Present(const ScreenBuffer& frame) {
  presented_.push_back(encoder_.Encode(frame));
  // At most one batch moves per Present. An empty batch uses one up too, so two WaitForFrame calls
  // in a row hold later input for two frames.
  if (queue_.empty() && !held_.empty()) {
    for (const InputEvent& event : held_.front()) queue_.push_back(event);
    held_.pop_front();
  }
  // Resizing to the same size blanks the cells, so nothing of the last frame shows beyond a
  // smaller one.
  screen_.Resize(screen_.Width(), screen_.Height());
  const int width = std::min(frame.Width(), screen_.Width());
  const int height = std::min(frame.Height(), screen_.Height());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) screen_.At(x, y) = frame.At(x, y);
  }
  screen_.cursor = frame.cursor;
  if (!screen_.Contains(frame.cursor.x, frame.cursor.y)) screen_.cursor.visible = false;
}

void VirtualTerminal::Invalidate() { encoder_.Invalidate(); }

InputEvent VirtualTerminal::Poll(int timeoutMs) {
  // Waiting for an empty queue lets a later FeedBytes complete a split sequence. With a batch
  // held, the flushed input joins that batch and this Poll goes on to the tracker.
  if (queue_.empty() && decoder_.Pending()) {
    std::vector<DecodedInput> inputs;
    decoder_.Flush(inputs);
    Decoded(inputs);
  }
  if (!queue_.empty()) {
    InputEvent event = queue_.front();
    queue_.pop_front();
    return event;
  }
  const InputEvent event = tracker_.Tick(ticks_);
  if (event.kind == InputEvent::None) lastWaitMs_ = timeoutMs;
  return event;
}

void VirtualTerminal::Suspend() {
  if (suspendDepth_++ == 0) ++suspendCount_;
}

void VirtualTerminal::Resume() {
  // An unmatched Resume does nothing. From depth 2 the first call only lowers it to 1; the second
  // restores.
  if (suspendDepth_ == 0 || --suspendDepth_ > 0) return;
  screen_.Resize(screen_.Width(), screen_.Height());
  encoder_.Invalidate();
  tracker_.Reset();
}

void VirtualTerminal::SetSize(int columns, int rows) {
  screen_.Resize(columns, rows);
  encoder_.Invalidate();
  InputEvent event;
  event.kind = InputEvent::Resize;
  event.x = static_cast<int16_t>(screen_.Width());
  event.y = static_cast<int16_t>(screen_.Height());
  Push(event);
}

void VirtualTerminal::WaitForFrame() { held_.emplace_back(); }

void VirtualTerminal::Push(const InputEvent& event) {
  // Once a batch is held, input joins the last one even if the queue is empty, which keeps events
  // in feeding order.
  if (held_.empty()) {
    queue_.push_back(event);
  } else {
    held_.back().push_back(event);
  }
}

void VirtualTerminal::FeedKey(uint16_t keyCode, uint8_t shiftState) {
  InputEvent event;
  event.kind = InputEvent::KeyDown;
  event.keyCode = keyCode;
  event.shiftState = shiftState;
  Push(event);
}

void VirtualTerminal::FeedText(std::string_view utf8) {
  // Typed text is what a terminal sends for it ('\n' typed is Enter, as '\r'); a trailing Esc
  // typed on its own is the Esc key.
  std::string bytes(utf8);
  std::replace(bytes.begin(), bytes.end(), '\n', '\r');
  FeedBytes(bytes);
  std::vector<DecodedInput> inputs;
  decoder_.Flush(inputs);
  Decoded(inputs);
}

void VirtualTerminal::FeedBytes(std::string_view raw) {
  std::vector<DecodedInput> inputs;
  decoder_.Feed(raw, inputs);
  Decoded(inputs);
}

void VirtualTerminal::FeedEvent(const InputEvent& event) { Push(event); }

void VirtualTerminal::FeedMouse(const MouseReport& report) {
  // The tracker sees the report at feeding time, so click timing follows ticks_ now, not when a
  // held event is polled.
  const InputEvent event = tracker_.Report(report, ticks_);
  if (event.kind != InputEvent::None) Push(event);
}


void VirtualTerminal::MouseMove(int x, int y) { FeedMouse(MouseReport::At(MouseReport::Move, x, y)); }

void VirtualTerminal::MousePress(int x, int y, uint8_t button) {
  FeedMouse(MouseReport::At(MouseReport::Press, x, y, button));
}

void VirtualTerminal::MouseRelease(int x, int y, uint8_t button) {
  FeedMouse(MouseReport::At(MouseReport::Release, x, y, button));
}

void VirtualTerminal::Click(int x, int y, uint8_t button) {
  MousePress(x, y, button);
  MouseRelease(x, y, button);
}

void VirtualTerminal::Wheel(int x, int y, int direction) {
  MouseReport report = MouseReport::At(MouseReport::Wheel, x, y);
  // A direction of 0 counts as down.
  report.wheel = static_cast<int8_t>(direction < 0 ? -1 : 1);
  FeedMouse(report);
}

void VirtualTerminal::Decoded(const std::vector<DecodedInput>& inputs) {
  for (const DecodedInput& input : inputs) {
    if (input.kind == DecodedInput::Key) {
      Push(input.key);
    } else {
      FeedMouse(input.mouse);
    }
  }
}

std::string VirtualTerminal::Cp437Row(int y) const {
  std::string row;
  if (y < 0 || y >= screen_.Height()) return row;
  for (int x = 0; x < screen_.Width(); ++x) row += static_cast<char>(screen_.At(x, y).ch);
  return row;
}

std::string VirtualTerminal::Row(int y) const { return Cp437ToUtf8(Cp437Row(y)); }

std::string VirtualTerminal::Text() const {
  std::string text;
  for (int y = 0; y < screen_.Height(); ++y) text += Row(y) + '\n';
  return text;
}

std::optional<std::pair<int, int>> VirtualTerminal::Find(std::string_view utf8) const {
  const std::string needle = Utf8ToCp437(utf8);
  // An empty needle would otherwise match at column 0 of the first row.
  if (needle.empty()) return std::nullopt;
  for (int y = 0; y < screen_.Height(); ++y) {
    // CP437 has one byte per cell, so the offset is the column. After "é", an "x" is at 1 here but
    // at byte 2 in UTF-8.
    const size_t at = Cp437Row(y).find(needle);
    if (at != std::string::npos) return std::make_pair(static_cast<int>(at), y);
  }
  return std::nullopt;
}

}  // namespace platform
