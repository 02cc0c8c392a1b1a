// Every editor opened from the Select Printer dialog on a database made for the test: after OK
// the record read back from the file equals the record as edited, after Cancel the file's bytes
// are as they were.
#include "editor/printer_editors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "editor/general_codes.h"
#include "editor/modal_testing.h"
#include "editor/printer_commands.h"
#include "editor/prn_select_dialog.h"
#include "framework/objects/dos_stream.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "printers/printer_database.h"
#include "shell/stored_bytes_testing.h"

namespace {

using edtest::TStep;

// Drives each printer editor with scripted keys on a scratch database and compares what reaches
// the file with the same change made in memory. SetUp of the fixture writes the records Alpha and
// Beta, Edit plays one case on Alpha through the Select Printer dialog, and the tests then read
// the file again. An EditCase therefore holds two halves that must stay in step: the input, and
// the edit function that gives the expected record. The second suite puts very long codes into
// Alpha to show that moving about in an editor changes no byte.
std::unique_ptr<TPrinter> Sample() {
  auto p = std::make_unique<TPrinter>();
  // The literal is split after \x1B because a hex escape takes in every hex digit that follows:
  // "\x1B0" would be one oversized character instead of ESC and "0". "\x1Bp1" needs no split, as p
  // is no hex digit.
  p->Fonts.Insert(std::make_unique<TPrnFont>("Courier", "\x1B" "0", "\x1Bp1", *Real48::FromDouble(10.0)));
  p->Fonts.Insert(std::make_unique<TPrnFont>("Elite", "\x1BM", "", *Real48::FromDouble(12.0)));
  p->Modes.Insert(std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"));
  p->Feeders.Insert(std::make_unique<TPrnCode>("Tray 1", "\x1B\x19" "1"));
  p->Feeders.Insert(std::make_unique<TPrnCode>("Tray 2", "\x1B\x19" "2"));
  p->Chars.Insert(std::make_unique<TPrnCode>("x", "y"));
  p->Others.Insert(std::make_unique<TPrnCode>("Reset", "\x1B@"));
  p->Others.Insert(std::make_unique<TPrnOption>("Options", 30, 1));
  return p;
}

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entry still belongs to the list; nullptr means the name is absent. The cases use the result
// unchecked, so they may only name entries that the sample holds.
TPrnEntry* Find(TPrnEntryList& list, std::string_view name) {
  int index = 0;
  return list.Search(name, index) ? list.At(index) : nullptr;
}

// The three input parts are fed as three separate steps, in the order keys, text, after; an empty
// part just feeds nothing.
struct EditCase {
  const char* name;
  uint16_t command;
  std::vector<uint16_t> keys;  // after the editor opened, before OK or Cancel
  std::string text;            // typed after the keys
  std::vector<uint16_t> after;  // after the text
  std::function<void(TPrinter&)> edit;  // the same change made on the record in memory
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditorsOnFile : public edtest::ModalEditorTest {
 protected:
  void SetUp() override {
    edtest::ModalEditorTest::SetUp();
    {
      // The inner block destroys the stream, and so closes the file, before the database is opened
      // on it for writing.
      TDosStream s(path, stCreate);
      TPrinterDatabase::WriteEmpty(s);
    }
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, true, error);
    ASSERT_NE(db, nullptr) << error.Text();
    ASSERT_TRUE(db->Put(*Sample(), "Alpha").Ok());
    // Beta is the bystander: an edit of Alpha must leave it an empty printer.
    ASSERT_TRUE(db->Put(TPrinter(), "Beta").Ok());
  }

  // Opens the Select Printer dialog, runs the case's editor on Alpha with the case's input and
  // then the final key, and closes the dialog again.
  void Edit(const EditCase& c, uint16_t finalKey) {
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, true, error);
    ASSERT_NE(db, nullptr) << error.Text();
    // The dialog takes over the database, so the file stays open for writing until the dialog is
    // destroyed.
    std::unique_ptr<TPrnSelectDialog> select = TPrnSelectDialog::Create(std::move(db));
    ASSERT_NE(select, nullptr);
    TPrnSelectDialog* dialog = Desktop->Insert(std::move(select));
    // EditPrinter is given only a command and no name, so the focus decides which record is
    // edited.
    ASSERT_EQ(dialog->FocusedName(), "Alpha");
    std::vector<uint16_t> keys = c.keys;
    std::string text = c.text;
    std::vector<uint16_t> after = c.after;
    // EditPrinter does not return until the modal editor has closed, so all input, the closing key
    // included, has to be lined up before the call. The steps hold copies of the case's data.
    app->steps = {[this, keys] {
                    for (uint16_t k : keys) vt.FeedKey(k);
                  },
                  [this, text] { vt.FeedText(text); },
                  [this, after, finalKey] {
                    for (uint16_t k : after) vt.FeedKey(k);
                    vt.FeedKey(finalKey);
                  }};
    // A test may call Edit twice; a flag left set by the first run would fail the check of the
    // second.
    app->ranOut = false;
    dialog->EditPrinter(c.command);
    EXPECT_FALSE(app->ranOut);
    EXPECT_TRUE(app->steps.empty());
    // Delete takes the dialog off the desktop and delete then destroys it with its database. Both
    // must happen before Edit returns, because the callers open the file again.
    Desktop->Delete(dialog);
    delete dialog;
  }

  // dir must stay declared before path, whose initializer uses it.
  ScratchDir dir;
  std::string path = dir.File("PRINTER.RES");
};

class PrinterEditorsTest : public EditorsOnFile, public ::testing::WithParamInterface<EditCase> {};

TEST_P(PrinterEditorsTest, OkWritesTheEditedRecordAndCancelLeavesTheFileAlone) {
  const EditCase& c = GetParam();
  const std::string before = FileBytes(path);
  // Cancel runs first because it must change nothing: the OK run then still starts from the
  // database that SetUp wrote. The whole file is compared here, not only Alpha's record.
  Edit(c, kbEsc);
  EXPECT_EQ(FileBytes(path), before);

  Edit(c, kbEnter);
  std::unique_ptr<TPrinter> expected = Sample();
  c.edit(*expected);
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, false, error);
  ASSERT_NE(db, nullptr) << error.Text();
  std::unique_ptr<TPrinter> stored = db->Get("Alpha");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(StoredBytes(*stored), StoredBytes(*expected));
  // Guards the case itself: with an edit function that changes nothing, the comparison above would
  // also pass for an editor that saved nothing.
  EXPECT_NE(StoredBytes(*stored), StoredBytes(*Sample()));
  std::unique_ptr<TPrinter> beta = db->Get("Beta");
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(StoredBytes(*beta), StoredBytes(TPrinter()));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, PrinterEditorsTest,
    ::testing::Values(
        EditCase{"Fonts", cmPrnFonts, {kbIns}, "Draft", {kbEnter, kbTab, kbAltC},
                 [](TPrinter& p) {
                   p.Fonts.Insert(std::make_unique<TPrnFont>("Draft", "", "", *Real48::FromDouble(10.0)));
                 }},
        EditCase{"FontCode", cmPrnFonts, {kbTab}, "ESC 1", {kbTab, kbBack},
                 [](TPrinter& p) {
                   auto* courier = static_cast<TPrnFont*>(Find(p.Fonts, "Courier"));
                   // The typed text "ESC 1" stands for two bytes, 1B and 31 hex; the blank only
                   // separates the two parts.
                   courier->Code = "\x1B" "1";
                   // The Tab and Backspace after the code leave the font with a default Real48 in
                   // place of its 10.0.
                   courier->Cpi = Real48{};
                 }},
        EditCase{"Modes", cmPrnModes, {kbTab, kbTab}, "ESC T", {},
                 [](TPrinter& p) { static_cast<TPrnMode*>(Find(p.Modes, "Bold"))->OffCode = "\x1BT"; }},
        EditCase{"Feeders", cmPrnFeeders, {kbDown, kbDel}, "", {},
                 [](TPrinter& p) { p.Feeders.Free(Find(p.Feeders, "Tray 2")); }},
        EditCase{"Chars", cmPrnChars, {'A', kbTab}, "$41$42", {},
                 [](TPrinter& p) { p.Chars.Insert(std::make_unique<TPrnCode>("A", "AB")); }},
        EditCase{"Others", cmPrnOthers, {kbTab, kbTab, kbTab, kbTab, kbTab, kbTab}, "$30",
                 {kbTab, kbDown, kbSpace},
                 [](TPrinter& p) {
                   // The typed "$30" is hexadecimal, 3 * 16 = 48, and replaces the sample's 30.
                   // The Down and Space that follow turn the second number from 1 into 3, that is,
                   // they add 2.
                   p.Others.Free(Find(p.Others, "Options"));
                   p.Others.Insert(std::make_unique<TPrnOption>("Options", 48, 3));
                   // After OK the record also holds an entry for each general code it lacked, with
                   // an empty code, so the expected record needs these five beside Reset and
                   // Options.
                   for (const char* key : {"FormLen", "LeftMar", "Tabs", "LineDist", "FormFeed"}) {
                     p.Others.Insert(std::make_unique<TPrnCode>(key, ""));
                   }
                 }}),
    [](const auto& info) { return std::string(info.param.name); });


// A stored code of n bytes (up to 255), longer than a code line holds: it runs through names,
// "$" forms and raw characters, so its text is several times the line's 128 characters.
std::string LongCode(size_t n, int seed) {
  std::string code;
  // Since 37 is odd, the values repeat only after 256 bytes. Seed 1 gives 1, 38, 75 and so on, and
  // at i = 7 the sum 260 wraps to 4. With n = 255 a single byte value is left out (220 for seed
  // 1). Different seeds give different codes, so a code saved in the wrong place shows up.
  for (size_t i = 0; i < n; ++i) code.push_back(static_cast<char>((static_cast<int>(i) * 37 + seed) % 256));
  return code;
}

// A printer with a long code in every editor: the first font, mode and feeder (each with a short
// one after it), the conversions of @, A and B, and the Reset and FormFeed codes.
std::unique_ptr<TPrinter> LongSample(size_t n) {
  auto p = std::make_unique<TPrinter>();
  // 120 / 7 is 17.142857..., which has no finite decimal form: an editor that read back its own
  // rounded text for an untouched font would change the stored number.
  p->Fonts.Insert(std::make_unique<TPrnFont>("Courier", "", "", *Real48::FromDouble(120.0 / 7)));
  // At(0) is used while the list holds a single entry, so it is the font just inserted, whatever
  // order the list keeps.
  static_cast<TPrnFont*>(p->Fonts.At(0))->Code = LongCode(n, 1);
  static_cast<TPrnFont*>(p->Fonts.At(0))->PropCode = LongCode(n, 2);
  p->Fonts.Insert(std::make_unique<TPrnFont>("Elite", "\x1BM", "", *Real48::FromDouble(12.0)));
  p->Modes.Insert(std::make_unique<TPrnMode>("Bold", "", ""));
  static_cast<TPrnMode*>(p->Modes.At(0))->OnCode = LongCode(n, 3);
  static_cast<TPrnMode*>(p->Modes.At(0))->OffCode = LongCode(n, 4);
  p->Modes.Insert(std::make_unique<TPrnMode>("Italic", "\x1B" "4", "\x1B" "5"));
  p->Feeders.Insert(std::make_unique<TPrnCode>("Tray 1", ""));
  static_cast<TPrnCode*>(p->Feeders.At(0))->Code = LongCode(n, 5);
  p->Feeders.Insert(std::make_unique<TPrnCode>("Tray 2", "\x1B\x19" "2"));
  for (const char* ch : {"@", "A", "B"}) {
    auto conversion = std::make_unique<TPrnCode>(ch, "");
    // The character's own code is the seed, 64 for @ and 65 for A, so neighbouring conversions
    // differ in every byte.
    conversion->Code = LongCode(n, ch[0]);
    p->Chars.Insert(std::move(conversion));
  }
  for (const std::string_view key : GeneralCodesKeys()) {
    // Options is a TPrnOption and not a TPrnCode, so it is left out here and added after the loop.
    // All other keys get an entry, because OK would otherwise add the absent ones and an untouched
    // record would no longer match.
    if (key == kOptionsKey) continue;
    auto code = std::make_unique<TPrnCode>(key, "\x1B" "c");
    if (key == "Reset" || key == "FormFeed") code->Code = LongCode(n, key[0]);
    p->Others.Insert(std::move(code));
  }
  p->Others.Insert(std::make_unique<TPrnOption>("Options", 30, 1));
  return p;
}

class LongCodes : public EditorsOnFile,
                  public ::testing::WithParamInterface<std::tuple<EditCase, size_t>> {
 protected:
  void SetUp() override {
    EditorsOnFile::SetUp();
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, true, error);
    ASSERT_NE(db, nullptr) << error.Text();
    // Putting a record under the existing name replaces the short sample that the base SetUp
    // stored as Alpha.
    ASSERT_TRUE(db->Put(*LongSample(Length()), "Alpha").Ok());
  }
  size_t Length() const { return std::get<1>(GetParam()); }

  // The bytes of Alpha's record as the file holds them.
  std::string StoredInFile() {
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, false, error);
    EXPECT_NE(db, nullptr) << error.Text();
    // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded
    // above and ends here with an empty string, which then fails the caller's comparison too.
    if (!db) return {};
    int index = 0;
    EXPECT_TRUE(db->Index().Search("Alpha", index));
    const TResourceItem item = db->Index().At(index);
    // The index gives the record's offset from the start of the file and its length, so the slice
    // is the raw stored form, not a record that was read and written again.
    return FileBytes(path).substr(item.Pos, item.Size);
  }
};

TEST_P(LongCodes, AnUntouchedLineKeepsEveryByteAndAnEditedOneGivesWhatWasTyped) {
  const EditCase& c = std::get<0>(GetParam());
  Edit(c, kbEnter);
  std::unique_ptr<TPrinter> expected = LongSample(Length());
  c.edit(*expected);
  // The slice begins with the record's type number, low byte first (0x1234 would stand as 34 12).
  // StoredBytes does not include it, so it is put in front of the expected bytes.
  const std::string typeId{static_cast<char>(idPrinter & 0xFF), static_cast<char>(idPrinter >> 8)};
  EXPECT_EQ(StoredInFile(), typeId + StoredBytes(*expected));
}

// The first code of each list's first entry, and the Reset code, replaced by ESC E.
void TypedIntoFirst(TPrnEntryList& list) { static_cast<TPrnCode*>(list.At(0))->Code = "\x1B" "E"; }
// For cases that only move the focus or press OK: the expected record is then LongSample as it was
// stored.
void Untouched(TPrinter&) {}

INSTANTIATE_TEST_SUITE_P(
    Editors, LongCodes,
    ::testing::Combine(
        ::testing::Values(
            EditCase{"FontsMovePast", cmPrnFonts, {kbDown}, "", {}, Untouched},
            EditCase{"FontsAwayAndBack", cmPrnFonts, {kbDown, kbUp}, "", {kbTab, kbTab, kbTab}, Untouched},
            EditCase{"FontsOk", cmPrnFonts, {}, "", {}, Untouched},
            EditCase{"FontsEdited", cmPrnFonts, {kbTab}, "ESC E", {kbShiftTab, kbDown, kbUp},
                     [](TPrinter& p) { TypedIntoFirst(p.Fonts); }},
            EditCase{"ModesMovePast", cmPrnModes, {kbDown}, "", {}, Untouched},
            EditCase{"ModesAwayAndBack", cmPrnModes, {kbDown, kbUp}, "", {kbTab, kbTab}, Untouched},
            EditCase{"ModesOk", cmPrnModes, {}, "", {}, Untouched},
            EditCase{"ModesEdited", cmPrnModes, {kbTab, kbTab}, "ESC E", {},
                     [](TPrinter& p) { static_cast<TPrnMode*>(p.Modes.At(0))->OffCode = "\x1B" "E"; }},
            EditCase{"FeederMovePast", cmPrnFeeders, {kbDown}, "", {}, Untouched},
            EditCase{"FeederAwayAndBack", cmPrnFeeders, {kbDown, kbUp}, "", {kbTab}, Untouched},
            EditCase{"FeederOk", cmPrnFeeders, {}, "", {}, Untouched},
            EditCase{"FeederEdited", cmPrnFeeders, {kbTab}, "ESC E", {},
                     [](TPrinter& p) { TypedIntoFirst(p.Feeders); }},
            EditCase{"CharsMovePast", cmPrnChars, {'@', kbRight, kbRight, kbRight}, "", {}, Untouched},
            EditCase{"CharsAwayAndBack", cmPrnChars, {'A', kbRight, kbLeft}, "", {kbTab}, Untouched},
            EditCase{"CharsOk", cmPrnChars, {'A'}, "", {}, Untouched},
            EditCase{"CharsEdited", cmPrnChars, {'@', kbTab}, "ESC E", {},
                     [](TPrinter& p) { TypedIntoFirst(p.Chars); }},
            EditCase{"OthersMovePast", cmPrnOthers, {kbTab, kbTab, kbTab, kbTab, kbTab, kbTab}, "", {}, Untouched},
            EditCase{"OthersAwayAndBack", cmPrnOthers, {kbTab, kbShiftTab}, "", {}, Untouched},
            EditCase{"OthersOk", cmPrnOthers, {}, "", {}, Untouched},
            EditCase{"OthersEdited", cmPrnOthers, {}, "ESC E", {kbTab, kbTab, kbTab, kbTab, kbTab},
                     [](TPrinter& p) { static_cast<TPrnCode*>(Find(p.Others, "Reset"))->Code = "\x1B" "E"; }}),
        ::testing::Values(size_t{200}, size_t{255})),
    [](const auto& info) {
      // GoogleTest needs names that are unique and made of letters, digits or underscores; the
      // length keeps the two runs of a case apart, as in FontsOk200 and FontsOk255.
      return std::string(std::get<0>(info.param).name) + std::to_string(std::get<1>(info.param));
    });

}  // namespace
