// The character chart and its report line in the virtual terminal: the 256 glyphs, the boxes of
// the framed option, every key (edges, letters, keys without a character), the keys it leaves to
// the dialog, a first click that only focuses, and dragging across and out of the chart.
#include "editor/char_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/char_report.h"
#include "framework/app/dialog_testing.h"
#include "framework/dialogs/input_line.h"
#include "framework/views/keys.h"

namespace {

// Records the character of every cmCharFocused that reaches the dialog.
class TAnnounceLog : public TView {
 public:
  TAnnounceLog() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast && event.message.command == cmCharFocused) {
      chars.push_back(static_cast<int>(event.message.infoLong));
    }
  }
  std::vector<int> chars;
};

class CharChartTest : public DialogTest {
 protected:
  // The layout of the conversion editor: a line, the report and the chart, the chart focused.
  CharChartTest() {
    MakeDialog(21, 2, 38, 19);
    log = dialog->Insert(std::make_unique<TAnnounceLog>());
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 14, 35, 15), 128));
    report = dialog->Insert(std::make_unique<TCharReport>(TRect(3, 11, 35, 12)));
    report->Options |= ofFramed;
    report->EventMask |= evBroadcast;
    chart = dialog->Insert(std::make_unique<TCharChart>(TRect(3, 2, 35, 10)));
    chart->Options |= ofFramed | ofSelectable;
    chart->BlockCursor();
    Show();
    chart->Select();
    Pump();
  }

  // The characters announced since the last call.
  std::vector<int> Announced() {
    std::vector<int> out;
    out.swap(log->chars);
    return out;
  }

  // The report as the screen shows it.
  std::string ReportRow() {
    const TPoint at = Screen(3, 11);
    return vt.Cp437Row(at.y).substr(static_cast<size_t>(at.x), 32);
  }

  TAnnounceLog* log = nullptr;
  TInputLine* line = nullptr;
  TCharReport* report = nullptr;
  TCharChart* chart = nullptr;
};

TEST_F(CharChartTest, ShowsEveryCharacterWithItsGlyphInsideItsBox) {
  for (int y = 0; y < 8; ++y) {
    const TPoint at = Screen(3, 2 + y);
    const std::string row = vt.Cp437Row(at.y);
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(static_cast<uint8_t>(row[static_cast<size_t>(at.x + x)]), 32 * y + x);
    }
    EXPECT_EQ(row[static_cast<size_t>(at.x - 1)], '\xB3');
    EXPECT_EQ(row[static_cast<size_t>(at.x + 32)], '\xB3');
  }
  // The control characters are written as their PC glyphs, the letters as themselves.
  EXPECT_NE(vt.Row(Screen(3, 2).y).find("☺☻♥♦♣♠"), std::string::npos);
  EXPECT_NE(vt.Row(Screen(3, 4).y).find("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"), std::string::npos);
  // The chart's box above, the chart's bottom line between chart and report, the report's below.
  const std::string line32(32, '\xC4');
  const TPoint top = Screen(2, 1);
  EXPECT_EQ(vt.Cp437Row(top.y).substr(static_cast<size_t>(top.x), 34), "\xDA" + line32 + "\xBF");
  const TPoint mid = Screen(2, 10);
  EXPECT_EQ(vt.Cp437Row(mid.y).substr(static_cast<size_t>(mid.x), 34), "\xC0" + line32 + "\xD9");
  const TPoint side = Screen(2, 11);
  EXPECT_EQ(vt.Cp437Row(side.y)[static_cast<size_t>(side.x)], '\xB3');
  EXPECT_EQ(vt.Cp437Row(side.y)[static_cast<size_t>(side.x + 33)], '\xB3');
  const TPoint bottom = Screen(2, 12);
  EXPECT_EQ(vt.Cp437Row(bottom.y).substr(static_cast<size_t>(bottom.x), 34),
            "\xC0" + line32 + "\xD9");
  // Chart and report in the dialog's static-text colour; the cursor is the block on cell (0, 0).
  EXPECT_EQ(vt.Attr(Screen(3, 2).x, Screen(3, 2).y), chart->GetColor(6) & 0xFF);
  EXPECT_EQ(vt.Cursor().x, Screen(3, 2).x);
  EXPECT_EQ(vt.Cursor().y, Screen(3, 2).y);
  EXPECT_EQ(vt.Cursor().shape, platform::CursorShape::Block);
}

TEST_F(CharChartTest, KeysMoveTheCursorAndAnnounceTheCell) {
  const struct {
    int from;
    uint16_t key;
    int to;
  } cases[] = {
      {100, kbHome, 0},    {0, kbEnd, 255},     {33, kbUp, 1},      {33, kbDown, 65},
      {33, kbLeft, 32},    {33, kbRight, 34},   {5, kbUp, 5},       {250, kbDown, 250},
      {64, kbLeft, 64},    {95, kbRight, 95},   {0, kbLeft, 0},     {255, kbRight, 255},
      {0, 0x1E41, 65},     {0, 0x1E61, 97},     {0, kbCtrlA, 1},    {0, kbSpace, 32},
      {100, kbShiftTab, 0}, {100, kbDel, 0},    {100, kbIns, 0},    {100, kbF2, 0},
      {100, kbAltX, 0},    {0, 0x00FF, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    chart->SetCursor(c.from % 32, c.from / 32);
    Announced();
    Key(c.key);
    Pump();
    EXPECT_EQ(chart->CurrentChar(), c.to);
    EXPECT_EQ(Announced(), std::vector<int>{c.to});  // announced even when it did not move
    EXPECT_EQ(ReportRow(), TCharReport::Text(static_cast<uint32_t>(c.to)));
    EXPECT_TRUE(chart->GetState(sfFocused));
  }
}

TEST_F(CharChartTest, EscTabAndEnterAreLeftToTheDialog) {
  chart->SetCursor(5, 1);
  Key(kbTab);
  Pump();
  EXPECT_TRUE(line->GetState(sfFocused));
  EXPECT_EQ(chart->CurrentChar(), 37);
  EXPECT_TRUE(Announced().empty());
  chart->Select();
  Pump();
  dialog->broadcasts.clear();
  Key(kbEnter);
  Pump();
  EXPECT_EQ(dialog->broadcasts, std::vector<uint16_t>{cmDefault});
  dialog->broadcasts.clear();
  Key(kbEsc);
  Pump();
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>{cmCancel});
  EXPECT_EQ(chart->CurrentChar(), 37);
}

TEST_F(CharChartTest, AFirstClickOnlyFocusesThenDraggingFollowsTheMouse) {
  line->Select();
  Pump();
  const TPoint cell = Screen(3 + 10, 2 + 3);  // character 106
  vt.Click(cell.x, cell.y);
  Pump();
  EXPECT_TRUE(chart->GetState(sfFocused));
  EXPECT_EQ(chart->CurrentChar(), 0);
  EXPECT_TRUE(Announced().empty());

  // Pressed on 106, dragged right along the row to 108, then out of the chart below and to the
  // left: the cursor keeps the last cell inside.
  vt.MousePress(cell.x, cell.y);
  vt.MouseMove(cell.x + 1, cell.y);
  vt.MouseMove(cell.x + 2, cell.y);
  vt.MouseMove(cell.x + 2, cell.y + 5);
  vt.MouseMove(cell.x - 20, cell.y + 5);
  vt.MouseRelease(cell.x - 20, cell.y + 5);
  Pump();
  EXPECT_EQ(Announced(), (std::vector<int>{106, 107, 108}));
  EXPECT_EQ(chart->CurrentChar(), 108);
  EXPECT_EQ(ReportRow(), TCharReport::Text(108));

  // A drag that comes back into the chart goes on from where it enters.
  const TPoint last = Screen(3 + 31, 2 + 7);
  vt.MousePress(last.x, last.y);
  vt.MouseMove(last.x + 3, last.y);
  vt.MouseMove(last.x, last.y - 7);
  vt.MouseRelease(last.x, last.y - 7);
  Pump();
  EXPECT_EQ(Announced(), (std::vector<int>{255, 31}));
  EXPECT_EQ(chart->CurrentChar(), 31);
}

TEST(CharReportTest, ReportsTheCharacterInDecimalAndHexadecimal) {
  EXPECT_EQ(TCharReport::Text(65), "  Char: A Decimal:  65 Hex: 41  ");
  EXPECT_EQ(TCharReport::Text(0), std::string("  Char: \0 Decimal:   0 Hex: 00  ", 32));
  EXPECT_EQ(TCharReport::Text(255), "  Char: \xFF Decimal: 255 Hex: FF  ");
  for (uint32_t ch : {0u, 65u, 255u}) EXPECT_EQ(TCharReport::Text(ch).size(), 32u);
}

}  // namespace
