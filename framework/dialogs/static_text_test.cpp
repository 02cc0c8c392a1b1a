// TStaticText: how a text is laid out on the lines of its view.
#include "framework/dialogs/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/dialog_testing.h"

namespace {

// Each case checks a text twice: by LineCount alone, then as drawn in a view three rows high.
// Centring puts half the spare cells on the left: in 9 cells "one two" is indented by (9 - 7) / 2
// = 1 and "three" by 2.
TEST_F(DialogTest, StaticTextWrapsCentresAndBreaksLines) {
  const struct {
    const char* name;
    std::string text;
    int width;
    int lines;  // all of them, also those below the view
    std::vector<std::string> rows;
  } cases[] = {
      {"words wrap at blanks", "one two three", 9, 2, {"one two  ", "three    ", "         "}},
      {"a word that fits exactly", "abcde fgh", 5, 2, {"abcde", "fgh  ", "     "}},
      {"a word longer than the line is cut", "abcdefghijkl", 5, 3, {"abcde", "fghij", "kl   "}},
      {"CR breaks the line", "ab\rcd", 6, 2, {"ab    ", "cd    ", "      "}},
      {"LF after CR is part of the break", "ab\r\ncd\r\n\r\nx", 4, 4, {"ab  ", "cd  ", "    "}},
      {"03h centres", "\x03mid", 9, 1, {"   mid   ", "         ", "         "}},
      {"centring lasts until CR", "\x03one two three\rleft", 9, 3,
       {" one two ", "  three  ", "left     "}},
      {"blanks inside a line stay", "a  b", 6, 1, {"a  b  ", "      ", "      "}},
      {"blanks at a break are dropped", "ab    cd", 4, 2, {"ab  ", "cd  ", "    "}},
      {"more lines than the view shows", "a\rb\rc\rd", 3, 4, {"a  ", "b  ", "c  "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts past the view's height: four lines for "a\rb\rc\rd", though only three are drawn.
    EXPECT_EQ(TStaticText::LineCount(c.text, c.width), c.lines);
    MakeDialog(10, 3, 40, 8);
    auto* text = dialog->Insert(std::make_unique<TStaticText>(TRect(2, 2, 2 + c.width, 5), c.text));
    Show();
    for (int y = 0; y < 3; ++y) {
      const TPoint at = text->MakeGlobal(TPoint{0, y});
      // Compares the full width, so the blanks that pad short and unused rows are checked as well.
      EXPECT_EQ(vt.Cp437Row(at.y).substr(static_cast<size_t>(at.x), static_cast<size_t>(c.width)),
                c.rows[static_cast<size_t>(y)])
          << "row " << y;
    }
    // The dialog is taken off the desktop before it is freed, so that the next case starts on an
    // empty desktop.
    Desktop->Delete(dialog);
    delete dialog;
  }
}

}  // namespace
