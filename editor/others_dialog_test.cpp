// The general codes dialog on the generated resources, in the virtual terminal: a printer
// without general entries, every field and its key, the switches, the line value in its "$"
// form, a foreign key, and the hint of every control.
#include "editor/printer_help_ctx.h"
#include "editor/others_dialog.h"

#include <gtest/gtest.h>

#include "editor/modal_testing.h"
#include "editor/general_codes.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/input_line.h"
#include "framework/objects/memory_stream.h"
#include "printers/prn_entry_list.h"
#include "shell/stored_bytes_testing.h"

namespace {

using edtest::TStep;

// Drives the dialog by keystrokes and checks both what it shows and what it leaves in the printer
// list. A test fills list where it needs entries, then calls RunOn with steps, a mix of key input
// and check functions that run while the dialog is open. Since list belongs to the fixture, a
// second RunOn in a test opens on what the first one stored.
class OthersDialogTest : public edtest::ModalEditorTest {
 protected:
  // The dialog is moved into Run, so the raw pointer serves the checks made inside the steps and
  // must not be used after the run. When Create fails, returning early keeps the null from being
  // used.
  uint16_t RunOn(std::initializer_list<TStep> steps) {
    std::unique_ptr<TOthersDialog> d = TOthersDialog::Create(list);
    EXPECT_NE(d, nullptr);
    if (!d) return cmCancel;
    dialog = d.get();
    return Run(std::move(d), steps);
  }
  TView* Control(uint16_t helpCtx) const {
    return dialog->FirstThat([helpCtx](TView* v) { return v->HelpCtx == helpCtx; });
  }
  // The cast is unchecked: helpCtx must belong to an input line of the open dialog.
  std::string FieldText(uint16_t helpCtx) const { return static_cast<TInputLine*>(Control(helpCtx))->Data; }
  TPrnEntry* Entry(std::string_view key) const {
    int index = 0;
    return list.Search(key, index) ? list.At(index) : nullptr;
  }
  // A missing key and an entry of another type both give "(none)", since dynamic_cast passes null
  // through; an empty code gives "".
  std::string CodeOf(std::string_view key) const {
    auto* code = dynamic_cast<TPrnCode*>(Entry(key));
    return code != nullptr ? code->Code : "(none)";
  }
  TPrnOption* Option() const { return dynamic_cast<TPrnOption*>(Entry("Options")); }

  TPrnEntryList list;
  TOthersDialog* dialog = nullptr;
};

TEST_F(OthersDialogTest, APrinterWithoutGeneralCodesShowsTheDefaultsAndOkMakesAllSeven) {
  EXPECT_EQ(RunOn({[this] {
                     EXPECT_TRUE(Shows("Generell printer stuff"));
                     for (uint16_t h : {hcReset, hcFormLength, hcLeftMargin, hcTabStart, hcLineSpacing, hcFormFeed}) {
                       EXPECT_EQ(FieldText(h), "") << h;
                     }
                     EXPECT_EQ(FieldText(hcLineValue), "48");
                     EXPECT_EQ(static_cast<TCheckBoxes*>(Control(hcSwitches))->Value, 0u);
                     EXPECT_TRUE(Control(hcReset)->GetState(sfFocused));
                   },
                   Keys({kbEnter})}),
            cmOK);
  ASSERT_EQ(list.Count(), 7);
  for (std::string_view key : GeneralCodesKeys()) {
    // Options holds a TPrnOption, for which CodeOf would give "(none)".
    if (key != kOptionsKey) {
      EXPECT_EQ(CodeOf(key), "") << key;
    }
  }
  ASSERT_NE(Option(), nullptr);
  EXPECT_EQ(Option()->Value, 48);
  EXPECT_FALSE(Option()->Reposition);
  EXPECT_FALSE(Option()->TabsRelative);

  // Opened again it shows what was stored, and a second OK leaves the same seven entries.
  const std::string stored = StoredBytes(list);
  EXPECT_EQ(RunOn({Keys({kbEnter})}), cmOK);
  EXPECT_EQ(StoredBytes(list), stored);
}

TEST_F(OthersDialogTest, EachFieldGoesToItsKeyAndForeignKeysStay) {
  list.Insert(std::make_unique<TPrnCode>("Density", "\x1B" "d"));
  list.Insert(std::make_unique<TPrnCode>("Reset", "\x1B@"));
  // Typing replaces the selected text, so "ESC E" takes the place of "ESC @" instead of joining
  // it. "$30" is hexadecimal for 48, and the second box is bit 1, value 2.
  EXPECT_EQ(RunOn({[this] { EXPECT_EQ(FieldText(hcReset), "ESC @"); },
                   Text("ESC E"), Keys({kbTab}), Text("ESC C"), Keys({kbTab}), Text("ESC l"),
                   Keys({kbTab}), Text("ESC D"), Keys({kbTab}), Text("ESC 3"), Keys({kbTab}),
                   Text("FF"), Keys({kbTab}), Text("$30"), Keys({kbTab}),
                   // The cluster: the cursor to the second box and check it.
                   Keys({kbDown, kbSpace}),
                   [this] { EXPECT_EQ(static_cast<TCheckBoxes*>(Control(hcSwitches))->Value, 2u); },
                   Keys({kbAltK})}),
            cmOK);
  EXPECT_EQ(list.Count(), 8);
  // The literal is split because a hex escape takes every hex digit that follows: "\x1BE" would be
  // one character, 0x1BE. The l of "\x1Bl" is no hex digit and needs no split.
  EXPECT_EQ(CodeOf("Reset"), "\x1B" "E");
  EXPECT_EQ(CodeOf("FormLen"), "\x1B" "C");
  EXPECT_EQ(CodeOf("LeftMar"), "\x1Bl");
  EXPECT_EQ(CodeOf("Tabs"), "\x1B" "D");
  EXPECT_EQ(CodeOf("LineDist"), "\x1B" "3");
  EXPECT_EQ(CodeOf("FormFeed"), "\x0C");
  EXPECT_EQ(CodeOf("Density"), "\x1B" "d");
  ASSERT_NE(Option(), nullptr);
  EXPECT_EQ(Option()->Value, 48);
  EXPECT_FALSE(Option()->Reposition);
  EXPECT_TRUE(Option()->TabsRelative);
}

// -32768 needs six characters and the field holds five, so it appears as its 16-bit pattern,
// $8000. The switch value 1 is bit 0, Reposition.
TEST_F(OthersDialogTest, ALineValueBelowMinus9999IsShownInTheDollarFormAndKept) {
  list.Insert(std::make_unique<TPrnOption>("Options", -32768, 1));
  EXPECT_EQ(RunOn({[this] {
                     EXPECT_EQ(FieldText(hcLineValue), "$8000");
                     EXPECT_EQ(static_cast<TCheckBoxes*>(Control(hcSwitches))->Value, 1u);
                   },
                   Keys({kbEnter})}),
            cmOK);
  EXPECT_EQ(Option()->Value, -32768);
  EXPECT_TRUE(Option()->Reposition);
  EXPECT_FALSE(Option()->TabsRelative);
}

// One run covers all five refusals, as each leaves the dialog open for the next text. 70000 and
// 32768 lie above 32767, the largest signed 16-bit value; the other three are malformed.
TEST_F(OthersDialogTest, OkRefusesALineValueItCannotHoldWithABeepAndTheFocusOnIt) {
  list.Insert(std::make_unique<TPrnOption>("Options", 30, 0));
  int bells = 0;
  // Each text typed in the line value (Alt+V), then OK from the Reset line (Alt+I).
  for (const char* text : {"70000", "12a", "32768", "$", "1 2"}) {
    // The focus goes to Reset first, so finding it on the line value afterwards shows that the
    // refusal moved it. Elements of an initializer_list are const, so the loop copies each step
    // and moves the copy.
    for (TStep step : std::initializer_list<TStep>{
             Keys({kbAltV}), Text(text), Keys({kbAltI}),
             [this] { EXPECT_TRUE(Control(hcReset)->GetState(sfFocused)); }, Keys({kbEnter}),
             [this, &bells, text = std::string(text)] {
               EXPECT_EQ(vt.BellCount(), ++bells) << text;
               EXPECT_TRUE(Control(hcLineValue)->GetState(sfFocused)) << text;
               EXPECT_EQ(FieldText(hcLineValue), text);
               EXPECT_TRUE(Shows("Generell printer stuff"));
             }}) {
      app->steps.push_back(std::move(step));
    }
  }
  // -9999 is the lowest value whose decimal form fits five characters.
  EXPECT_EQ(RunOn({Keys({kbAltV}), Text("-9999"), Keys({kbEnter})}), cmOK);
  EXPECT_EQ(vt.BellCount(), bells);
  ASSERT_NE(Option(), nullptr);
  EXPECT_EQ(Option()->Value, -9999);

  // An empty line is 0, accepted without a beep.
  EXPECT_EQ(RunOn({Keys({kbAltV, kbBack, kbEnter})}), cmOK);
  // One Backspace was enough to empty the stored -9999, because Alt+V selects the whole text.
  EXPECT_EQ(vt.BellCount(), bells);
  EXPECT_EQ(Option()->Value, 0);
}

TEST_F(OthersDialogTest, EveryControlShowsItsHint) {
  const char* hints[] = {
      "Enter the code for \"Reset Printer\" here",
      "Enter \"Set Page Length\" code for the printer",
      "Enter \"Set Left Margin\" code. Or \"L\" for space indent",
      "Enter \"Set horiz. Tab Position\" to the printer",
      "Enter \"Set text line spacing\" to the printer",
      "Enter \"FormFeed\" to the printer or nothing for line feeds",
      "Enter line spacing value for one line",
      "Reposition on fontchange within a line",
  };
  // The text is captured by value because the steps run later, inside RunOn.
  auto hint = [this](std::string text) { return TStep([this, text] { EXPECT_EQ(Hint(), text); }); };
  // Tab treats the two switches as one stop, so the second box's hint needs Down. Esc then ends
  // the run with cmCancel.
  EXPECT_EQ(RunOn({hint(hints[0]), Keys({kbTab}), hint(hints[1]), Keys({kbTab}), hint(hints[2]),
                   Keys({kbTab}), hint(hints[3]), Keys({kbTab}), hint(hints[4]), Keys({kbTab}),
                   hint(hints[5]), Keys({kbTab}), hint(hints[6]), Keys({kbTab}), hint(hints[7]),
                   Keys({kbDown}), hint("Tab positions relativ to the left margin"), Keys({kbTab}),
                   hint("Accept the settings in this dialog box"), Keys({kbTab}),
                   hint("Close the dialog box without making any changes"), Keys({kbEsc})}),
            cmCancel);
}

}  // namespace
