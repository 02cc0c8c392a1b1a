// KeyDecoder: terminal input bytes to key presses (16-bit DOS key codes with shift state) and raw
// mouse reports.
//
// Understood: plain characters (ASCII with their US-keyboard scan codes, UTF-8 mapped to CP437,
// characters with no CP437 form ignored); control bytes (Ctrl-letters, Enter, Tab, Backspace
// 7Fh, Ctrl-Backspace 08h); Esc as Alt prefix; CSI and SS3 key sequences of xterm (modifier forms
// such as CSI 1;5P, CSI 15;5~, SS3 1;2Q), VT220, rxvt (CSI 2$, CSI 11^, SS3 a) and the Linux
// console (CSI [A); SGR mouse reports (CSI < b;x;y M or m) and the older CSI M bxy form; bracketed
// paste (CSI 200~ ... CSI 201~), whose text arrives as key presses with the control bytes other
// than Tab and line ends left out.
//
// Every complete sequence is consumed; one that means nothing here is dropped whole, a malformed
// one is dropped up to the byte that breaks it. An incomplete sequence stays pending (a few
// bytes at most) until more bytes come or the caller, after kEscTimeoutMs without input, calls
// Flush: a lone Esc then is the Esc key and "Esc [" is Alt-[.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"
#include "platform/mouse_tracker.h"

namespace platform {

struct DecodedInput {
  enum Kind : uint8_t { Key, Mouse };
  Kind kind = Key;
  InputEvent key;  // Key: kind KeyDown, keyCode, shiftState
  MouseReport mouse;
};

class KeyDecoder {
 public:
  static constexpr int kEscTimeoutMs = 30;

  // Decodes bytes; what they complete is appended to out.
  void Feed(std::string_view bytes, std::vector<DecodedInput>& out);
  // No byte came for kEscTimeoutMs: takes what is pending as it stands.
  void Flush(std::vector<DecodedInput>& out);
  // An incomplete sequence waits for more bytes (the caller should time it out).
  bool Pending() const { return !pending_.empty(); }
  // Forgets pending bytes and paste state.
  void Reset();

 private:
  void Process(bool flush, std::vector<DecodedInput>& out);
  size_t ParseNormal(std::string_view buf, bool flush, std::vector<DecodedInput>& out);
  size_t ParsePaste(std::string_view buf, bool flush, std::vector<DecodedInput>& out);

  std::string pending_;
  bool inPaste_ = false;
  bool pasteAfterCr_ = false;
  bool discardCsi_ = false;  // inside an over-long CSI sequence: skip to its final byte
};

}  // namespace platform
