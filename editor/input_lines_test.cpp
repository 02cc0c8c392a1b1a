// The code and number input lines in a dialog on the virtual terminal: what they show, what the
// dialog's data record gets back, and what the number line accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/printer_help_ctx.h"
#include "editor/code_input_line.h"
#include "editor/num_input_line.h"
#include "framework/dialogs/button.h"
#include "framework/app/dialog_testing.h"
#include "framework/views/keys.h"
#include "printers/notation.h"
#include "printers/prn_entry.h"

namespace {

Real48 Of(double v) { return *Real48::FromDouble(v); }

// A font record's three fields: code, size and proportional code, in the order of TPrnFontRec.
class InputLines : public DialogTest {
 protected:
  void SetUp() override {
    MakeDialog(2, 2, 60, 10);
    code = Add<TCodeInputLine>(hcFontCode, 128, 2, 2, 40);
    size = Add<TNumInputLine>(hcFontSize, 7, 2, 4, 11);
    prop = Add<TCodeInputLine>(hcFontPropCode, 128, 2, 6, 40);
    dialog->Insert(std::make_unique<TButton>(TRect(45, 6, 55, 8), "O~K~", cmOK, bfDefault));
    Show();
    code->Select();
    Pump();
  }

  template <class T>
  T* Add(uint16_t help, int maxLen, int x, int y, int w) {
    auto line = std::make_unique<T>(help, maxLen);
    line->SetBounds(TRect(x, y, x + w, y + 1));
    return dialog->Insert(std::move(line));
  }

  void Load(std::string_view codeBytes, double cpi, std::string_view propBytes = "") {
    TPrnFontRec rec{};
    rec.Code.Assign(codeBytes);
    rec.Cpi = Of(cpi);
    rec.PropCode.Assign(propBytes);
    ASSERT_EQ(dialog->DataSize(), sizeof rec);
    dialog->SetData(RecordBytes(rec));
    Pump();
  }
  TPrnFontRec Collect() {
    TPrnFontRec rec;
    dialog->GetData(RecordBytes(rec));
    return rec;
  }
  // The text the line shows on the screen, without the blank cell before it.
  std::string Shown(const TInputLine* line) {
    const TPoint p = line->MakeGlobal({1, 0});
    return vt.Cp437Row(p.y).substr(static_cast<size_t>(p.x), static_cast<size_t>(line->Size.x - 2));
  }
  void Type(std::string_view text) {
    vt.FeedText(text);
    Pump();
  }

  TCodeInputLine* code = nullptr;
  TNumInputLine* size = nullptr;
  TCodeInputLine* prop = nullptr;
};

TEST_F(InputLines, CodesShowInTheNotationSelectedAndComeBackAsBytes) {
  Load("\x1b\r\n", 10);
  EXPECT_EQ(code->Data, "ESC  CR  LF");
  EXPECT_EQ(code->SelStart, 0);
  EXPECT_EQ(code->SelEnd, 11);
  EXPECT_TRUE(Shown(code).starts_with("ESC  CR  LF ")) << Shown(code);
  EXPECT_EQ(prop->Data, "");
  // Typing replaces the selected text; the bytes are those of the notation.
  Type("esc ( s1P $1b$0D");
  TPrnFontRec rec = Collect();
  EXPECT_EQ(rec.Code.View(), std::string_view("\x1b(s1P\x1b\r"));
  EXPECT_EQ(rec.PropCode.View(), "");
  // Shown again, the code is in its canonical form.
  dialog->SetData(RecordBytes(rec));
  Pump();
  EXPECT_EQ(code->Data, "ESC (s1P ESC  CR");
}

TEST_F(InputLines, AnUntouchedCodeGivesBackItsBytes) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a code ending in a space byte", "A "},
      {"128 ESC bytes, cut for display", std::string(128, '\x1b')},
      {"128 bytes of mixed forms", std::string(40, '\x1b') + std::string(48, 'x') + std::string(40, '$')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.bytes, 10, c.bytes);
    EXPECT_LE(code->Data.size(), 128u);
    // Only the proportional code is edited: the other code keeps every byte.
    prop->Select();
    Type("CR");
    const TPrnFontRec rec = Collect();
    EXPECT_EQ(rec.Code.View(), c.bytes);
    EXPECT_EQ(rec.PropCode.View(), "\r");
    code->Select();
  }
}

TEST_F(InputLines, ALongCodeShowsWholeByteFormsOnly) {
  Load(std::string(128, '\x1b'), 10);
  // 26 names of 3 characters with two blanks between them fill 128 characters.
  std::string expected = "ESC";
  for (int i = 1; i < 26; ++i) expected += "  ESC";
  EXPECT_EQ(code->Data, expected);
  const std::string dollars(128, '$');
  Load(dollars, 10);
  EXPECT_EQ(code->Data, std::string(128, '$'));
  // A "$" before a hexadecimal digit is shown as "$24"; the cut never falls inside it.
  const std::string bytes = std::string(100, '$') + std::string(28, '1');
  Load(bytes, 10);
  EXPECT_EQ(code->Data, std::string(99, '$') + "$24" + std::string(26, '1'));
  EXPECT_EQ(TextToCode(code->Data), bytes.substr(0, 126));
}

TEST_F(InputLines, NumbersShowWithTwoDecimalsWithinSevenCharacters) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {{10, "10.00"}, {12.346, "12.35"}, {0.5, "0.50"}, {123456.78, "123457"},
               {12345678, "1.2E+07"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Load("", c.value);
    EXPECT_EQ(size->Data, c.shown);
    EXPECT_TRUE(Shown(size).starts_with(c.shown));
  }
}

TEST_F(InputLines, TypedNumbersAreReadThroughTheGrammar) {
  const struct {
    const char* typed;
    bool valid;
    double stored;
  } cases[] = {
      {"10", true, 10},      {"12.346", true, 12.346}, {" 12", true, 12},  {"17.5", true, 17.5},
      {"1e-40", true, 0},    {"12 ", false, 0},        {"1,5", false, 0},  {"abc", false, 0},
      {"1e39", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Load("", 4);
    size->Select();
    Type(c.typed);
    EXPECT_EQ(size->Valid(cmOK), c.valid);
    EXPECT_TRUE(size->Valid(cmCancel));
    EXPECT_EQ(Collect().Cpi, Of(c.stored));
  }
}

TEST_F(InputLines, LeavingTheNumberLineTidiesOnlyAnEmptyText) {
  Load("", 10);
  size->Select();
  vt.FeedKey(kbBack);
  Pump();
  EXPECT_EQ(size->Data, "");
  vt.FeedKey(kbTab);
  Pump();
  EXPECT_EQ(size->Data, "0");
  EXPECT_TRUE(prop->GetState(sfFocused));
  EXPECT_EQ(Collect().Cpi, Real48{});
  size->Select();
  Type("abc");
  vt.FeedKey(kbTab);
  Pump();
  EXPECT_EQ(size->Data, "abc");
  EXPECT_TRUE(prop->GetState(sfFocused));
  EXPECT_EQ(vt.BellCount(), 0);
}

TEST_F(InputLines, AnUntouchedPitchKeepsItsSixBytes) {
  Load("", 120.0 / 7);
  EXPECT_EQ(size->Data, "17.14");
  const Real48 given = Of(120.0 / 7);
  code->Select();
  Type("ESC");
  EXPECT_EQ(Collect().Cpi, given);
  // Typed afresh, the text is the value it says.
  size->Select();
  Type("17.15");
  EXPECT_EQ(Collect().Cpi, Of(17.15));
  // A value whose rounded text lies past the largest 6-byte real is still accepted untouched.
  Load("", -1.7e38);
  EXPECT_EQ(size->Data, "-2E+38");
  EXPECT_TRUE(size->Valid(cmOK));
  EXPECT_EQ(Collect().Cpi, Of(-1.7e38));
}

}  // namespace
