// Measures loading a large dialog from a memory stream: the general-codes dialog (two buttons,
// check boxes, seven input lines, eight labels and the frame) built in code and stored once, then
// read back many times. Storing the same dialog is measured side by side for comparison.
#include <chrono>
#include <cstdio>
#include <memory>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_registry.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/objects/memory_stream.h"
#include "framework/views/register_views.h"

namespace {

std::unique_ptr<TDialog> BuildGeneralCodes() {
  auto d = std::make_unique<TDialog>(TRect(8, 2, 60, 19), "Generell printer stuff");
  d->Palette = dpBlueDialog;
  const struct {
    int y;
    int x;
    int width;
    int maxLen;
    uint16_t help;
    const char* label;
    int labelX, labelY, labelW;
  } lines[] = {
      {2, 3, 35, 128, 10420, "~I~nitalize:", 1, 1, 11},
      {4, 3, 35, 128, 10421, "Set ~F~ormlength", 1, 3, 15},
      {6, 3, 35, 128, 10422, "Set ~L~eft margin", 1, 5, 16},
      {8, 3, 35, 128, 10423, "Set ~T~abstart", 1, 7, 13},
      {10, 3, 35, 128, 10424, "Set Line Spacing", 1, 9, 17},
      {12, 3, 17, 128, 10426, "Form-Feed", 1, 11, 10},
      {12, 31, 7, 5, 10425, "~V~alue for a line", 21, 11, 17},
  };
  for (const auto& l : lines) {
    auto* line = new TInputLine(TRect(l.x, l.y, l.x + l.width, l.y + 1), l.maxLen);
    line->HelpCtx = l.help;
    d->Insert(line);
    const TRect labelBounds(l.labelX, l.labelY, l.labelX + l.labelW, l.labelY + 1);
    d->Insert(new TLabel(labelBounds, l.label, line));
  }
  auto* boxes = new TCheckBoxes(TRect(3, 14, 38, 16),
                                {"~R~eposition on font change", "~T~abs relativ to left-margin"});
  boxes->HelpCtx = 10430;
  d->Insert(boxes);
  d->Insert(new TLabel(TRect(1, 13, 9, 14), "~O~ptions", boxes));
  d->Insert(new TButton(TRect(39, 2, 49, 4), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(39, 4, 49, 6), "Cancel", cmCancel, bfNormal));
  d->SelectNext(false);
  return d;
}

template <class F>
double MicrosecondsPerRun(int runs, F&& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) f();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

}  // namespace

int main() {
  RegisterViews();
  RegisterDialogs();
  const std::unique_ptr<TDialog> dialog = BuildGeneralCodes();
  TMemoryStream stored;
  stored.Put(dialog.get());
  if (!stored.Ok()) {
    std::printf("storing the dialog failed: status %d\n", stored.Status);
    return 1;
  }
  const int32_t bytes = stored.GetSize();
  constexpr int kRuns = 20000;

  int failures = 0;
  const double load = MicrosecondsPerRun(kRuns, [&] {
    stored.Seek(0);
    std::unique_ptr<TObject> obj = stored.Get();
    if (!obj) ++failures;
  });
  const double store = MicrosecondsPerRun(kRuns, [&] {
    TMemoryStream out(bytes);
    out.Put(dialog.get());
  });
  if (failures != 0) {
    std::printf("loading failed %d times\n", failures);
    return 1;
  }
  std::printf("dialog with %zu subviews, %d stored bytes, %d runs each\n",
              dialog->Subviews().size(), bytes, kRuns);
  std::printf("load from memory stream: %8.2f us per dialog (target under 50 us)\n", load);
  std::printf("store to memory stream:  %8.2f us per dialog\n", store);
  std::printf("load / store:            %8.2f\n", load / store);
  return 0;
}
