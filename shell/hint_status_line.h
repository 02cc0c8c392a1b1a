// THintStatusLine: the status line that shows, after its items, the hint for the current help
// context, taken from a string list keyed by help context (Hints, owned by the line).
//
// Stored form (id 20000): the status line's (view header, status definitions), then one stored
// object: the hint list (a string list, id 52), or the id 0 for none. The delivered resource set
// stores 0; the application attaches the Hints list after loading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/menus/status_line.h"
#include "framework/objects/string_list.h"

inline constexpr uint16_t idHintStatusLine = 20000;

class THintStatusLine : public TStatusLine {
 public:
  THintStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);
  explicit THintStatusLine(TStream& s);

  uint16_t ObjType() const override { return idHintStatusLine; }
  void Store(TStream& s) const override;

  // The string under helpCtx in Hints; empty when there is no list or no such string.
  std::string Hint(uint16_t helpCtx) override;

  std::unique_ptr<TStringList> Hints;
};

// Registers 20000 with the stream registry; false when another class holds it.
bool RegisterHintStatusLine();
