// CP437 glyph table, its inverse and the UTF-8 coding used on the terminal.
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// Indexed by the CP437 byte. 00h to 1Fh and 7Fh hold their screen symbols, not control codes.
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Codepoints that are commonly typed for a CP437 glyph without being its own codepoint.
constexpr std::pair<char32_t, uint8_t> kLookAlikes[] = {
    {0x03B2, 0xE1},  // Greek beta for sharp s
    {0x03BC, 0xE6},  // Greek mu for micro sign
    {0x2126, 0xEA},  // ohm sign for Omega
    {0x03D5, 0xED},  // phi symbol
    {0x2205, 0xED},  // empty set
    {0x2208, 0xEE},  // element of
    {0x2211, 0xE4},  // n-ary summation
    {0x2300, 0xED},  // diameter sign
};

// Codepoint and byte pairs in codepoint order, for a binary search. 255 glyphs and 8 look-alikes
// fill 263 of the 264 slots, so searches must stop at count.
struct Inverse {
  std::array<std::pair<char32_t, uint8_t>, 256 + std::size(kLookAlikes)> entries{};
  size_t count = 0;

  Inverse() {
    // 00h shows as a blank but a typed blank is 20h, so 00h has no inverse.
    for (int b = 1; b < 256; ++b) entries[count++] = {kGlyphs[b], static_cast<uint8_t>(b)};
    // None of these codepoints is in kGlyphs, so they add keys without competing with a glyph's
    // own byte.
    for (const auto& lookAlike : kLookAlikes) entries[count++] = lookAlike;
    // Sorting the unused slot too would bring its {0, 0} to the front and push the highest
    // codepoint out of the counted range.
    std::sort(entries.begin(), entries.begin() + count);
  }
};

const Inverse& InverseTable() {
  static const Inverse table;
  return table;
}

// Owns the UTF-8 text of each glyph, so that Cp437Utf8 can hand out views instead of building
// strings.
struct Utf8Forms {
  std::array<std::string, 256> forms;
  Utf8Forms() {
    for (int b = 0; b < 256; ++b) AppendUtf8(forms[b], kGlyphs[b]);
  }
};

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) { return kGlyphs[ch]; }

// Gives no value for a codepoint without a CP437 form. Control codes are among these: U+000A finds
// nothing, although byte 0Ah has a glyph.
std::optional<uint8_t> UnicodeToCp437(char32_t c) {
  const Inverse& table = InverseTable();
  auto end = table.entries.begin() + table.count;
  // Pairs compare by codepoint first, and 0 is the lowest byte, so this lands on the entry for c
  // if there is one. U+03BC finds E6h through the look-alikes.
  auto it = std::lower_bound(table.entries.begin(), end, std::pair<char32_t, uint8_t>{c, 0});
  if (it == end || it->first != c) return std::nullopt;
  return it->second;
}

// The view points into a static table and stays valid after the call.
std::string_view Cp437Utf8(uint8_t ch) {
  static const Utf8Forms forms;
  return forms.forms[ch];
}

// Encodes c as given, without checking that it is a valid character. U+2551 takes the three-byte
// branch and becomes E2 95 91.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  // A lower bound only: a byte outside ASCII grows to two or three.
  out.reserve(cp437.size());
  // Printable ASCII stands for itself: each run of it is copied whole.
  const auto ascii = [](char ch) { return static_cast<uint8_t>(ch) >= 0x20 && static_cast<uint8_t>(ch) < 0x7F; };
  for (size_t i = 0; i < cp437.size();) {
    const size_t run = i;
    while (i < cp437.size() && ascii(cp437[i])) ++i;
    out.append(cp437.substr(run, i - run));
    // The run stopped at a byte that needs the table, or at the end. Stepping over that byte here
    // keeps the loop moving when the run was empty.
    if (i < cp437.size()) out += Cp437Utf8(static_cast<uint8_t>(cp437[i++]));
  }
  return out;
}

// Lossy: characters without a CP437 form and malformed bytes are dropped, with nothing put in
// their place.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    Utf8Char decoded = DecodeUtf8(utf8);
    // Incomplete means the text ended inside a character, so nothing can follow and the tail is
    // dropped.
    if (decoded.status == Utf8Char::Incomplete) break;
    if (decoded.status == Utf8Char::Complete) {
      if (auto ch = UnicodeToCp437(decoded.codepoint)) out += static_cast<char>(*ch);
    }
    // Complete and Invalid results have a length of at least 1, so the loop ends.
    utf8.remove_prefix(decoded.length);
  }
  return out;
}

// Decodes the first character of bytes, which must not be empty. The length returned is what the
// caller should skip; for Incomplete it is the number of bytes present so far.
Utf8Char DecodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  if (lead < 0x80) return {Utf8Char::Complete, lead, 1};
  int length;
  char32_t value;
  char32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte, C0h or C1h (which could only start overlong forms), or a lead
    // above F4h.
    return {Utf8Char::Invalid, 0, 1};
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= bytes.size()) return {Utf8Char::Incomplete, 0, i};
    const auto next = static_cast<uint8_t>(bytes[i]);
    // The offending byte is left out of the length, as it may start the next character: E2 41
    // skips one byte and then yields A.
    if ((next & 0xC0) != 0x80) return {Utf8Char::Invalid, 0, i};
    value = (value << 6) | (next & 0x3F);
    // Reject overlong forms, surrogates and values past U+10FFFF as soon as the second byte
    // shows them, so that a bad prefix never waits for more input.
    if (i == 1) {
      // low and high bound the values the remaining bytes can still produce. E0 80 gives 0 to 3Fh,
      // all below 800h; ED A0 gives D800h to D83Fh, all surrogates; F4 90 starts at 110000h.
      const char32_t low = value << (6 * (length - 2));
      const char32_t high = low | ((char32_t{1} << (6 * (length - 2))) - 1);
      if (high < minimum || low > 0x10FFFF || (low >= 0xD800 && high <= 0xDFFF)) {
        // Only the lead is skipped; the continuation bytes after it are then rejected one at a
        // time.
        return {Utf8Char::Invalid, 0, 1};
      }
    }
  }
  // No range check is needed here, since the second byte already settled it.
  return {Utf8Char::Complete, value, length};
}

}  // namespace platform
