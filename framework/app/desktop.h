// TDesktop: the group between menu bar and status line that holds the windows, with a background
// at the back. cmNext makes the next window current, cmPrev sends the current one to the back;
// Tile and Cascade arrange the visible windows that have ofTileable.
//
// Stored form (id 31): the group's stored form; the background as a subview number (uint16);
// TileColumnsFirst (uint8).
#pragma once

#include <memory>

#include "framework/views/group.h"

class TBackground;

inline constexpr char defaultBackgroundPattern = '\xB1';

inline constexpr uint16_t idDesktop = 31;

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);
  explicit TDesktop(TStream& s);

  uint16_t ObjType() const override { return idDesktop; }
  void Store(TStream& s) const override;

  TBackground* Background = nullptr;
  bool TileColumnsFirst = false;

  virtual std::unique_ptr<TBackground> InitBackground(const TRect& bounds);
  // Places the tileable windows side by side over r (desktop coordinates): as many columns as
  // the square root of their number rounded up, the later columns taking one window more.
  void Tile(const TRect& r);
  // Places the tileable windows over r from the back-most, each one cell further right and down.
  void Cascade(const TRect& r);
  // Called when there is no room to tile or cascade; does nothing here.
  virtual void TileError();

  void HandleEvent(TEvent& event) override;
};
