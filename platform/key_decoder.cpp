// Terminal input decoding; see key_decoder.h for what is understood.
#include "platform/key_decoder.h"

#include <array>
#include <optional>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr size_t kMaxSequence = 32;  // longer CSI sequences are dropped
constexpr int kMaxParams = 8;
constexpr int kMaxParamValue = 65535;
constexpr size_t kNeedMore = 0;

enum Modifier : uint8_t { modShift = 1, modAlt = 2, modCtrl = 4 };

uint8_t ShiftStateOf(uint8_t mods) {
  uint8_t state = 0;
  if (mods & modShift) state |= kbLeftShift;
  if (mods & modCtrl) state |= kbCtrlShift;
  if (mods & modAlt) state |= kbAltShift;
  return state;
}

// Scan codes of a US keyboard for the printable ASCII characters (20h-7Eh).
constexpr std::array<uint8_t, 95> kAsciiScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

InputEvent Key(uint16_t code, uint8_t shiftState) {
  InputEvent event;
  event.kind = InputEvent::KeyDown;
  event.keyCode = code;
  event.shiftState = shiftState;
  return event;
}

// A printable character, as typed or with Alt held.
InputEvent CharKey(uint8_t ch, bool alt) {
  if (ch < 0x20 || ch > 0x7E) return Key(ch, alt ? kbAltShift : 0);  // CP437 beyond ASCII
  const uint8_t scan = kAsciiScan[ch - 0x20];
  if (!alt) return Key(static_cast<uint16_t>(scan << 8 | ch), 0);
  if (ch == ' ') return Key(0x0200, kbAltShift);  // Alt-Space, the framework's kbAltSpace
  // Alt with the digit row gives 78h-83h (Alt-1 7800h ... Alt-0 8100h, Alt-- 8200h, Alt-= 8300h).
  if (scan >= 0x02 && scan <= 0x0D) return Key(static_cast<uint16_t>((scan + 0x76) << 8), kbAltShift);
  return Key(static_cast<uint16_t>(scan << 8), kbAltShift);
}

// A control byte (00h-1Fh, 7Fh) other than Esc, as typed or with Alt held.
InputEvent ControlKey(uint8_t ch, bool alt) {
  const uint8_t altState = alt ? kbAltShift : 0;
  switch (ch) {
    case 0x09: return Key(alt ? 0xA500 : 0x0F09, altState);
    case 0x0D: return Key(alt ? 0x1C00 : 0x1C0D, altState);
    case 0x0A: return Key(alt ? 0x1C00 : 0x1C0A, altState | kbCtrlShift);
    case 0x7F: return Key(alt ? 0x0E00 : 0x0E08, altState);
    case 0x08: return Key(alt ? 0x0E00 : 0x0E7F, altState | kbCtrlShift);
    case 0x00: return Key(0x0300, altState | kbCtrlShift);
    case 0x1C: return Key(alt ? 0x2B00 : 0x2B1C, altState | kbCtrlShift);
    case 0x1D: return Key(alt ? 0x1B00 : 0x1B1D, altState | kbCtrlShift);
    case 0x1E: return Key(alt ? 0x0700 : 0x071E, altState | kbCtrlShift);
    case 0x1F: return Key(alt ? 0x0C00 : 0x0C1F, altState | kbCtrlShift);
    default: {
      const uint8_t scan = kAsciiScan['a' + ch - 1 - 0x20];  // Ctrl-A is 01h ... Ctrl-Z 1Ah
      return Key(static_cast<uint16_t>(alt ? scan << 8 : (scan << 8 | ch)), altState | kbCtrlShift);
    }
  }
}

// Keys without a character: their scan codes plain, with Shift, with Ctrl and with Alt.
enum Special : uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kCenter,
};

constexpr uint8_t kSpecialScan[][4] = {
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x48, 0x48, 0x8D, 0x98}, {0x50, 0x50, 0x91, 0xA0}, {0x4D, 0x4D, 0x74, 0x9D},
    {0x4B, 0x4B, 0x73, 0x9B}, {0x47, 0x47, 0x77, 0x97}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x49, 0x49, 0x84, 0x99}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3}, {0x4C, 0x4C, 0x8F, 0x4C},
};

InputEvent SpecialKey(Special key, uint8_t mods) {
  const int column = (mods & modAlt) ? 3 : (mods & modCtrl) ? 2 : (mods & modShift) ? 1 : 0;
  return Key(static_cast<uint16_t>(kSpecialScan[key][column] << 8), ShiftStateOf(mods));
}

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
uint8_t ModifiersOf(int param) {
  if (param < 2) return 0;
  const int bits = param - 1;
  uint8_t mods = 0;
  if (bits & 1) mods |= modShift;
  if (bits & (2 | 8)) mods |= modAlt;
  if (bits & 4) mods |= modCtrl;
  return mods;
}

struct Params {
  int values[kMaxParams] = {};
  int count = 0;
  bool valid = true;
  int Get(int index, int fallback) const {
    return index < count && values[index] >= 0 ? values[index] : fallback;
  }
};

// Numbers separated by ';' (an empty one is -1); anything else makes them invalid.
Params ParseParams(std::string_view text) {
  Params params;
  if (text.empty()) return params;
  int value = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > kMaxParamValue) params.valid = false, value = kMaxParamValue;
    } else if (c == ';') {
      if (params.count == kMaxParams) return params.valid = false, params;
      params.values[params.count++] = value;
      value = -1;
    } else {
      params.valid = false;
    }
  }
  if (params.count == kMaxParams) return params.valid = false, params;
  params.values[params.count++] = value;
  return params;
}

// What one escape sequence amounts to.
struct Sequence {
  enum Kind : uint8_t { NeedMore, Drop, KeyPress, Mouse, PasteStart, PasteEnd };
  Kind kind = Drop;
  size_t length = 0;      // bytes consumed
  bool overlong = false;  // Drop: cut off at kMaxSequence, the rest is still to be skipped
  InputEvent key;
  MouseReport mouse;
};

Sequence Made(size_t length, const InputEvent& key) {
  Sequence s;
  s.kind = Sequence::KeyPress;
  s.length = length;
  s.key = key;
  return s;
}

Sequence Dropped(size_t length) {
  Sequence s;
  s.length = length;
  return s;
}

Sequence Overlong(size_t length) {
  Sequence s;
  s.length = length;
  s.overlong = true;
  return s;
}

Sequence NeedMore() {
  Sequence s;
  s.kind = Sequence::NeedMore;
  return s;
}

std::optional<Special> TildeKey(int number) {
  switch (number) {
    case 1: case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: return kF1;
    case 12: return kF2;
    case 13: return kF3;
    case 14: return kF4;
    case 15: return kF5;
    case 17: return kF6;
    case 18: return kF7;
    case 19: return kF8;
    case 20: return kF9;
    case 21: return kF10;
    case 23: return kF11;
    case 24: return kF12;
    default: return std::nullopt;
  }
}

// VT220 F13-F20, which rxvt and the Linux console send for Shift-F3 ... Shift-F10.
std::optional<Special> ShiftedTildeKey(int number) {
  switch (number) {
    case 25: return kF3;
    case 26: return kF4;
    case 28: return kF5;
    case 29: return kF6;
    case 31: return kF7;
    case 32: return kF8;
    case 33: return kF9;
    case 34: return kF10;
    default: return std::nullopt;
  }
}

std::optional<Special> LetterKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'E': case 'G': return kCenter;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return std::nullopt;
  }
}

Sequence MouseSequence(size_t length, int code, int x, int y, bool release) {
  if (code >= 128) return Dropped(length);  // buttons 8 to 11
  Sequence s;
  s.kind = Sequence::Mouse;
  s.length = length;
  MouseReport& m = s.mouse;
  m.x = static_cast<int16_t>(x);
  m.y = static_cast<int16_t>(y);
  if (code & 4) m.shiftState |= kbLeftShift;
  if (code & 8) m.shiftState |= kbAltShift;
  if (code & 16) m.shiftState |= kbCtrlShift;
  static constexpr uint8_t kButtons[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
  const uint8_t button = kButtons[code & 3];
  if (code & 64) {
    // Wheel: 64 up, 65 down; 66 and 67 (sideways) mean nothing here.
    if ((code & 3) > 1 || release) return Dropped(length);
    m.action = MouseReport::Wheel;
    m.wheel = (code & 1) ? 1 : -1;
  } else if (code & 32) {
    m.action = MouseReport::Move;
  } else if (release || button == 0) {
    m.action = MouseReport::Release;
    m.button = button;  // 0 in the older form: the tracker releases what it knows is held
  } else {
    m.action = MouseReport::Press;
    m.button = button;
  }
  return s;
}

// CSI sequence; buf starts after "ESC [", `prefix` bytes were already consumed; `extra` are
// modifiers known from before the sequence (Alt from a second Esc).
Sequence ParseCsi(std::string_view buf, size_t prefix, bool flush, uint8_t extra) {
  if (buf.empty()) return flush ? Made(prefix, CharKey('[', true)) : NeedMore();
  if (buf[0] == '[') {  // Linux console F1-F5: CSI [ A ... CSI [ E
    if (buf.size() < 2) return flush ? Dropped(prefix + 1) : NeedMore();
    if (buf[1] >= 'A' && buf[1] <= 'E') {
      return Made(prefix + 2, SpecialKey(static_cast<Special>(kF1 + (buf[1] - 'A')), extra));
    }
    return Dropped(prefix + 2);
  }
  if (buf[0] == 'M') {  // older mouse form: CSI M followed by three bytes, each value + 32
    if (buf.size() < 4) return flush ? Dropped(prefix + buf.size()) : NeedMore();
    const int code = static_cast<uint8_t>(buf[1]) - 32;
    const int x = static_cast<uint8_t>(buf[2]) - 33;
    const int y = static_cast<uint8_t>(buf[3]) - 33;
    if (code < 0 || x < 0 || y < 0) return Dropped(prefix + 4);
    return MouseSequence(prefix + 4, code, x, y, false);
  }
  size_t i = 0;
  while (i < buf.size()) {
    const auto c = static_cast<uint8_t>(buf[i]);
    if (c == '$' || (c >= 0x40 && c <= 0x7E)) break;  // '$' ends rxvt's shifted keys
    if (c < 0x20 || c > 0x3F) return Dropped(prefix + i);  // a byte that cannot be inside
    if (i + 1 >= kMaxSequence) return Overlong(prefix + i + 1);
    ++i;
  }
  if (i == buf.size()) return flush ? Dropped(prefix + i) : NeedMore();
  const size_t length = prefix + i + 1;
  const char final = buf[i];
  std::string_view body = buf.substr(0, i);

  if (!body.empty() && body[0] == '<') {  // SGR mouse: CSI < code ; x ; y M (press) or m
    if (final != 'M' && final != 'm') return Dropped(length);
    const Params p = ParseParams(body.substr(1));
    if (!p.valid || p.count != 3 || p.Get(0, -1) < 0 || p.Get(1, 0) < 1 || p.Get(2, 0) < 1 ||
        p.Get(1, 0) > 0x7FFF || p.Get(2, 0) > 0x7FFF) {
      return Dropped(length);
    }
    return MouseSequence(length, p.Get(0, 0), p.Get(1, 1) - 1, p.Get(2, 1) - 1, final == 'm');
  }
  const Params p = ParseParams(body);
  if (!p.valid) return Dropped(length);

  if (final == '~' || final == '$' || final == '^' || final == '@') {
    const int number = p.Get(0, -1);
    if (final == '~' && number == 200) {
      Sequence s;
      s.kind = Sequence::PasteStart;
      s.length = length;
      return s;
    }
    if (final == '~' && number == 201) {
      Sequence s;
      s.kind = Sequence::PasteEnd;
      s.length = length;
      return s;
    }
    // xterm gives the modifiers as a parameter, rxvt as the final byte.
    uint8_t mods = extra;
    if (final == '~') mods |= ModifiersOf(p.Get(1, 1));
    if (final == '$' || final == '@') mods |= modShift;
    if (final == '^' || final == '@') mods |= modCtrl;
    if (auto key = TildeKey(number)) return Made(length, SpecialKey(*key, mods));
    if (auto key = ShiftedTildeKey(number)) return Made(length, SpecialKey(*key, mods | modShift));
    return Dropped(length);
  }
  if (final == 'Z') {
    return Made(length, Key(0x0F00, kbLeftShift | ShiftStateOf(extra | ModifiersOf(p.Get(1, 1)))));
  }
  if (final >= 'a' && final <= 'd' && p.count == 0) {  // rxvt Shift-arrows
    static constexpr Special kArrows[] = {kUp, kDown, kRight, kLeft};
    return Made(length, SpecialKey(kArrows[final - 'a'], extra | modShift));
  }
  if (auto key = LetterKey(final)) {
    // Plain form or xterm's CSI 1 ; m X; a first parameter other than 1 is something else
    // (a cursor position report, for instance).
    if (p.count > 2 || (p.count >= 1 && p.Get(0, 1) != 1)) return Dropped(length);
    return Made(length, SpecialKey(*key, extra | ModifiersOf(p.Get(1, 1))));
  }
  return Dropped(length);
}

// SS3 sequence; buf starts after "ESC O".
Sequence ParseSs3(std::string_view buf, size_t prefix, bool flush, uint8_t extra) {
  if (buf.empty()) return flush ? Made(prefix, CharKey('O', true)) : NeedMore();
  size_t i = 0;
  while (i < buf.size() && ((buf[i] >= '0' && buf[i] <= '9') || buf[i] == ';')) {
    if (i + 1 >= kMaxSequence) return Overlong(prefix + i + 1);
    ++i;
  }
  if (i == buf.size()) return flush ? Dropped(prefix + i) : NeedMore();
  const size_t length = prefix + i + 1;
  const auto final = static_cast<uint8_t>(buf[i]);
  if (final < 0x40 || final > 0x7E) return Dropped(prefix + i);
  const Params p = ParseParams(buf.substr(0, i));
  if (!p.valid) return Dropped(length);
  // Modifier: SS3 1 ; m X (xterm) or SS3 m X (older xterm).
  const uint8_t mods = extra | ModifiersOf(p.count >= 2 ? p.Get(1, 1) : p.Get(0, 1));
  if (auto key = LetterKey(static_cast<char>(final)); key && final != 'G') {
    return Made(length, SpecialKey(*key, mods));
  }
  if (final >= 'a' && final <= 'd') {  // rxvt Ctrl-arrows
    static constexpr Special kArrows[] = {kUp, kDown, kRight, kLeft};
    return Made(length, SpecialKey(kArrows[final - 'a'], mods | modCtrl));
  }
  if (final == 'M') return Made(length, ControlKey(0x0D, mods & modAlt));
  // Keypad in application mode: SS3 j ... y are * + , - . / 0 ... 9, SS3 X is =.
  if (final >= 'j' && final <= 'y') return Made(length, CharKey(static_cast<uint8_t>(final - 'j' + '*'), mods & modAlt));
  if (final == 'X') return Made(length, CharKey('=', mods & modAlt));
  return Dropped(length);
}

// Escape sequence at buf[0] == ESC (CSI or SS3 only); other forms are the caller's.
Sequence ParseEscape(std::string_view buf, bool flush, uint8_t extra) {
  if (buf.size() < 2) return flush ? Dropped(0) : NeedMore();
  if (buf[1] == '[') return ParseCsi(buf.substr(2), 2, flush, extra);
  if (buf[1] == 'O') return ParseSs3(buf.substr(2), 2, flush, extra);
  return Dropped(0);
}

void Emit(std::vector<DecodedInput>& out, const InputEvent& key) {
  DecodedInput input;
  input.kind = DecodedInput::Key;
  input.key = key;
  out.push_back(input);
}

void EmitMouse(std::vector<DecodedInput>& out, const MouseReport& mouse) {
  DecodedInput input;
  input.kind = DecodedInput::Mouse;
  input.mouse = mouse;
  out.push_back(input);
}

constexpr std::string_view kPasteEnd = "\x1b[201~";

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, std::vector<DecodedInput>& out) {
  pending_.append(bytes);
  Process(false, out);
}

void KeyDecoder::Flush(std::vector<DecodedInput>& out) { Process(true, out); }

void KeyDecoder::Reset() { *this = KeyDecoder(); }

void KeyDecoder::Process(bool flush, std::vector<DecodedInput>& out) {
  std::string_view buf = pending_;
  while (!buf.empty()) {
    if (discardCsi_ && !inPaste_) {
      const auto c = static_cast<uint8_t>(buf[0]);
      if (c >= 0x20 && c <= 0x7E) buf.remove_prefix(1);
      if (c < 0x20 || c >= 0x40) discardCsi_ = false;
      continue;
    }
    const size_t used = inPaste_ ? ParsePaste(buf, flush, out) : ParseNormal(buf, flush, out);
    if (used == kNeedMore) break;
    buf.remove_prefix(used);
  }
  pending_.erase(0, pending_.size() - buf.size());
}

size_t KeyDecoder::ParseNormal(std::string_view buf, bool flush, std::vector<DecodedInput>& out) {
  const auto c = static_cast<uint8_t>(buf[0]);
  if (c == 0x1B) {
    if (buf.size() == 1) {
      if (!flush) return kNeedMore;
      Emit(out, Key(0x011B, 0));
      return 1;
    }
    const auto next = static_cast<uint8_t>(buf[1]);
    if (next == '[' || next == 'O') {
      const Sequence s = ParseEscape(buf, flush, 0);
      switch (s.kind) {
        case Sequence::NeedMore: return kNeedMore;
        case Sequence::KeyPress: Emit(out, s.key); break;
        case Sequence::Mouse: EmitMouse(out, s.mouse); break;
        case Sequence::PasteStart: inPaste_ = true, pasteAfterCr_ = false; break;
        case Sequence::PasteEnd: break;
        case Sequence::Drop: discardCsi_ = s.overlong; break;
      }
      return s.length;
    }
    if (next == 0x1B) {
      // Esc before a key sequence is Alt (rxvt); otherwise the first Esc is a key of its own.
      const Sequence s = ParseEscape(buf.substr(1), flush, modAlt);
      if (s.kind == Sequence::NeedMore) return kNeedMore;
      if (s.kind == Sequence::KeyPress) {
        Emit(out, s.key);
        return 1 + s.length;
      }
      Emit(out, Key(0x011B, 0));
      return 1;
    }
    if (next < 0x20 || next == 0x7F) {
      Emit(out, ControlKey(next, true));
      return 2;
    }
    if (next < 0x80) {
      Emit(out, CharKey(next, true));
      return 2;
    }
    const Utf8Char ch = DecodeUtf8(buf.substr(1));
    if (ch.status == Utf8Char::Incomplete && !flush) return kNeedMore;
    if (ch.status != Utf8Char::Complete) {
      Emit(out, Key(0x011B, 0));
      return 1;
    }
    if (auto cp = UnicodeToCp437(ch.codepoint)) Emit(out, CharKey(*cp, true));
    return 1 + ch.length;
  }
  if (c < 0x20 || c == 0x7F) {
    Emit(out, ControlKey(c, false));
    return 1;
  }
  if (c < 0x80) {
    Emit(out, CharKey(c, false));
    return 1;
  }
  const Utf8Char ch = DecodeUtf8(buf);
  if (ch.status == Utf8Char::Incomplete) return flush ? buf.size() : kNeedMore;
  if (ch.status == Utf8Char::Complete) {
    if (auto cp = UnicodeToCp437(ch.codepoint)) Emit(out, CharKey(*cp, false));
  }
  return ch.length;
}

size_t KeyDecoder::ParsePaste(std::string_view buf, bool flush, std::vector<DecodedInput>& out) {
  const auto c = static_cast<uint8_t>(buf[0]);
  const bool afterCr = pasteAfterCr_;
  pasteAfterCr_ = false;
  if (c == 0x1B) {
    const size_t n = std::min(buf.size(), kPasteEnd.size());
    if (buf.substr(0, n) != kPasteEnd.substr(0, n)) return 1;  // stray Esc: left out
    if (n < kPasteEnd.size()) {
      if (flush) return 1;
      pasteAfterCr_ = afterCr;
      return kNeedMore;
    }
    inPaste_ = false;
    return kPasteEnd.size();
  }
  if (c == 0x0D) {
    Emit(out, ControlKey(0x0D, false));
    pasteAfterCr_ = true;
    return 1;
  }
  if (c == 0x0A) {
    if (!afterCr) Emit(out, ControlKey(0x0D, false));
    return 1;
  }
  if (c == 0x09) {
    Emit(out, ControlKey(0x09, false));
    return 1;
  }
  if (c < 0x20 || c == 0x7F) return 1;
  if (c < 0x80) {
    Emit(out, CharKey(c, false));
    return 1;
  }
  const Utf8Char ch = DecodeUtf8(buf);
  if (ch.status == Utf8Char::Incomplete) {
    if (flush) return buf.size();
    pasteAfterCr_ = afterCr;
    return kNeedMore;
  }
  if (ch.status == Utf8Char::Complete) {
    if (auto cp = UnicodeToCp437(ch.codepoint)) Emit(out, CharKey(*cp, false));
  }
  return ch.length;
}

}  // namespace platform
