// MessageBox: a small modal dialog with a text and up to four buttons, run modally in the group
// it is given (the program's desktop, for the program's boxes); the result is the command of the
// button chosen (cmCancel for Esc).
//
// The text is FormatStr(format, args). The kind gives the title ("Warning", "Error",
// "Information", "Confirm"); the buttons appear in the order Yes, No, OK, Cancel, centred on
// the bottom line, and the first of them has the focus. MessageBox uses a box of 40 x 9 centred
// in the group, taller when the text needs more than its four lines (up to the group's height);
// MessageBoxRect the given bounds (in the group's coordinates).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "framework/objects/format_str.h"
#include "framework/views/geometry.h"

class TGroup;

enum : uint16_t {
  // Kinds (the low two bits).
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  // Buttons.
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

uint16_t MessageBox(TGroup& owner, std::string_view format, std::span<const TFormatArg> args,
                    uint16_t options);
uint16_t MessageBoxRect(TGroup& owner, const TRect& bounds, std::string_view format,
                        std::span<const TFormatArg> args, uint16_t options);

inline uint16_t MessageBox(TGroup& owner, std::string_view format,
                           std::initializer_list<TFormatArg> args, uint16_t options) {
  return MessageBox(owner, format, std::span<const TFormatArg>(args.begin(), args.size()), options);
}
inline uint16_t MessageBoxRect(TGroup& owner, const TRect& bounds, std::string_view format,
                               std::initializer_list<TFormatArg> args, uint16_t options) {
  return MessageBoxRect(owner, bounds, format,
                        std::span<const TFormatArg>(args.begin(), args.size()), options);
}
