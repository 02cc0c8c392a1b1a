// TLabel: the caption of a control (its Link). A click on it, or its hot letter (Alt+letter
// anywhere in the dialog, the plain letter when the focused control takes no typing), focuses the
// linked control; the label is drawn highlighted while the linked control has the focus.
//
// Stored form (id 18): the view header; Text (string); the linked control as a reference to a
// view of the same group (uint16: 1-based position in the group's stored subviews, 0 for none).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/dialogs/static_text.h"

inline constexpr uint16_t idLabel = 18;

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view text, TView* link);
  explicit TLabel(TStream& s);

  uint16_t ObjType() const override { return idLabel; }
  void Store(TStream& s) const override;

  TView* Link = nullptr;
  bool Light = false;  // the linked control has the focus

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

 private:
  void FocusLink(TEvent& event);
};
