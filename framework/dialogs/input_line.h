// TInputLine: a one-line text editor of at most MaxLen characters, scrolled horizontally with
// arrows at the edges when the text is wider than the view.
//
// Keys: Left, Right, Home, End, Ctrl-Left and Ctrl-Right (by word) move the cursor, with Shift
// they extend the selection; Backspace and Del delete a character or the selection; Ins toggles
// insert and overwrite (the block cursor shows overwrite); printable characters (pasted text
// too) replace the selection and insert (or overwrite) at the cursor. The text is never longer
// than MaxLen. The mouse places the cursor, a drag selects and a double click selects all; the
// whole text is selected when the line gains the focus. Invariant: 0 <= FirstPos <= CurPos <=
// |Data| <= MaxLen and 0 <= SelStart <= SelEnd <= |Data|.
//
// Data record: MaxLen + 1 bytes, a length byte and the text.
//
// Stored form (id 11): the view header; MaxLen, CurPos, FirstPos, SelStart, SelEnd (5 x int16);
// Data (string); in the second layout version (ofVersion20 in Options) one stored object, the
// validator: always 0 (none). A line read in the first version has no validator field and is
// raised to the second version; it is stored again in the first version, as it came. A
// negative MaxLen is a stream error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/views/view.h"

inline constexpr uint16_t idInputLine = 11;

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);
  explicit TInputLine(TStream& s);

  uint16_t ObjType() const override { return idInputLine; }
  void Store(TStream& s) const override;

  std::string Data;
  int MaxLen = 0;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;

  size_t DataSize() override;
  void GetData(std::span<uint8_t> rec) override;
  // Takes the record's text as SetText does.
  void SetData(std::span<const uint8_t> rec) override;
  // Takes text (cut to MaxLen) and selects all of it.
  void SetText(std::string_view text);
  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Selects the whole text (enable) or nothing; the cursor goes to the end of the selection.
  void SelectAll(bool enable);
  void SetState(uint16_t aState, bool enable) override;

 private:
  bool CanScroll(int delta) const;
  void DeleteSelect();
  bool HandleKey(TEvent& event);
  void HandleMouse(TEvent& event);
  // Keeps FirstPos so that CurPos is visible, and the fields within their invariant.
  void AdjustView();
  int MousePos(TEvent& event);
};
