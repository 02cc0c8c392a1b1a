// The character conversion editor on the generated resources, in the virtual terminal: the
// dialog as it opens, conversions made, kept across moves, emptied and deleted, the hints, and
// the report following the chart.
#include "editor/printer_help_ctx.h"
#include "editor/chars_dialog.h"

#include <gtest/gtest.h>

#include "editor/char_chart.h"
#include "editor/char_report.h"
#include "editor/modal_testing.h"
#include "framework/dialogs/input_line.h"
#include "printers/prn_entry_list.h"

namespace {

using edtest::TStep;

class CharsDialogTest : public edtest::ModalEditorTest {
 protected:
  // Runs the editor on list.
  uint16_t RunOn(std::initializer_list<TStep> steps) {
    std::unique_ptr<TCharsDialog> d = TCharsDialog::Create(list);
    EXPECT_NE(d, nullptr);
    // RunOn returns a value, so a fatal ASSERT cannot be used here; the early return keeps a null
    // dialog out of Run.
    if (!d) return cmCancel;
    // Taken before the move empties d; the steps reach the dialog through it while it runs.
    dialog = d.get();
    return Run(std::move(d), steps);
  }

  TInputLine* Line() const {
    return static_cast<TInputLine*>(dialog->FirstThat([](TView* v) { return v->HelpCtx == hcCharCode; }));
  }
  TCharChart* Chart() const { return dynamic_cast<TCharChart*>(dialog->First()); }
  // The conversion of ch, or nothing.
  std::optional<std::string> Conversion(char ch) const {
    int index = 0;
    if (!list.Search(std::string(1, ch), index)) return std::nullopt;
    return static_cast<TPrnCode*>(list.At(index))->Code;
  }
  TStep LineShows(std::string text) {
    // The text is copied into the step, which reads the line only when the dialog runs it.
    return [this, text] { EXPECT_EQ(Line()->Data, text); };
  }

  // The list belongs to the fixture, so it outlives each dialog and carries its entries from one
  // run to the next within a test.
  TPrnEntryList list;
  TCharsDialog* dialog = nullptr;
};

TEST_F(CharsDialogTest, OpensOnCharacterZeroInGrayAndOkWithAnEmptyLineAddsNothing) {
  EXPECT_EQ(RunOn({[this] {
                     EXPECT_TRUE(Shows("Ascii-Char Convertion"));
                     EXPECT_EQ(dialog->Palette, dpGrayDialog);
                     EXPECT_EQ(dialog->First(), Chart());
                     EXPECT_EQ(dialog->At(2), dialog->Report);
                     EXPECT_TRUE(Chart()->GetState(sfFocused));
                     EXPECT_EQ(Chart()->CurrentChar(), 0);
                     EXPECT_TRUE(Line()->Data.empty());
                     // Only the 8 columns before the character itself are looked for, then the
                     // numbers after it.
                     EXPECT_TRUE(Shows(TCharReport::Text(0).substr(0, 8)));
                     EXPECT_TRUE(Shows("Decimal:   0 Hex: 00"));
                     EXPECT_EQ(Hint(), "Use cursor keys or mouse to select character you want to edit");
                   },
                   Keys({kbEnter})}),
            cmOK);
  // StoreLine finds code length 0 and no entry for character 0, so nothing is inserted.
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(CharsDialogTest, ACodeTypedForACharacterIsKeptWhenTheCursorMovesAndStoredOnOk) {
  // 'A' moves the chart to 65 and $41$42 is typed as two hexadecimal bytes. Going on to 'a' stores
  // them under 65 and shows an empty line. Left and Right step from 97 to 96 and back, which
  // stores x and loads it again. Back on 'A' the bytes read as AB; ESC then replaces them, as the
  // line's text is selected.
  EXPECT_EQ(RunOn({Keys({'A'}), LineShows(""), [this] { EXPECT_TRUE(Shows("Char: A Decimal:  65 Hex: 41")); },
                   Keys({kbTab}), Text("$41$42"),
                   [this] { EXPECT_EQ(Hint(), "Enter the printer-code which should replace printed character"); },
                   Keys({kbShiftTab, 'a'}), LineShows(""), Keys({kbTab}), Text("x"),
                   Keys({kbShiftTab, kbLeft, kbRight}), LineShows("x"), Keys({'A'}), LineShows("AB"),
                   Keys({kbTab}), Text("ESC"), Keys({kbEnter})}),
            cmOK);
  // a and A are two entries; the last code typed for A went in with OK.
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(Conversion('A'), "\x1B");
  EXPECT_EQ(Conversion('a'), "x");
}

TEST_F(CharsDialogTest, EmptyingTheLineRemovesTheConversionAndDeleteRemovesItAtOnce) {
  list.Insert(std::make_unique<TPrnCode>("A", "x"));
  // The length is given because a plain literal would end at the zero byte and give an empty name.
  list.Insert(std::make_unique<TPrnCode>(std::string(1, '\0'), "\x1B"));
  list.Insert(std::make_unique<TPrnCode>("\xFF", "y"));
  // Backspace empties the selected x, and OK then stores a code of length 0, which frees the entry
  // of 65.
  EXPECT_EQ(RunOn({LineShows("ESC"), Keys({'A'}), LineShows("x"), Keys({kbTab, kbBack}), LineShows(""),
                   Keys({kbEnter})}),
            cmOK);
  EXPECT_EQ(Conversion('A'), std::nullopt);
  EXPECT_EQ(list.Count(), 2);

  // Alt+D works from the chart and leaves the focus there. The removal holds after Esc because the
  // editor changes the list itself.
  EXPECT_EQ(RunOn({Keys({kbEnd}), LineShows("y"), Keys({kbAltD}), LineShows(""),
                   [this] { EXPECT_EQ(Conversion('\xFF'), std::nullopt); },
                   [this] { EXPECT_EQ(Hint(), "Use cursor keys or mouse to select character you want to edit"); },
                   Keys({kbAltR}), [this] { EXPECT_TRUE(Line()->GetState(sfFocused)); },
                   Keys({kbEsc})}),
            cmCancel);
  // Delete on a character without a conversion only empties the line.
  EXPECT_EQ(RunOn({Keys({'B', kbTab}), Text("DEL"), Keys({kbAltD}), LineShows(""), Keys({kbAltK})}),
            cmOK);
  EXPECT_EQ(Conversion('B'), std::nullopt);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(CharsDialogTest, EveryControlShowsItsHint) {
  // Tab goes chart, line, OK, Delete, Cancel, so the closing Enter presses Cancel.
  EXPECT_EQ(RunOn({[this] { EXPECT_EQ(Hint(), "Use cursor keys or mouse to select character you want to edit"); },
                   Keys({kbTab}),
                   [this] { EXPECT_EQ(Hint(), "Enter the printer-code which should replace printed character"); },
                   Keys({kbTab}), [this] { EXPECT_EQ(Hint(), "Accept the settings in this dialog box"); },
                   Keys({kbTab}), [this] { EXPECT_EQ(Hint(), "Delete the selected character convertion"); },
                   Keys({kbTab}),
                   [this] { EXPECT_EQ(Hint(), "Close the dialog box without making any changes"); },
                   Keys({kbEnter})}),
            cmCancel);
}

TEST_F(CharsDialogTest, TheMouseMovesTheCursorAndTheLineFollows) {
  list.Insert(std::make_unique<TPrnCode>("B", "\r"));
  EXPECT_EQ(RunOn({[this] {
                     // B is character 66: row 2, column 2 of the chart.
                     const TPoint at = Chart()->MakeGlobal(TPoint{2, 2});
                     // The chart has the focus from the start, so the first press already moves
                     // the cursor to 66.
                     vt.MousePress(at.x, at.y);
                     vt.MouseRelease(at.x, at.y);
                   },
                   LineShows("CR"), [this] { EXPECT_TRUE(Shows("Char: B Decimal:  66 Hex: 42")); },
                   Keys({kbEsc})}),
            cmCancel);
}

}  // namespace
