// TStatusLine: the bottom line of the screen. It shows the items of the status definition whose
// help-context range holds the current help context (that of the top view, taken by Update on
// every idle pass and by every Draw), then, after a vertical bar, the Hint for that context.
//
// Items: each shown as " text " with the ~key~ highlighted, from column 0, one after the other;
// one that does not fit entirely is not drawn; items with an empty Text are key bindings only.
// A key press that matches an item's KeyCode becomes the item's command when that command is
// enabled (the program gives keys to the status line before anyone else); keys are matched
// against the definition of the top view's help context at the moment they come. A mouse press on an
// item highlights it while the button is held; releasing it over the item fires its command.
// Disabled commands are drawn greyed. The hint separator is B3h and a blank; the hint is cut at
// the right edge.
//
// Stored form (id 42): the view header; the status definitions (status_def.h).
// Colours (cpStatusLine, into the application palette's menu entries): 1 normal, 2 disabled,
// 3 shortcut, 4 selected, 5 selected disabled, 6 shortcut selected.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/menus/status_def.h"
#include "framework/views/view.h"

inline constexpr TPalette cpStatusLine{"\x02\x03\x04\x05\x06\x07", 6};

inline constexpr uint16_t idStatusLine = 42;

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);
  explicit TStatusLine(TStream& s);

  uint16_t ObjType() const override { return idStatusLine; }
  void Store(TStream& s) const override;

  // The items of the definition in force (owned by Defs), nullptr when none covers HelpCtx.
  TStatusItem* Items = nullptr;
  std::unique_ptr<TStatusDef> Defs;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The hint for helpCtx, drawn after the items; none here.
  virtual std::string Hint(uint16_t helpCtx);
  // Takes the help context of the top view; on a change selects the definition and redraws.
  virtual void Update();

 private:
  // Takes the top view's help context and the definition for it; true when it changed.
  bool TakeHelpCtx();
  void FindItems();
  void DrawSelect(const TStatusItem* selected);
  TStatusItem* ItemMouseIsIn(TPoint mouse);
};
