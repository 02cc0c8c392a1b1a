// TWindow: a group with a frame, a title, an optional number (1..9, selected with Alt+number)
// and a zoom rectangle; it can be moved, resized, zoomed and closed as its Flags allow. While it
// is selected the window commands it supports (cmNext, cmPrev, and cmResize, cmClose, cmZoom as
// Flags say) are enabled.
//
// Stored form (id 7): the group's stored form; Flags (uint8); ZoomRect (4 x int16: a.x, a.y,
// b.x, b.y); Number (int16); Palette (int16); the frame as a subview number (uint16); Title
// (string).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/views/group.h"

class TFrame;

enum : uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : int16_t { wnNoNumber = 0 };

inline constexpr TPoint minWinSize{16, 6};

inline constexpr uint16_t idWindow = 7;

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int16_t number);
  explicit TWindow(TStream& s);

  uint16_t ObjType() const override { return idWindow; }
  void Store(TStream& s) const override;

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int16_t Number = wnNoNumber;
  int16_t Palette = wpBlueWindow;
  TFrame* Frame = nullptr;
  std::string Title;

  // Makes the frame; nullptr for a window without one.
  virtual std::unique_ptr<TFrame> InitFrame(const TRect& bounds);
  // The title as the frame shows it, cut to maxSize characters.
  virtual std::string GetTitle(int maxSize);
  // Destroys the window when Valid(cmClose) agrees.
  virtual void Close();
  // Toggles between the largest size the owner allows and ZoomRect.
  virtual void Zoom();

  TPalette GetPalette() const override;
  // The palette number Store writes; Palette unless a class chose another one on loading.
  virtual int16_t StoredPalette() const { return Palette; }
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

 protected:
  // The commands this window enables while selected.
  TCommandSet WindowCommands() const;
};
