// TStaticText: word-wrapped text; see static_text.h for the line rules.
#include "framework/dialogs/static_text.h"

#include "framework/objects/stream.h"

namespace {
constexpr char kCentre = '\x03';
constexpr char kCr = '\r';
constexpr char kLf = '\n';
}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

TStaticText::TStaticText(TStream& s) : TView(s), Text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Text);
}

std::string TStaticText::GetText() const { return Text; }

TPalette TStaticText::GetPalette() const { return TPalette("\x06", 1); }

void TStaticText::Draw() {
  const uint8_t color = static_cast<uint8_t>(GetColor(1));
  const std::string text = GetText();
  const size_t len = text.size();
  const int width = Size.x;
  size_t p = 0;
  bool centre = false;
  TDrawBuffer b;
  for (int y = 0; y < Size.y; ++y) {
    b.MoveChar(0, ' ', color, width);
    if (p < len && width > 0) {
      if (text[p] == kCentre) {
        centre = true;
        ++p;
      }
      // Take whole words while they fit; a line ends at a CR or the end of the text.
      const size_t start = p;
      size_t lineEnd = p;  // end of the last word that fits
      size_t scan = p;
      while (scan < len && text[scan] != kCr) {
        size_t wordStart = scan;
        while (wordStart < len && text[wordStart] == ' ') ++wordStart;
        size_t wordEnd = wordStart;
        while (wordEnd < len && text[wordEnd] != ' ' && text[wordEnd] != kCr) ++wordEnd;
        if (wordEnd - start > static_cast<size_t>(width)) {
          // The word does not fit: break before it, or cut it when it is the line's first.
          if (lineEnd == start) lineEnd = start + static_cast<size_t>(width);
          break;
        }
        if (wordStart == wordEnd) break;  // only blanks were left
        lineEnd = wordEnd;
        scan = wordEnd;
      }
      const int count = static_cast<int>(lineEnd - start);
      const int indent = centre ? (width - count) / 2 : 0;
      b.MoveBuf(indent, text.data() + start, color, count);
      p = lineEnd;
      while (p < len && text[p] == ' ') ++p;
      if (p < len && text[p] == kCr) {
        centre = false;
        ++p;
        if (p < len && text[p] == kLf) ++p;
      }
    }
    WriteLine(0, y, width, 1, b);
  }
}
