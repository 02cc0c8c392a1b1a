// TStaticText: word-wrapped text; see static_text.h for the line rules.
#include "framework/dialogs/static_text.h"

#include "framework/objects/stream.h"

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

TStaticText::TStaticText(TStream& s) : TView(s), Text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Text);
}

std::string TStaticText::GetText() const { return Text; }

TPalette TStaticText::GetPalette() const { return TPalette("\x06", 1); }

namespace {

constexpr char kCentre = '\x03';
constexpr char kCr = '\r';
constexpr char kLf = '\n';

// One line of a wrapped text: text[start, end) shown, centred or not.
struct TLine {
  size_t start;
  size_t end;
  bool centre;
};

// The line that begins at p (p < text.size(), width > 0); p moves to the start of the next one.
// centre carries the centring from one line to the next until a CR.
TLine NextLine(std::string_view text, size_t& p, int width, bool& centre) {
  const size_t len = text.size();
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
  const TLine line{start, lineEnd, centre};
  p = lineEnd;
  while (p < len && text[p] == ' ') ++p;
  if (p < len && text[p] == kCr) {
    centre = false;
    ++p;
    if (p < len && text[p] == kLf) ++p;
  }
  return line;
}

}  // namespace

int TStaticText::LineCount(std::string_view text, int width) {
  if (width <= 0) return 0;
  int count = 0;
  bool centre = false;
  for (size_t p = 0; p < text.size(); ++count) NextLine(text, p, width, centre);
  return count;
}

void TStaticText::Draw() {
  const uint8_t color = static_cast<uint8_t>(GetColor(1));
  const std::string text = GetText();
  const int width = Size.x;
  size_t p = 0;
  bool centre = false;
  TDrawBuffer b;
  for (int y = 0; y < Size.y; ++y) {
    b.MoveChar(0, ' ', color, width);
    if (p < text.size() && width > 0) {
      const TLine line = NextLine(text, p, width, centre);
      const int count = static_cast<int>(line.end - line.start);
      const int indent = line.centre ? (width - count) / 2 : 0;
      b.MoveBuf(indent, text.data() + line.start, color, count);
    }
    WriteLine(0, y, width, 1, b);
  }
}
