// MessageBox: builds the box, runs it modally in the group it is given and returns the command.
#include "framework/dialogs/message_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/group.h"

namespace {
constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;
// The columns and rows of a box that its text does not get (the text spans (3, 2) to (w - 2, h - 3)):
// the frame, the margins, the buttons.
constexpr TPoint kTextMargins{5, 5};
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

constexpr const char* kTitles[4] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
  uint16_t flag;
  const char* title;
  uint16_t command;
};
constexpr ButtonKind kButtons[4] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};
}  // namespace

uint16_t MessageBox(TGroup& owner, std::string_view format, std::span<const TFormatArg> args,
                    uint16_t options) {
  // The box grows downwards for a text longer than its four lines, as far as the group allows.
  const int lines = TStaticText::LineCount(FormatStr(format, args), kBoxWidth - kTextMargins.x);
  const int height = std::min(std::max(kBoxHeight, lines + kTextMargins.y),
                              std::max<int>(kBoxHeight, owner.Size.y));
  TRect r(0, 0, kBoxWidth, height);
  r.Move((owner.Size.x - kBoxWidth) / 2, (owner.Size.y - height) / 2);
  return MessageBoxRect(owner, r, format, args, options);
}

uint16_t MessageBoxRect(TGroup& owner, const TRect& bounds, std::string_view format,
                        std::span<const TFormatArg> args, uint16_t options) {
  auto dialog = std::make_unique<TDialog>(bounds, kTitles[options & 0x3]);
  const TPoint size = dialog->Size;
  dialog->Insert(
      std::make_unique<TStaticText>(TRect(3, 2, size.x - 2, size.y - 3), FormatStr(format, args)));

  std::vector<const ButtonKind*> chosen;
  for (const ButtonKind& kind : kButtons) {
    if (options & kind.flag) chosen.push_back(&kind);
  }
  const int rowWidth = static_cast<int>(chosen.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int x = (size.x - rowWidth) / 2;
  for (const ButtonKind* kind : chosen) {
    dialog->Insert(std::make_unique<TButton>(TRect(x, size.y - 3, x + kButtonWidth, size.y - 1),
                                             kind->title, kind->command, bfNormal));
    x += kButtonWidth + kButtonGap;
  }
  dialog->SelectNext(false);
  return owner.ExecView(dialog.get());
}
