// The font, mode and feeder editors on the generated resources, in the virtual terminal: one
// table of the three editors for what they share (the list and its fields, New, Delete, typed
// codes kept across moves, Ins and Del, the hints), then what only the font and mode editors
// have (the size line, the slots of the codes).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "editor/printer_help_ctx.h"
#include "editor/modal_testing.h"
#include "editor/feeder_dialog.h"
#include "editor/font_dialog.h"
#include "editor/mode_dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/objects/memory_stream.h"
#include "printers/prn_entry_list.h"

namespace {

using edtest::TStep;

// What the shared tests need to know of one editor. create opens it on a list; make and firstCode
// write and read the code of the field next to the list, so one test body can fill and check
// fonts, modes and feeders alike.
struct EditorKind {
  const char* kind;
  std::function<std::unique_ptr<TEntryDialog>(TPrnEntryList&)> create;
  // An entry of the kind whose first code (the one in the field after the list) is code.
  std::function<std::unique_ptr<TPrnEntry>(std::string_view name, std::string_view code)> make;
  std::function<std::string(const TPrnEntry&)> firstCode;
  uint16_t codeCtx;
  const char* listHint;
  std::vector<std::string> fieldHints;  // in tab order after the list
  const char* newHint;
  const char* deleteHint;
};

// The log shows an editor by its kind.
void PrintTo(const EditorKind* editor, std::ostream* os) { *os << editor->kind; }

const EditorKind kFont{
    "Font",
    [](TPrnEntryList& l) -> std::unique_ptr<TEntryDialog> { return TFontDialog::Create(l); },
    [](std::string_view n, std::string_view c) -> std::unique_ptr<TPrnEntry> {
      // The code goes into the first slot and the proportional one stays empty; 12 cpi differs
      // from the 10.00 a new font gets.
      return std::make_unique<TPrnFont>(n, c, "", *Real48::FromDouble(12.0));
    },
    [](const TPrnEntry& e) { return static_cast<const TPrnFont&>(e).Code; },
    hcFontCode,
    "Use cursor keys to select font entry",
    {"Enter printer-code to start the selected font", "Enter the size in Cpi for the selected font",
     "Enter the the print-code to select the same font as proportional"},
    "Add a new font to the list",
    "Delete the selected font"};
const EditorKind kMode{
    "Mode",
    [](TPrnEntryList& l) -> std::unique_ptr<TEntryDialog> { return TModeDialog::Create(l); },
    [](std::string_view n, std::string_view c) -> std::unique_ptr<TPrnEntry> {
      // The literal is split because F is a hexadecimal digit: written together, \x1BF would be
      // read as one escape too large for a char. The off code is ESC F in each mode made here.
      return std::make_unique<TPrnMode>(n, c, "\x1B" "F");
    },
    [](const TPrnEntry& e) { return static_cast<const TPrnMode&>(e).OnCode; },
    hcModeOn,
    "Use cursor keys to select mode entry",
    {"Enter printer-code to turnon the selected mode",
     "Enter the printer-code to turnoff the previous selected mode"},
    "Add a new mode to the list",
    "Delete the selected mode"};
const EditorKind kFeeder{
    "Feeder",
    [](TPrnEntryList& l) -> std::unique_ptr<TEntryDialog> { return TFeederDialog::Create(l); },
    [](std::string_view n, std::string_view c) -> std::unique_ptr<TPrnEntry> {
      return std::make_unique<TPrnCode>(n, c);
    },
    [](const TPrnEntry& e) { return static_cast<const TPrnCode&>(e).Code; },
    hcFeederCode,
    "Use cursor keys to select feeder entry",
    {"Here you can enter the printer-code for the selected feeder"},
    "Add a new feeder to the list",
    "Delete the selected feeder"};

class EditorDialogTest : public edtest::ModalEditorTest {
 protected:
  uint16_t RunWith(const EditorKind& k, std::initializer_list<TStep> steps) {
    std::unique_ptr<TEntryDialog> d = k.create(list);
    EXPECT_NE(d, nullptr);
    if (!d) return cmCancel;
    dialog = d.get();
    return Run(std::move(d), steps);
  }
  TInputLine* Line(uint16_t helpCtx) const {
    // Fields are told apart by help context. The result is cast unchecked, so helpCtx must belong
    // to an input line of the running dialog.
    return static_cast<TInputLine*>(dialog->FirstThat([helpCtx](TView* v) { return v->HelpCtx == helpCtx; }));
  }
  TStep FieldShows(uint16_t helpCtx, std::string text) {
    // Both arguments are captured by value, as the step runs after this call has returned; the
    // help context in the message names the field that differs.
    return [this, helpCtx, text] { EXPECT_EQ(Line(helpCtx)->Data, text) << helpCtx; };
  }
  TStep Check(std::function<void()> f) { return f; }
  TPrnEntry* Entry(std::string_view name) const {
    int index = 0;
    return list.Search(name, index) ? list.At(index) : nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // The names come in list order, so comparing them also checks the sorting.
    list.ForEach([&names](const TPrnEntry& e) { names.push_back(e.Name); });
    return names;
  }
  // Ins in the list, the name typed, Enter.
  TStep AddNamed(std::string name) {
    // The list must have the focus: in a code line Ins belongs to the text and opens no name
    // dialog.
    return [this, name] {
      vt.FeedKey(kbIns);
      vt.FeedText(name);
      vt.FeedKey(kbEnter);
    };
  }

  TPrnEntryList list;
  TEntryDialog* dialog = nullptr;
};

// Runs each shared test once for every editor; the parameter is a pointer to a constant with
// static storage, so it stays valid for the whole run.
class EntryEditors : public EditorDialogTest, public ::testing::WithParamInterface<const EditorKind*> {
 protected:
  const EditorKind& K() const { return *GetParam(); }
  void Fill(std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [name, code] : entries) list.Insert(K().make(name, code));
  }
};

TEST_P(EntryEditors, AnEmptyListShowsEmptyFieldsAndDeleteAndOkChangeNothing) {
  // With nothing focused, SetData loads no fields, DeleteItem returns at once and StoreFields has
  // no entry to write to.
  EXPECT_EQ(RunWith(K(), {FieldShows(K().codeCtx, ""),
                          Check([this] { EXPECT_TRUE(dialog->ListBox->GetState(sfFocused)); }),
                          Keys({kbDel, kbAltD}), Keys({kbEnter})}),
            cmOK);
  EXPECT_EQ(list.Count(), 0);
}

TEST_P(EntryEditors, MovingThroughTheListLoadsEachEntry) {
  Fill({{"Gamma", "\r"}, {"Alpha", "\x1B" "A"}, {"Beta", "\x1B" "B"}});
  // Inserted as Gamma, Alpha, Beta, the list opens on Alpha. The third Down finds Gamma already
  // last and stays on it.
  EXPECT_EQ(RunWith(K(), {Check([this] {
                            EXPECT_TRUE(Shows("Alpha"));
                            EXPECT_TRUE(Shows("Gamma"));
                          }),
                          FieldShows(K().codeCtx, "ESC A"), Keys({kbDown}), FieldShows(K().codeCtx, "ESC B"),
                          Keys({kbDown}), FieldShows(K().codeCtx, "CR"), Keys({kbDown}),
                          FieldShows(K().codeCtx, "CR"), Keys({kbHome}), FieldShows(K().codeCtx, "ESC A"),
                          Keys({kbEsc})}),
            cmCancel);
}

TEST_P(EntryEditors, NewPutsTheNameInItsPlaceAndRefusesDuplicatesAndEmptyNames) {
  Fill({{"Beta", "\x1B" "B"}});
  const std::string kind = K().kind;
  std::string lower = kind;
  // The cast is needed because tolower is undefined for negative values other than EOF, which a
  // plain char may hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Gamma goes in after Beta, Alpha before it, and the focus is on the first entry after both.
  // beta is a new name because case counts, and sorts last since lower-case letters follow
  // upper-case ones. Blanks are cut from 'Beta   ', which makes it a duplicate, and from '   ',
  // which leaves it empty. Of the two closing Esc keys the first ends the name dialog, the second
  // the editor.
  EXPECT_EQ(
      RunWith(K(),
              {// A name that sorts after the others: the focus goes to the first entry all the same.
               AddNamed("Gamma"),
               Check([this] {
                 EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", "Gamma"}));
                 EXPECT_EQ(dialog->FocusedItem(), Entry("Beta"));
               }),
               FieldShows(K().codeCtx, "ESC B"),
               Keys({kbIns}), Check([this, lower] { EXPECT_TRUE(Shows("Put in the new " + lower + " name")); }),
               Text("Alpha"), Keys({kbEnter}),
               Check([this] {
                 EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
                 EXPECT_EQ(dialog->FocusedItem(), Entry("Alpha"));
               }),
               FieldShows(K().codeCtx, ""), AddNamed("beta"),
               Check([this] {
                 EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "beta"}));
                 EXPECT_EQ(dialog->FocusedItem(), Entry("Alpha"));
               }),
               AddNamed("Beta   "), Check([this, kind] { EXPECT_TRUE(Shows(kind + " already exists !")); }),
               Keys({kbEnter}), AddNamed("   "), Check([this, kind] { EXPECT_TRUE(Shows(kind + " needs a name !")); }),
               Keys({kbEnter}), AddNamed("ABCDEFGHIJKLMNOPQRSTUV"),
               // A name dialog ended with Cancel adds nothing.
               Keys({kbIns}), Text("Zeta"), Keys({kbEsc}), Keys({kbEsc})}),
      cmCancel);
  // The 22 letters typed are cut to 20, and B sorts before the l of Alpha, so the new name comes
  // first. The entries remain although the editor was cancelled.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST", "Alpha", "Beta", "Gamma", "beta"}));
}

TEST_P(EntryEditors, DeleteRemovesTheFocusedEntryThenTheOnlyOne) {
  Fill({{"Alpha", "\x1B" "A"}, {"Beta", "\x1B" "B"}});
  // Deleting Beta brings Alpha into the fields. LF is typed over its code but not stored, since
  // Alpha itself is deleted while shown. The empty list loads nothing, so LF stays in the line,
  // and adding Gamma loads an empty code over it.
  EXPECT_EQ(RunWith(K(), {Keys({kbDown}), FieldShows(K().codeCtx, "ESC B"), Keys({kbDel}),
                          Check([this] { EXPECT_EQ(Names(), std::vector<std::string>{"Alpha"}); }),
                          FieldShows(K().codeCtx, "ESC A"), Keys({kbTab}), Text("LF"), Keys({kbAltD}),
                          Check([this] { EXPECT_EQ(list.Count(), 0); }),
                          // The fields keep the deleted entry's text, which belongs to no entry now.
                          FieldShows(K().codeCtx, "LF"), Keys({kbAltN}), Text("Gamma"), Keys({kbEnter}),
                          FieldShows(K().codeCtx, ""),
                          Keys({kbEnter})}),
            cmOK);
  ASSERT_EQ(Names(), std::vector<std::string>{"Gamma"});
  // The leftover LF must not have gone into Gamma: shown_ was null when New called StoreFields.
  EXPECT_EQ(K().firstCode(*Entry("Gamma")), "");
}

TEST_P(EntryEditors, ACodeTypedForOneEntrySurvivesAMoveToAnotherAndBack) {
  Fill({{"Alpha", "\x1B" "A"}, {"Beta", "\x1B" "B"}});
  // Typing replaces the selected code. Down stores LF in Alpha before Beta is loaded, so Up shows
  // it again; the second code, ESC 1, is stored by OK alone, without a move.
  EXPECT_EQ(RunWith(K(), {Keys({kbTab}), Text("LF"), Keys({kbShiftTab, kbDown}),
                          FieldShows(K().codeCtx, "ESC B"), Keys({kbUp}), FieldShows(K().codeCtx, "LF"),
                          Keys({kbTab}), Text("ESC 1"), Keys({kbEnter})}),
            cmOK);
  EXPECT_EQ(K().firstCode(*Entry("Alpha")), "\x1B" "1");
  EXPECT_EQ(K().firstCode(*Entry("Beta")), "\x1B" "B");
}

TEST_P(EntryEditors, InsAndDelEditTheTextInACodeLine) {
  Fill({{"Alpha", "\x1B" "A"}});
  EXPECT_EQ(RunWith(K(), {Keys({kbTab, kbHome, kbDel}), FieldShows(K().codeCtx, "SC A"), Keys({kbIns}),
                          Check([this] {
                            // One entry still, and the focus still in the line: Del deleted none
                            // and Ins opened no name dialog.
                            EXPECT_EQ(list.Count(), 1);
                            EXPECT_TRUE(Line(K().codeCtx)->GetState(sfFocused));
                          }),
                          Keys({kbEsc})}),
            cmCancel);
}

TEST_P(EntryEditors, EveryControlShowsItsHint) {
  // The steps are put in the queue directly, because the number of fields differs from editor to
  // editor and a braced list has a fixed length.
  auto hint = [this](std::string text) { return TStep([this, text] { EXPECT_EQ(Hint(), text); }); };
  app->steps.push_back(hint(K().listHint));
  for (const std::string& field : K().fieldHints) {
    app->steps.push_back(Keys({kbTab}));
    app->steps.push_back(hint(field));
  }
  for (const char* button : {"Accept the settings in this dialog box", K().newHint, K().deleteHint,
                             "Close the dialog box without making any changes"}) {
    app->steps.push_back(Keys({kbTab}));
    app->steps.push_back(hint(button));
  }
  // The focus is on Cancel, so Enter presses that button and not the default OK.
  app->steps.push_back(Keys({kbEnter}));
  EXPECT_EQ(RunWith(K(), {}), cmCancel);
}

// The kind becomes the end of the test's name, and GoogleTest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Editors, EntryEditors, ::testing::Values(&kFont, &kMode, &kFeeder),
                         [](const auto& info) { return std::string(info.param->kind); });

using FontEditor = EditorDialogTest;

TEST_F(FontEditor, EachSlotLandsInItsFieldAndANewFontIsTenCpiWithEmptyCodes) {
  list.Insert(std::make_unique<TPrnFont>("Courier", "\x1B" "1", "\x1B" "2", *Real48::FromDouble(16.67)));
  // Arial sorts before Courier, so the list opened again on its first entry shows the new font.
  EXPECT_EQ(RunWith(kFont, {FieldShows(hcFontCode, "ESC 1"), FieldShows(hcFontSize, "16.67"), FieldShows(hcFontPropCode, "ESC 2"),
                            Check([this] { EXPECT_TRUE(Shows("Printer Fonts")); }),
                            AddNamed("Arial"), FieldShows(hcFontCode, ""), FieldShows(hcFontSize, "10.00"),
                            FieldShows(hcFontPropCode, ""), Keys({kbEnter})}),
            cmOK);
  auto* arial = dynamic_cast<TPrnFont*>(Entry("Arial"));
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->Cpi, *Real48::FromDouble(10.0));
  EXPECT_TRUE(arial->Code.empty());
  EXPECT_TRUE(arial->PropCode.empty());
  auto* courier = dynamic_cast<TPrnFont*>(Entry("Courier"));
  EXPECT_EQ(courier->Cpi, *Real48::FromDouble(16.67));
}

TEST_F(FontEditor, LettersInTheSizeBlockOkAndAnEmptySizeBecomesZero) {
  list.Insert(std::make_unique<TPrnFont>("Courier", "", "", *Real48::FromDouble(10.0)));
  int bells = 0;
  // Enter is refused while the size reads abc: the beep sounds, the line gets the focus and the
  // text stays. The single Backspace clears it all because the text is selected; leaving the empty
  // line turns it into 0, and 17.5 then replaces that.
  EXPECT_EQ(RunWith(kFont, {Keys({kbTab, kbTab}), Check([this] { EXPECT_EQ(Hint(), "Enter the size in Cpi for the selected font"); }),
                            Text("abc"), Keys({kbEnter}),
                            Check([this, &bells] {
                              bells = vt.BellCount();
                              EXPECT_GE(bells, 1);
                              EXPECT_TRUE(Line(hcFontSize)->GetState(sfFocused));
                              EXPECT_TRUE(Shows("abc"));
                            }),
                            Keys({kbBack, kbTab}), FieldShows(hcFontSize, "0"), Keys({kbShiftTab}), Text("17.5"),
                            Keys({kbEnter})}),
            cmOK);
  EXPECT_EQ(dynamic_cast<TPrnFont*>(Entry("Courier"))->Cpi, *Real48::FromDouble(17.5));
}

TEST_F(FontEditor, ASizeThatIsNoNumberWhenTheListMovesIsNotStoredAndBeeps) {
  list.Insert(std::make_unique<TPrnFont>("Alpha", "", "", *Real48::FromDouble(10.0)));
  list.Insert(std::make_unique<TPrnFont>("Beta", "", "", *Real48::FromDouble(12.0)));
  // Leaving the size line with zz raises no beep; moving the list does. StoreFields then puts
  // Alpha's own 10.0 back into the record and stores the rest, CR included, before Beta's 12.00 is
  // loaded.
  EXPECT_EQ(RunWith(kFont, {Keys({kbTab}), Text("CR"), Keys({kbTab}), Text("zz"), Keys({kbShiftTab, kbShiftTab}),
                            Check([this] { EXPECT_EQ(vt.BellCount(), 0); }), Keys({kbDown}),
                            Check([this] { EXPECT_EQ(vt.BellCount(), 1); }), FieldShows(hcFontSize, "12.00"),
                            Keys({kbEsc})}),
            cmCancel);
  auto* alpha = dynamic_cast<TPrnFont*>(Entry("Alpha"));
  EXPECT_EQ(alpha->Cpi, *Real48::FromDouble(10.0));
  EXPECT_EQ(alpha->Code, "\r");
}

TEST_F(FontEditor, MovingPastEntriesAndOkWithoutTypingAltersNothing) {
  // A pitch that two decimals do not show exactly, and a code whose text is too long for the line.
  list.Insert(std::make_unique<TPrnFont>("Alpha", std::string(128, '\x1B'), "$1", *Real48::FromDouble(120.0 / 7)));
  list.Insert(std::make_unique<TPrnFont>("Beta", "\x1B" "0", "", *Real48::FromDouble(10.0)));
  list.Insert(std::make_unique<TPrnFont>("Gamma", "", "\x1B" "p1", *Real48::FromDouble(16.67)));
  TMemoryStream before;
  // The whole list is written out before and after, so that a change in a single byte of one entry
  // shows.
  list.Store(before);
  // 120 / 7 is about 17.1428 and shows as 17.14; stored from that text the pitch would change. The
  // 128 ESC bytes need at least three characters each, 384 in all, far more than the line takes.
  EXPECT_EQ(RunWith(kFont, {FieldShows(hcFontSize, "17.14"), Keys({kbDown, kbDown, kbUp, kbUp}), FieldShows(hcFontSize, "17.14"),
                            Keys({kbTab, kbTab, kbTab}), Keys({kbEnter})}),
            cmOK);
  TMemoryStream after;
  list.Store(after);
  ASSERT_EQ(after.GetSize(), before.GetSize());
  std::string a(static_cast<size_t>(after.GetSize()), '\0');
  std::string b(a.size(), '\0');
  // Writing left both streams at their end, so each is rewound before it is read.
  after.Seek(0);
  after.Read(a.data(), a.size());
  before.Seek(0);
  before.Read(b.data(), b.size());
  EXPECT_EQ(a, b);
  EXPECT_EQ(vt.BellCount(), 0);
}

TEST_F(FontEditor, TheSizeLineRoundsExactHalvesAwayFromZeroAndKeepsTheStoredBytes) {
  // 0.125, 17.125 and -0.125 are exact in binary, so they are true halves and round to 0.13, 17.13
  // and -0.13. 0.145 has no exact binary form, is therefore no half, and shows as 0.14.
  const std::pair<const char*, double> pitches[] = {{"A", 0.125}, {"B", 17.125}, {"C", -0.125}, {"D", 0.145}};
  for (const auto& [name, cpi] : pitches) {
    list.Insert(std::make_unique<TPrnFont>(name, "", "", *Real48::FromDouble(cpi)));
  }
  EXPECT_EQ(RunWith(kFont, {FieldShows(hcFontSize, "0.13"), Keys({kbDown}), FieldShows(hcFontSize, "17.13"), Keys({kbDown}),
                            FieldShows(hcFontSize, "-0.13"), Check([this] { EXPECT_TRUE(Shows(" -0.13 ")); }),
                            Keys({kbDown}), FieldShows(hcFontSize, "0.14"), Keys({kbHome}), Keys({kbEnter})}),
            cmOK);
  for (const auto& [name, cpi] : pitches) {
    // The size of A is still 0.125 and not the 0.13 shown: a line with its text unchanged gives
    // back the stored bytes.
    EXPECT_EQ(dynamic_cast<TPrnFont*>(Entry(name))->Cpi, *Real48::FromDouble(cpi)) << name;
  }
}

using ModeEditor = EditorDialogTest;

TEST_F(ModeEditor, TheOnCodeShowsInOnAndTheOffCodeInOff) {
  list.Insert(std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"));
  EXPECT_EQ(RunWith(kMode, {FieldShows(hcModeOn, "ESC E"), FieldShows(hcModeOff, "ESC F"),
                            Check([this] {
                              EXPECT_TRUE(Shows("Printer Modes"));
                              const TPoint on = Line(hcModeOn)->MakeGlobal(TPoint{0, 0});
                              // The text starts one column in, so the first of the six columns is
                              // blank.
                              EXPECT_EQ(vt.Cp437Row(on.y).substr(static_cast<size_t>(on.x), 6), " ESC E");
                              EXPECT_NE(vt.Cp437Row(on.y).find("On:"), std::string::npos);
                              const TPoint off = Line(hcModeOff)->MakeGlobal(TPoint{0, 0});
                              EXPECT_NE(vt.Cp437Row(off.y).find("Off:"), std::string::npos);
                            }),
                            Keys({kbTab, kbTab}), Text("ESC T"), Keys({kbEnter})}),
            cmOK);
  auto* bold = dynamic_cast<TPrnMode*>(Entry("Bold"));
  EXPECT_EQ(bold->OnCode, "\x1B" "E");
  EXPECT_EQ(bold->OffCode, "\x1B" "T");
}

}  // namespace
