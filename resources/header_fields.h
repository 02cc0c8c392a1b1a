// The stored view header fields that the kind of a view decides, for every kind of view in the
// resource set. Every stored view keeps the drag mode 20h (top edge inside the owner); dialogs,
// input lines and clusters are in the first layout version (no version bits in Options).
// State 0000h: the scroll bars of lists stay hidden until their list is active.
// SetHeader gives a view the fields of its kind.
#pragma once

#include <cstdint>

#include "framework/views/view.h"

struct HeaderFields {
  uint8_t GrowMode;
  uint16_t State;
  uint16_t Options;
  uint16_t EventMask;
};

inline constexpr uint8_t kStoredDragMode = 0x20;
inline constexpr uint16_t kCenteredOptions = 0x0300;

//                                               GrowMode  State   Options  EventMask
inline constexpr HeaderFields kDialogHeader       {0x00,    0x0009, 0x0043,  0xFFFF};
inline constexpr HeaderFields kFrameHeader        {0x0C,    0x0001, 0x0000,  0x0311};
inline constexpr HeaderFields kButtonHeader       {0x00,    0x0001, 0x0035,  0x0311};
inline constexpr HeaderFields kInputLineHeader    {0x00,    0x0003, 0x0005,  0x0111};
inline constexpr HeaderFields kLabelHeader        {0x00,    0x0001, 0x0030,  0x0311};
inline constexpr HeaderFields kStaticTextHeader   {0x00,    0x0001, 0x0000,  0x0111};
inline constexpr HeaderFields kListScrollBarHeader{0x0D,    0x0000, 0x0000,  0x0111};
inline constexpr HeaderFields kHScrollBarHeader   {0x0E,    0x0001, 0x0000,  0x0111};
inline constexpr HeaderFields kListViewerHeader   {0x00,    0x0001, 0x0005,  0x0311};
inline constexpr HeaderFields kCheckBoxesHeader   {0x00,    0x0003, 0x0035,  0x0111};
inline constexpr HeaderFields kMenuBarHeader      {0x04,    0x0001, 0x0010,  0x0311};
inline constexpr HeaderFields kStatusLineHeader   {0x0E,    0x0001, 0x0010,  0x0311};

// Gives view the header fields of its kind, the stored drag mode and helpCtx.
inline void SetHeader(TView& view, const HeaderFields& fields, uint16_t helpCtx) {
  view.GrowMode = fields.GrowMode;
  view.DragMode = kStoredDragMode;
  view.HelpCtx = helpCtx;
  view.State = fields.State;
  view.Options = fields.Options;
  view.EventMask = fields.EventMask;
}
