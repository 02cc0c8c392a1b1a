// Palettes: a view's palette maps its colour indices (1-based) to indices of its owner's palette,
// and so on up to the application, whose palette holds the attributes themselves. An empty
// palette passes indices through unchanged. An index of 0 or past the end of a palette gives
// the error attribute.
//
// Layout of the application palette (indices 1..127):
//   1        desktop background
//   2..7     menus: normal, disabled, shortcut, selected, selected disabled, shortcut selected
//   8..15    blue window    \  each: frame passive, frame active, frame icon, scroll bar page,
//   16..23   cyan window     } scroll bar icons, scroller normal, scroller selected, reserved
//   24..31   gray window    /
//   32..63   gray dialog    \  each 32 entries, in the order of the dialog palette below
//   64..95   cyan dialog     }
//   96..127  blue dialog    /
// Dialog palette entries: 1 frame passive, 2 frame active, 3 frame icon, 4 scroll bar page,
// 5 scroll bar icons, 6 static text, 7 label normal, 8 label selected, 9 label shortcut,
// 10 button normal, 11 button default, 12 button selected, 13 button disabled, 14 button
// shortcut, 15 button shadow, 16 cluster normal, 17 cluster selected, 18 cluster shortcut,
// 19 input normal, 20 input selected, 21 input arrow, 22 history button, 23 history sides,
// 24 history bar page, 25 history bar icons, 26 list normal, 27 list focused, 28 list selected,
// 29 list divider, 30 information pane, 31 cluster disabled, 32 reserved.
#pragma once

#include <cstdint>
#include <string_view>

using TPalette = std::string_view;

inline constexpr uint8_t errorAttr = 0xCF;

// Application palettes (TProgram::appPalette selects one).
enum : uint8_t { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };
inline constexpr int appPaletteSize = 127;
// The default application palette of each kind, appPaletteSize bytes.
TPalette DefaultAppPalette(uint8_t kind);

// Window palettes (TWindow::Palette).
enum : int16_t { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };
inline constexpr TPalette cpBlueWindow{"\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8};
inline constexpr TPalette cpCyanWindow{"\x10\x11\x12\x13\x14\x15\x16\x17", 8};
inline constexpr TPalette cpGrayWindow{"\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8};

// Dialog palettes: 32 entries each, into the application palette.
inline constexpr TPalette cpGrayDialog{
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F", 32};
inline constexpr TPalette cpCyanDialog{
    "\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F"
    "\x50\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5A\x5B\x5C\x5D\x5E\x5F", 32};
inline constexpr TPalette cpBlueDialog{
    "\x60\x61\x62\x63\x64\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\x6E\x6F"
    "\x70\x71\x72\x73\x74\x75\x76\x77\x78\x79\x7A\x7B\x7C\x7D\x7E\x7F", 32};

// Frame: 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons.
inline constexpr TPalette cpFrame{"\x01\x01\x02\x02\x03", 5};
// Scroll bar: 1 page area, 2 arrows, 3 thumb.
inline constexpr TPalette cpScrollBar{"\x04\x05\x05", 3};
// Background: 1 pattern.
inline constexpr TPalette cpBackground{"\x01", 1};
