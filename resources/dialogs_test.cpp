// Every stored dialog of the generated resource set against its design: bounds, title, help
// context, centring, window flags, palette number, layout version, current control, and its
// controls in stored order with kind, position, size, text, maximum length, command, help context
// and links. The tables here are written from the designs, apart from the generator's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_set_testing.h"

namespace {

// Checks each stored dialog twice, once as a loaded object and once as raw bytes. Every row of the
// expectation table becomes a test parameter, so both test bodies run for each dialog key. The
// resource set and the file's bytes are read once for the suite and shared by its tests, which
// only read them. Controls are compared as one line of text each, and every number that refers to
// a control is its 1-based place in that list.
struct DialogExpect {
  // Looks the dialog up in the set and also ends the test's name, so it must be unique and hold
  // only letters, digits or underscores.
  std::string key;
  // Selects the tail layout in the raw test as well: 20041 records carry one more word after the
  // title.
  uint16_t type;
  // Only the sign of x decides whether the position is compared, so -1 skips y too. A centred
  // dialog with real numbers, such as PrnChars at 21,1, is still checked.
  int x, y, w, h;
  std::string title;
  uint16_t helpCtx;
  bool centered;
  // Compared with both the loaded dialog's current view and the stored word. In the name dialogs 2
  // means the input line, as the label in front of it is 1.
  int current;
  // The length of this list counts too: the raw test expects it as the stored subview count and,
  // because the frame is last, as the frame's reference.
  std::vector<std::string> controls;
};

// GoogleTest finds this by argument-dependent lookup and prints the key for a parameter instead of
// a dump of its bytes. It has to stay in the namespace of DialogExpect to be found.
void PrintTo(const DialogExpect& e, std::ostream* os) { *os << e.key; }

// Builds the five lines that the name dialogs share. The label width is the visible text plus one
// column: "~P~rinter-Name:" shows 13 characters without its tildes, so callers pass 14.
std::vector<std::string> NameDialog(const std::string& label, int labelWidth, int maxLen,
                                           int help) {
  // The order is part of the expectation. The label's "-> 2" holds only while the input line is
  // the second entry.
  return {
      "label 1,2 " + std::to_string(labelWidth) + "x1 \"" + label + "\" -> 2",
      "input 16,2 31x1 max " + std::to_string(maxLen) + " help " + std::to_string(help),
      "button 37,4 10x2 \"Cancel\" 11 help 10102",
      "button 28,4 8x2 \"O~K~\" 10 help 10101 default",
      "frame 0,0 49x7",
  };
}

// The position of a centred dialog is not part of its design (x and y are -1 for those), nor is
// the mode editor's title (empty here; it only has to exist).
const std::vector<DialogExpect>& Expectations() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Inserting a control shifts every later number: in PrnSelect the list is entry 10, hence
  // current 10, and its "scroll 12" counts on to the vscroll line.
  static const std::vector<DialogExpect> e = {
      {"PrnSelect", 10, 12, 2, 55, 17, "Select Printer", 0, false, 10,
       {
           "button 31,14 9x2 \"~C~lose\" 11 help 0",
           "button 21,14 10x2 \"Cop~y~\" 207 help 10413",
           "button 12,14 9x2 \"~N~ew\" 206 help 10412",
           "button 2,14 10x2 \"~D~elete\" 205 help 10411",
           "button 40,11 12x2 \"~O~thers\" 204 help 10410",
           "button 40,9 12x2 \"C~h~ars\" 203 help 10409",
           "button 40,7 12x2 \"F~e~eder\" 202 help 10408",
           "button 40,5 12x2 \"~M~odes\" 201 help 10407",
           "button 40,3 12x2 \"~F~onts\" 200 help 10406 default",
           "list 3,3 35x10 help 10405 scroll 12",
           "label 2,2 9x1 \"~P~rinters\" -> 10",
           "vscroll 38,3 1x10",
           "frame 0,0 55x17",
       }},
      {"NewPrinter", 10, 27, 13, 49, 7, "Put in the new printer name", 0, false, 2,
       NameDialog("~P~rinter-Name:", 14, 128, 10400)},
      {"CopyPrinter", 10, 27, 13, 49, 7, "Put in the new printer name", 0, false, 2,
       NameDialog("~P~rinter-Name:", 14, 128, 10453)},
      {"NewFont", 10, 27, 13, 49, 7, "Put in the new font name", 0, false, 2,
       NameDialog("~F~ont-Name:", 11, 20, 10452)},
      {"NewMode", 10, 27, 13, 49, 7, "Put in the new mode name", 0, false, 2,
       NameDialog("~M~ode-Name:", 11, 20, 10451)},
      {"NewFeeder", 10, 27, 13, 49, 7, "Put in the new feeder name", 0, false, 2,
       NameDialog("~F~eeder-Name:", 13, 20, 10450)},
      {"PrnFeeder", 10, -1, -1, 48, 16, "Printer Feeder ", 0, true, 9,
       {
           "label 2,10 13x1 \"~P~rinter-code\" -> 6",
           "button 35,13 10x2 \"Cancel\" 11 help 10102",
           "button 24,13 10x2 \"~D~elete\" 205 help 10443",
           "button 13,13 10x2 \"~N~ew\" 206 help 10442",
           "button 2,13 10x2 \"O~K~\" 10 help 10101 default",
           "input 3,11 43x1 max 128 help 10441",
           "label 2,2 13x1 \"~F~eeder-Names\" -> 9",
           "vscroll 45,3 1x6",
           "list 3,3 42x6 help 10440 scroll 8",
           "frame 0,0 48x16",
       }},
      {"PrnMode", 10, -1, -1, 48, 17, "", 0, true, 9,
       {
           "button 35,14 10x2 \"Cancel\" 11 help 10102",
           "button 24,14 10x2 \"~D~elete\" 205 help 10463",
           "button 13,14 10x2 \"~N~ew\" 206 help 10462",
           "button 2,14 10x2 \"O~K~\" 10 help 10101 default",
           "input 8,12 38x1 max 128 help 10464",
           "input 8,10 38x1 max 128 help 10461",
           "label 2,1 11x1 \"~M~ode-Names\" -> 9",
           "vscroll 45,2 1x7",
           "list 3,2 42x7 help 10460 scroll 8",
           "label 2,12 5x1 \"O~f~f:\" -> 5",
           "label 2,10 4x1 \"~O~n:\" -> 6",
           "frame 0,0 48x17",
       }},
      {"PrnFont", 10, -1, -1, 48, 18, "Printer Fonts", 0, true, 12,
       {
           "label 15,12 14x1 \"~P~roportional:\" -> 7",
           "label 2,12 5x1 \"~S~ize\" -> 8",
           "button 35,15 10x2 \"Cancel\" 11 help 10102",
           "button 24,15 10x2 \"~D~elete\" 205 help 10473",
           "button 13,15 10x2 \"~N~ew\" 206 help 10472",
           "button 2,15 10x2 \"O~K~\" 10 help 10101 default",
           "input 16,13 30x1 max 128 help 10475",
           "input 3,13 11x1 max 7 help 10474",
           "input 3,11 43x1 max 128 help 10471",
           "label 2,1 11x1 \"~F~ont-Names\" -> 12",
           "vscroll 45,2 1x7",
           "list 3,2 42x7 help 10470 scroll 11",
           "label 2,10 6x1 \"~C~ode:\" -> 9",
           "frame 0,0 48x18",
       }},
      {"PrnChars", 10, 21, 1, 38, 19, "Ascii-Char Convertion", 0, true, 5,
       {
           "label 2,13 12x1 \"~R~eplacement\" -> 5",
           "button 25,16 10x2 \"Cancel\" 11 help 10102",
           "button 13,16 10x2 \"~D~elete\" 205 help 10482",
           "button 2,16 10x2 \"O~K~\" 10 help 10101 default",
           "input 3,14 32x1 max 128 help 10481",
           "frame 0,0 38x19",
       }},
      {"PrnOthers", 10, 8, 2, 52, 17, "Generell printer stuff", 0, false, 10,
       {
           "button 39,4 10x2 \"Cancel\" 11 help 10102",
           "button 39,2 10x2 \"O~K~\" 10 help 10101 default",
           "checks 3,14 35x2 help 10430 value 0 \"~R~eposition on font change\" "
           "\"~T~abs relativ to left-margin\"",
           "input 31,12 7x1 max 5 help 10425",
           "input 3,12 17x1 max 128 help 10426",
           "input 3,10 35x1 max 128 help 10424",
           "input 3,8 35x1 max 128 help 10423",
           "input 3,6 35x1 max 128 help 10422",
           "input 3,4 35x1 max 128 help 10421",
           "input 3,2 35x1 max 128 help 10420",
           "label 1,9 17x1 \"Set Line Spacing\" -> 6",
           "label 1,11 10x1 \"Form-Feed\" -> 5",
           "label 1,3 15x1 \"Set ~F~ormlength\" -> 9",
           "label 1,13 8x1 \"~O~ptions\" -> 3",
           "label 21,11 17x1 \"~V~alue for a line\" -> 4",
           "label 1,7 13x1 \"Set ~T~abstart\" -> 7",
           "label 1,5 16x1 \"Set ~L~eft margin\" -> 8",
           "label 1,1 11x1 \"~I~nitalize:\" -> 10",
           "frame 0,0 52x17",
       }},
      {"WindowList", 10, 14, 3, 51, 16, "Window List ", 0, true, 7,
       {
           "button 37,12 11x2 \"Help\" 10 help 10272",
           "button 37,9 11x2 \"Cancel\" 11 help 10102",
           "button 37,6 11x2 \"~D~elete\" 20031 help 10271",
           "button 37,3 11x2 \"O~K~\" 10 help 10101 default",
           "label 2,2 8x1 \"~W~indows\" -> 7",
           "vscroll 35,3 1x11",
           "list 3,3 32x11 help 10270 scroll 6",
           "frame 0,0 51x16",
       }},
      {"HistoryList", 10, 2, 1, 75, 19, "History-List of enhancements and bug-fixes", 0, true, 2,
       {
           "vscroll 71,2 1x13",
           "list 3,2 68x13 help 10317 scroll 1",
           "button 62,16 10x2 \"O~K~\" 10 help 10318",
           "frame 0,0 75x19",
       }},
      {"MouseOptions", 20041, -1, -1, 34, 12, "Mouse options", 0, true, 6,
       {
           "button 21,9 10x2 \"Cancel\" 11 help 0",
           "button 9,9 10x2 \"O~K~\" 10 help 0 default",
           "checks 3,6 27x1 help 0 value 0 \"~R~everse mouse buttons\"",
           "tester 3,3 27x1 \"Fast       Medium      Slow\"",
           "label 2,2 19x1 \"~M~ouse double click\" -> 6",
           "hscroll 3,4 27x1 8 1..20 step 20/1",
           "frame 0,0 34x12",
       }},
      {"AboutDialog", 10, -1, -1, 42, 15, "About the program ", 10000, true, 2,
       {
           "text 3,9 36x2",
           "button 16,12 10x2 \"O~K~\" 10 help 105 default",
           "text 1,4 40x1",
           "text 1,2 40x1",
           "text 2,6 38x3",
           "text 2,6 38x3",
           "frame 0,0 42x15",
       }},
  };
  return e;
}

// The members are static because GoogleTest makes a new fixture object for each test, while the
// file needs to be opened only once per suite.
class StoredDialogs : public ::testing::TestWithParam<DialogExpect> {
 protected:
  // Runs once before the first test of the suite. The set and the bytes must come from the same
  // file, since the raw test uses the set's index to cut records out of the bytes.
  static void SetUpTestSuite() {
    set_ = restest::OpenSet();
    bytes_ = std::make_unique<std::string>(restest::ReadFile(restest::SetPath()));
  }
  // Closes the set when the suite ends rather than at static destruction, when the order relative
  // to other globals would matter.
  static void TearDownTestSuite() {
    set_.reset();
    bytes_.reset();
  }
  static std::unique_ptr<TResourceFile> set_;
  static std::unique_ptr<std::string> bytes_;
};
// Static members that are not inline need this definition outside the class. Both pointers are
// null until SetUpTestSuite has run.
std::unique_ptr<TResourceFile> StoredDialogs::set_;
std::unique_ptr<std::string> StoredDialogs::bytes_;

// Compares the dialog as it is after loading, where reading has already raised some first-version
// fields. The values as they lie in the file are the business of
// StoredInFirstLayoutWithBluePalette.
TEST_P(StoredDialogs, MatchDesign) {
  const DialogExpect& e = GetParam();
  // obj owns the dialog and all its subviews; the plain pointers taken from it below are valid
  // only while obj lives.
  std::unique_ptr<TObject> obj = set_->Get(e.key);
  ASSERT_NE(obj, nullptr) << e.key;
  EXPECT_EQ(obj->ObjType(), e.type);
  auto* dialog = dynamic_cast<TDialog*>(obj.get());
  ASSERT_NE(dialog, nullptr);

  // A negative x marks a position that is not pinned down; the size is compared in either case.
  if (e.x >= 0) {
    EXPECT_EQ(dialog->Origin, (TPoint{e.x, e.y}));
  }
  EXPECT_EQ(dialog->Size, (TPoint{e.w, e.h}));
  // The one title without an expected text is left out here, but the check for a non-empty title
  // below still covers it.
  if (e.key != "PrnMode") {
    EXPECT_EQ(dialog->Title, e.title);
  }
  EXPECT_FALSE(dialog->Title.empty());
  EXPECT_EQ(dialog->HelpCtx, e.helpCtx);
  // The whole mask is compared, so a dialog centred along one axis only fails as well.
  EXPECT_EQ(dialog->Options & ofCentered, e.centered ? ofCentered : 0);
  // Equality, not a bit test: a dialog that could also be resized or zoomed would fail.
  EXPECT_EQ(dialog->Flags, wfMove | wfClose);
  EXPECT_EQ(dialog->Number, 0);
  EXPECT_EQ(dialog->DragMode, 0x20);
  // These two bits are the 0009h of kDialogHeader. No active or focused bit may be set, because
  // the loaded dialog has not been put on a desktop.
  EXPECT_EQ(dialog->State, sfVisible | sfShadow);
  EXPECT_EQ(dialog->EventMask, 0xFFFF);
  // Stored in the first layout version, every dialog is drawn gray once read.
  EXPECT_EQ(dialog->Palette, dpGrayDialog);
  // The file stores the current view as a number and loading turns it into a pointer; IndexOf
  // turns it back into the 1-based place.
  EXPECT_EQ(dialog->IndexOf(dialog->Current), e.current);
  // The frame pointer must be the very object that lies last in the subview order, not a second
  // frame.
  EXPECT_EQ(dialog->Frame, dialog->Last());

  // One comparison covers the number of controls, their order and the described fields. The loop
  // below adds the fields checked one by one.
  EXPECT_EQ(restest::DescribeControls(*dialog), e.controls) << e.key;
  for (const TView* v : dialog->Subviews()) {
    EXPECT_EQ(v->DragMode, 0x20);
    // The layout a view was stored in is kept apart from its Options. An input line therefore
    // reports version 1.0 here although its Options show version 2.0 further down.
    EXPECT_EQ(v->StoredLayout(), ofVersion10) << restest::Describe(*dialog, *v);
    // Only selectable controls carry a hint; labels, texts, scroll bars and the frame have none.
    if (dynamic_cast<const TLabel*>(v) || dynamic_cast<const TStaticText*>(v) ||
        dynamic_cast<const TScrollBar*>(v) || dynamic_cast<const TFrame*>(v)) {
      EXPECT_EQ(v->HelpCtx, 0) << restest::Describe(*dialog, *v);
    }
    // Wheel events reach the views that scroll whatever their stored mask says.
    const uint16_t mask = v->EventMask & ~evMouseWheel;
    // The two masks differ in bit 0200h, broadcasts. In header_fields.h frames, buttons, labels
    // and list viewers have it, while input lines, static texts, scroll bars and check boxes do
    // not.
    EXPECT_TRUE(mask == 0x0311 || mask == 0x0111) << restest::Describe(*dialog, *v);
    if (dynamic_cast<const TFrame*>(v)) {
      // 04h and 08h together move the right and bottom edges with the owner, so the frame keeps
      // enclosing a resized dialog.
      EXPECT_EQ(v->GrowMode, 0x0C);
    }
    if (auto* b = dynamic_cast<const TButton*>(v)) {
      // Centred titles that send their command; only the default button carries a flag.
      EXPECT_EQ(b->Flags & ~bfDefault, 0) << restest::Describe(*dialog, *v);
      // AmDefault is worked out from the flag on loading, so the two must agree: true for the
      // \"O~K~\" lines marked default, false for a Cancel button.
      EXPECT_EQ(b->AmDefault, (b->Flags & bfDefault) != 0) << restest::Describe(*dialog, *v);
    }
    if (dynamic_cast<const TInputLine*>(v)) {
      // Becoming the current view of the dialog can set the selected, focused and active bits, so
      // they are masked out. What remains must be the 0003h of kInputLineHeader.
      EXPECT_EQ(v->State & ~(sfSelected | sfFocused | sfActive), sfVisible | sfCursorVis);
      EXPECT_EQ(v->Options & ofVersion, ofVersion20) << "a first-version line is raised on reading";
    }
    if (auto* list = dynamic_cast<const TListViewer*>(v)) {
      EXPECT_EQ(list->HScrollBar, nullptr);
      EXPECT_EQ(list->NumCols, 1);
      // A list is stored without rows; its range stays 0 until the program fills it.
      EXPECT_EQ(list->Range, 0);
      // Stops the test here, because the next checks dereference the scroll bar.
      ASSERT_NE(list->VScrollBar, nullptr);
      EXPECT_EQ(list->VScrollBar->State, 0) << "a list's scroll bar is stored hidden";
      // 0Dh is 01h, 04h and 08h: both side edges follow the owner's right edge and the bottom edge
      // follows its bottom, so the bar stays at the right and grows in height.
      EXPECT_EQ(list->VScrollBar->GrowMode, 0x0D);
      EXPECT_EQ(list->VScrollBar->Chars, (std::array<char, 5>{'\x1E', '\x1F', '\xB1', '\xFE',
                                                               '\xB2'}));
    }
  }
}

// The raw record: the header's options carry no version bits and the tail holds the window
// fields as stored: current view, flags 05h, zoom rectangle, window number 0, palette 0, the
// frame as the last subview, the title.
TEST_P(StoredDialogs, StoredInFirstLayoutWithBluePalette) {
  const DialogExpect& e = GetParam();
  // The index of the set gives the position and size, and the record is cut from the file's bytes,
  // so nothing here has passed through the loading code.
  std::string raw = restest::RawObject(*set_, *bytes_, e.key);
  ASSERT_FALSE(raw.empty());
  EXPECT_EQ(restest::U16At(raw, 0), e.type);
  // The record opens with a two-byte type id, then the view header. Origin, size and cursor take
  // 12 bytes, grow and drag mode 2, help context 2 and state 2, which puts Options at offset 18.
  EXPECT_EQ(restest::U16At(raw, 2 + 18) & ofVersion, 0);
  const size_t subviews = e.controls.size();
  // The event mask fills offsets 20 and 21 of the header, so the group's subview count follows at
  // 22.
  EXPECT_EQ(restest::U16At(raw, 2 + 22), subviews);

  // The subviews in the middle vary in length, so the window fields are located backwards from the
  // end of the record.
  size_t end = raw.size();
  if (e.type == 20041) end -= 2;  // the mouse dialog's scroll bar reference follows the title
  std::unique_ptr<TObject> obj = set_->Get(e.key);
  // The title comes from the loaded dialog, not from the table, so the arithmetic also works for
  // PrnMode, whose expected title is empty.
  const std::string& title = static_cast<TDialog*>(obj.get())->Title;
  // Position of the title's length byte. With a 13-character title and end at 200 it is 186, and
  // the text fills 187 to 199.
  const size_t titlePos = end - title.size() - 1;
  ASSERT_EQ(raw.substr(titlePos + 1, title.size()), title);
  EXPECT_EQ(restest::U16At(raw, titlePos - 2), subviews) << "frame reference";
  // The file holds the blue palette number, whereas the loaded dialog in MatchDesign is gray.
  EXPECT_EQ(restest::U16At(raw, titlePos - 4), dpBlueDialog) << "palette";
  EXPECT_EQ(restest::U16At(raw, titlePos - 6), 0) << "window number";
  // Between this byte and the window number lie the eight bytes of the zoom rectangle, at titlePos
  // - 14 to titlePos - 7.
  EXPECT_EQ(static_cast<uint8_t>(raw[titlePos - 15]), wfMove | wfClose);
  EXPECT_EQ(restest::U16At(raw, titlePos - 17), e.current);
  if (e.type == 20041) {
    // The extra word begins where the title ends. Place 6 is the hscroll line in the MouseOptions
    // row.
    EXPECT_EQ(restest::U16At(raw, end), 6) << "MouseScrollBar";
  }
}

// The last argument names each case after its key, as in All/StoredDialogs.MatchDesign/PrnSelect,
// so a single dialog can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(All, StoredDialogs, ::testing::ValuesIn(Expectations()),
                         [](const auto& info) { return info.param.key; });

// Checks the texts that the table row for this dialog does not spell out.
TEST(AboutDialog, TextsAreCentredWithTitleVersionAndOwnership) {
  std::unique_ptr<TResourceFile> set = restest::OpenSet();
  std::unique_ptr<TObject> obj = set->Get("AboutDialog");
  auto* dialog = dynamic_cast<TDialog*>(obj.get());
  ASSERT_NE(dialog, nullptr);
  // Filled in subview order, front to back, so the indexes below depend on the stored order of the
  // controls.
  std::vector<std::string> texts;  // contact, version, title, ownership, thanks
  for (const TView* v : dialog->Subviews()) {
    if (auto* t = dynamic_cast<const TStaticText*>(v)) texts.push_back(t->Text);
  }
  // Must stop the test on a mismatch, as the checks below index up to texts[4].
  ASSERT_EQ(texts.size(), 5u);
  for (const std::string& t : texts) {
    // Longer than one character means that something follows the centring mark.
    ASSERT_GT(t.size(), 1u);
    EXPECT_EQ(t[0], '\x03') << t;
  }
  EXPECT_NE(texts[1].find("1.10"), std::string::npos) << texts[1];
  // The hex escape ends before the V because V is no hex digit. A name starting with A to F would
  // be swallowed by the escape and need a split literal.
  EXPECT_EQ(texts[2], "\x03Varnex");
  // Both texts occupy 2,6 with size 38x3, so the one in front covers the other and their order
  // decides which is seen.
  EXPECT_NE(texts[3].find("(c)"), std::string::npos) << "the ownership notice lies in front";
  EXPECT_EQ(texts[4].find("(c)"), std::string::npos) << "the thanks line lies behind it";
}

}  // namespace
