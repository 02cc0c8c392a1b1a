// Measures loading the largest dialogs from a memory stream: the general-codes dialog (two
// buttons, check boxes, seven input lines, eight labels and the frame) and the colour dialog with
// the application palette's four groups and 41 items, each built in code and stored once, then
// read back many times. Storing the same dialog is measured side by side for comparison.
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/register_dialogs.h"
#include "framework/objects/memory_stream.h"
#include "framework/views/register_views.h"

namespace {

// Times how long large dialogs take to load from memory and to store. Two builders assemble the
// dialogs in code; Measure stores each once, then loads that image and stores the object again
// many times, and prints the averages. The types must be registered before measuring, because
// loading finds them by their stored id. The exit code is 1 when storing or loading failed; a time
// above the printed target does not change it.
std::unique_ptr<TDialog> BuildGeneralCodes() {
  auto d = std::make_unique<TDialog>(TRect(8, 2, 60, 19), "General settings");
  d->Palette = dpBlueDialog;
  // One entry per input line with its label; y stands before x. The first entry gives a line at
  // TRect(3, 2, 38, 3) and a label at TRect(1, 1, 12, 2).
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
    auto newLine = std::make_unique<TInputLine>(TRect(l.x, l.y, l.x + l.width, l.y + 1), l.maxLen);
    // Set before the insertion, since the move below leaves newLine empty.
    newLine->HelpCtx = l.help;
    // The line goes in ahead of its label, because the label needs the pointer that Insert
    // returns.
    auto* line = d->Insert(std::move(newLine));
    const TRect labelBounds(l.labelX, l.labelY, l.labelX + l.labelW, l.labelY + 1);
    d->Insert(std::make_unique<TLabel>(labelBounds, l.label, line));
  }
  auto newBoxes = std::make_unique<TCheckBoxes>(
      TRect(3, 14, 38, 16),
      std::vector<std::string>{"~R~eposition on font change", "~T~abs relativ to left-margin"});
  newBoxes->HelpCtx = 10430;
  auto* boxes = d->Insert(std::move(newBoxes));
  d->Insert(std::make_unique<TLabel>(TRect(1, 13, 9, 14), "~O~ptions", boxes));
  d->Insert(std::make_unique<TButton>(TRect(39, 2, 49, 4), "O~K~", cmOK, bfDefault));
  d->Insert(std::make_unique<TButton>(TRect(39, 4, 49, 6), "Cancel", cmCancel, bfNormal));
  // Comes last, when all controls are in place to be selected.
  d->SelectNext(false);
  return d;
}

// Builds the colour dialog with 1 + 6 + 29 + 5 = 41 items. The palette indexes run from 1 to 7, 33
// to 61 and 72 to 76, so they have gaps and cannot be worked out from an item's position. The 0
// that closes each group is its remembered item.
std::unique_ptr<TDialog> BuildColors() {
  std::vector<TColorGroup> groups = {
      {"Desktop", {{"Color", 1}}, 0},
      {"Menus",
       {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}, {"Selected", 5},
        {"Selected disabled", 6}, {"Shortcut selected", 7}},
       0},
      {"Dialogs",
       {{"Frame/background", 33}, {"Frame icon", 34}, {"Scroll bar page", 35},
        {"Scroll bar icon", 36}, {"Static text", 37}, {"Label normal", 38},
        {"Label selected", 39}, {"Label shortcut", 40}, {"Button normal", 41},
        {"Button default", 42}, {"Button selected", 43}, {"Button disabled", 44},
        {"Button shortcut", 45}, {"Button shadow", 46}, {"Cluster normal", 47},
        {"Cluster selected", 48}, {"Cluster shortcut", 49}, {"Input normal", 50},
        {"Input selected", 51}, {"Input arrow", 52}, {"History button", 53},
        {"History sides", 54}, {"History bar pages", 55}, {"History bar icons", 56},
        {"List normal", 57}, {"List focused", 58}, {"List selected", 59},
        {"List divider", 60}, {"Information pane", 61}},
       0},
      {"Compiler",
       {{"Frame active", 72}, {"Frame passive", 73}, {"Frame icons", 74}, {"Normal text", 75},
        {"Status line", 76}},
       0},
  };
  return std::make_unique<TColorDialog>("", std::move(groups));
}

// Calls f runs times and returns the mean in microseconds; 50000 us over 20000 runs gives 2.5. The
// steady clock is used because it does not jump when the system time is set. The cost of the loop
// is part of the result, and runs must not be 0, as it is the divisor.
template <class F>
double MicrosecondsPerRun(int runs, F&& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) f();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

// Loads and stores dialog kRuns times each and prints the times; false when a load failed.
bool Measure(const char* name, const TDialog& dialog) {
  TMemoryStream stored;
  // Stored once outside the timing, so each load reads the same bytes.
  stored.Put(&dialog);
  if (!stored.Ok()) {
    std::printf("%s: storing failed, status %d\n", name, stored.Status);
    return false;
  }
  const int32_t bytes = stored.GetSize();
  constexpr int kRuns = 20000;

  int failures = 0;
  const double load = MicrosecondsPerRun(kRuns, [&] {
    // The previous load left the position behind the dialog, so each run has to return to the
    // start.
    stored.Seek(0);
    // The object is destroyed at the end of the run, so the load time includes freeing the dialog
    // and its controls.
    std::unique_ptr<TObject> obj = stored.Get();
    // Counted and not printed here, which keeps output out of the timed loop.
    if (!obj) ++failures;
  });
  const double store = MicrosecondsPerRun(kRuns, [&] {
    // A new stream for each run, so making and releasing it counts towards the store time.
    TMemoryStream out(bytes);
    out.Put(&dialog);
  });
  // Failed loads would distort the average, so no times are printed when there were any.
  if (failures != 0) {
    std::printf("%s: loading failed %d times\n", name, failures);
    return false;
  }
  std::printf("%s: %zu subviews, %d stored bytes, %d runs each\n", name,
              dialog.Subviews().size(), bytes, kRuns);
  std::printf("  load from memory stream: %8.2f us per dialog (target under 50 us)\n", load);
  std::printf("  store to memory stream:  %8.2f us per dialog\n", store);
  std::printf("  load / store:            %8.2f\n", load / store);
  return true;
}

}  // namespace

int main() {
  RegisterViews();
  RegisterDialogs();
  // Both results are taken before they are combined, so a failure of the first dialog does not
  // skip the second. The temporary dialog lives until the end of the statement, which covers the
  // whole call.
  const bool codes = Measure("general codes dialog", *BuildGeneralCodes());
  const bool colors = Measure("colour dialog", *BuildColors());
  return codes && colors ? 0 : 1;
}
