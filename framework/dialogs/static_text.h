// TStaticText: text shown in a view, wrapped at blanks to the view's width. A CR (0Dh, with an
// optional LF after it) ends a line; a line that begins with 03h is centred, and so are the lines
// after it up to the next CR. A word longer than the width is cut.
//
// Stored form (id 17): the view header; Text (string).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/views/view.h"

inline constexpr uint16_t idStaticText = 17;

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);
  explicit TStaticText(TStream& s);

  uint16_t ObjType() const override { return idStaticText; }
  void Store(TStream& s) const override;

  std::string Text;

  void Draw() override;
  TPalette GetPalette() const override;
  // The text to show; Text here.
  virtual std::string GetText() const;

  // The number of lines text takes when wrapped to width by the rules above.
  static int LineCount(std::string_view text, int width);
};
