// The printer editors end to end: varnex in tmux on a database made for the scenario, every
// editor opened from the Select Printer window by its button key, changes typed and confirmed
// with OK, the program killed with SIGKILL right after the last OK, and the file checked with
// varnex-db afterwards: every change confirmed is in it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/objects/dos_stream.h"
#include "printers/printer_database.h"
#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

const std::string kPrinter = "Test printer";

// A printer with one entry of every kind.
std::unique_ptr<TPrinter> EveryKind() {
  auto p = std::make_unique<TPrinter>();
  p->Fonts.Insert(std::make_unique<TPrnFont>("Courier", "\x1B" "0", "", *Real48::FromDouble(10.0)));
  p->Modes.Insert(std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"));
  p->Feeders.Insert(std::make_unique<TPrnCode>("Tray 1", "\x1B\x19" "1"));
  p->Chars.Insert(std::make_unique<TPrnCode>("x", "y"));
  p->Others.Insert(std::make_unique<TPrnCode>("Reset", "\x1B@"));
  p->Others.Insert(std::make_unique<TPrnOption>("Options", 30, 1));
  return p;
}

// A database holding p under kPrinter, written with the storage code.
void WriteDatabase(const std::string& path, const TPrinter& p) {
  {
    TDosStream s(path, stCreate);
    TPrinterDatabase::WriteEmpty(s);
  }
  RegisterPrinters();
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, true, error);
  ASSERT_NE(db, nullptr) << error.Text();
  ASSERT_TRUE(db->Put(p, kPrinter).Ok());
}

// The output of varnex-db with the arguments, and its exit status.
std::string VarnexDb(const std::string& dir, const std::string& args, int* status) {
  const std::string out = dir + "/varnex-db.out";
  const std::string cmd = std::string(VARNEX_DB_PATH) + " " + args + " >'" + out + "' 2>&1";
  const int raw = std::system(cmd.c_str());
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(out);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The line of the listing that starts with "  " + name, or "" when there is none.
std::string EntryLine(const std::string& listing, const std::string& name) {
  const std::string start = "\n  " + name + " ";
  const size_t at = listing.find(start);
  if (at == std::string::npos) return "";
  return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PrinterEditorsE2e : public ::testing::Test {
 protected:
  // The printer the database holds when varnex starts.
  virtual std::unique_ptr<TPrinter> Record() const { return EveryKind(); }
  void SetUp() override {
    std::string error;
    s = TmuxSession::Create(80, 25, &error);
    ASSERT_TRUE(s) << error;
    WriteDatabase(s->Dir() + "/PRINTER.RES", *Record());
    ASSERT_TRUE(s->Run({VARNEX_PATH}));
    ASSERT_TRUE(s->WaitForText("Select Printer", 20s)) << s->Screen();
    ASSERT_TRUE(s->WaitForText(kPrinter)) << s->Screen();
  }

  // Opens an editor with key and waits for its title.
  void Open(const std::string& key, const std::string& title) {
    ASSERT_TRUE(s->SendKeys({key}));
    ASSERT_TRUE(s->WaitForText(title)) << s->Screen();
  }
  // Opens an editor by a click on its button; Chars and Others share their letters with the
  // Help and Options menus, whose Alt keys the menu bar takes first.
  void Press(const std::string& button, const std::string& title) {
    const auto [x, y] = s->Find(button);
    ASSERT_GE(x, 0) << s->Screen();
    ASSERT_TRUE(s->Click(x, y));
    ASSERT_TRUE(s->WaitForText(title)) << s->Screen();
  }
  void Keys(const std::vector<std::string>& keys) { ASSERT_TRUE(s->SendKeys(keys)); }
  void Type(const std::string& text) { ASSERT_TRUE(s->SendText(text)); }
  void WaitFor(const std::string& text) { ASSERT_TRUE(s->WaitForText(text)) << s->Screen(); }
  // OK (Enter on a line or a list, whose default button is OK) and the editor gone.
  void Ok(const std::string& title) {
    Keys({"Enter"});
    ASSERT_TRUE(s->WaitForNoText(title)) << s->Screen();
  }

  std::unique_ptr<TmuxSession> s;
};

TEST_F(PrinterEditorsE2e, EveryEditorsOkReachesTheFileAndSurvivesAKill) {
  // Fonts: a new font with its code in notation, a size of 16.67 and a proportional code.
  Open("Enter", "Printer Fonts");
  Keys({"IC"});
  WaitFor("Put in the new font name");
  Type("Draft");
  Keys({"Enter"});
  ASSERT_TRUE(s->WaitForNoText("Put in the new font name")) << s->Screen();
  WaitFor("Draft");
  Keys({"Down", "Tab"});
  Type("ESC x0");
  Keys({"Tab"});
  Type("16.67");
  Keys({"Tab"});
  Type("ESC p1");
  Ok("Printer Fonts");

  // Modes: a new mode with both codes.
  Open("M-m", "Printer Modes");
  Keys({"IC"});
  WaitFor("Put in the new mode name");
  Type("Italic");
  Keys({"Enter"});
  WaitFor("Italic");
  Keys({"Down", "Tab"});
  Type("ESC 4");
  Keys({"Tab"});
  Type("ESC 5");
  Ok("Printer Modes");

  // Feeders: the code of the existing feeder replaced.
  Open("M-e", "Printer Feeder");
  Keys({"Tab"});
  Type("ESC $19 2");
  Ok("Printer Feeder");

  // The chart: A gets "$41$42"; then Delete on x, which had a conversion.
  Press("Chars", "Ascii-Char Convertion");
  Type("A");
  WaitFor("Char: A Decimal:  65 Hex: 41");
  Keys({"Tab"});
  Type("$41$42");
  Ok("Ascii-Char Convertion");
  Press("Chars", "Ascii-Char Convertion");
  Type("x");
  WaitFor("Char: x Decimal: 120 Hex: 78");
  Keys({"M-d", "Enter"});
  ASSERT_TRUE(s->WaitForNoText("Ascii-Char Convertion")) << s->Screen();

  // General codes: the line value "$30" and only the second box checked; then the kill.
  Press("Others", "Generell printer stuff");
  for (int i = 0; i < 6; ++i) Keys({"Tab"});
  Type("$30");
  Keys({"Tab", "Space", "Down", "Space"});
  Ok("Generell printer stuff");
  WaitFor("Select Printer");
  ASSERT_TRUE(s->Signal(SIGKILL));
  ASSERT_EQ(s->WaitForExit(), 128 + SIGKILL);

  int status = 0;
  const std::string file = s->Dir() + "/PRINTER.RES";
  VarnexDb(s->Dir(), "check '" + file + "'", &status);
  EXPECT_EQ(status, 0);
  const std::string show = VarnexDb(s->Dir(), "show '" + file + "' '" + kPrinter + "'", &status);
  ASSERT_EQ(status, 0) << show;
  const std::string draft = EntryLine(show, "Draft");
  EXPECT_TRUE(Has(draft, "cpi 16.67") && Has(draft, "code \"ESC x0\"") &&
              Has(draft, "proportional \"ESC p1\""))
      << show;
  EXPECT_TRUE(Has(EntryLine(show, "Courier"), "code \"ESC 0\"")) << show;
  const std::string italic = EntryLine(show, "Italic");
  EXPECT_TRUE(Has(italic, "on \"ESC 4\"") && Has(italic, "off \"ESC 5\"")) << show;
  EXPECT_TRUE(Has(EntryLine(show, "Tray 1"), "\"ESC \u21932\"")) << show;
  EXPECT_TRUE(Has(EntryLine(show, "A"), "\"AB\"")) << show;
  EXPECT_EQ(EntryLine(show, "x"), "") << show;
  const std::string options = EntryLine(show, "Options");
  EXPECT_TRUE(Has(options, "line value 48") && Has(options, "reposition on font change off") &&
              Has(options, "tabs relative to the left margin on"))
      << show;
  EXPECT_TRUE(Has(EntryLine(show, "Reset"), "\"ESC @\"")) << show;
  EXPECT_TRUE(Has(show, "Others (7)")) << show;
}

TEST_F(PrinterEditorsE2e, CancelInEveryEditorLeavesTheFileAsItWas) {
  const std::string file = s->Dir() + "/PRINTER.RES";
  const std::string before = s->ReadFile("PRINTER.RES");
  ASSERT_FALSE(before.empty());
  const struct {
    const char* button;
    const char* title;
  } editors[] = {{"Fonts", "Printer Fonts"},
                 {"Modes", "Printer Modes"},
                 {"Feeder", "Printer Feeder"},
                 {"Chars", "Ascii-Char Convertion"},
                 {"Others", "Generell printer stuff"}};
  for (const auto& e : editors) {
    Press(e.button, e.title);
    Keys({"DC", "Tab"});
    Type("ESC 9");
    Keys({"Escape"});
    ASSERT_TRUE(s->WaitForNoText(e.title)) << s->Screen();
  }
  EXPECT_EQ(s->ReadFile("PRINTER.RES"), before);
  Keys({"M-x"});
  EXPECT_EQ(s->WaitForExit(), 0);
}

// A font code of 200 bytes and a Reset code of 255, longer than a code line shows, with a
// pitch of exactly 17.125.
class LongCodesE2e : public PrinterEditorsE2e {
 protected:
  static std::string LongCode(size_t n) {
    std::string code;
    for (size_t i = 0; i < n; ++i) code.push_back(static_cast<char>((i * 37 + 1) % 256));
    return code;
  }
  std::unique_ptr<TPrinter> Record() const override {
    auto p = std::make_unique<TPrinter>();
    auto courier = std::make_unique<TPrnFont>("Courier", "", "", *Real48::FromDouble(17.125));
    courier->Code = LongCode(200);
    p->Fonts.Insert(std::move(courier));
    p->Fonts.Insert(std::make_unique<TPrnFont>("Elite", "\x1BM", "", *Real48::FromDouble(12.0)));
    auto reset = std::make_unique<TPrnCode>("Reset", "");
    reset->Code = LongCode(255);
    p->Others.Insert(std::move(reset));
    p->Others.Insert(std::make_unique<TPrnOption>("Options", 30, 1));
    return p;
  }
};

TEST_F(LongCodesE2e, UntouchedLongCodesKeepEveryByteAndABadLineValueIsRefused) {
  // The fonts: the pitch shown rounded half up, the list moved past the long code and back.
  Open("Enter", "Printer Fonts");
  WaitFor("17.13");
  Keys({"Down"});
  WaitFor("12.00");
  Keys({"Up"});
  WaitFor("17.13");
  Keys({"Tab", "Tab", "Tab"});
  Ok("Printer Fonts");

  // The general codes: 70000 refused with the focus back on the line value, whose text is
  // selected, so what is typed next replaces it.
  Press("Others", "Generell printer stuff");
  for (int i = 0; i < 6; ++i) Keys({"Tab"});
  Type("70000");
  Keys({"BTab", "Enter"});
  Type("$30");
  Ok("Generell printer stuff");
  WaitFor("Select Printer");
  Keys({"M-x"});
  ASSERT_EQ(s->WaitForExit(), 0);

  platform::TError error;
  auto db = TPrinterDatabase::Open(s->Dir() + "/PRINTER.RES", false, error);
  ASSERT_NE(db, nullptr) << error.Text();
  std::unique_ptr<TPrinter> stored = db->Get(kPrinter);
  ASSERT_NE(stored, nullptr);
  int index = 0;
  ASSERT_TRUE(stored->Fonts.Search("Courier", index));
  const auto& courier = static_cast<const TPrnFont&>(*stored->Fonts.At(index));
  EXPECT_EQ(courier.Code, LongCode(200));
  EXPECT_EQ(courier.Cpi, *Real48::FromDouble(17.125));
  ASSERT_TRUE(stored->Others.Search("Reset", index));
  EXPECT_EQ(static_cast<const TPrnCode&>(*stored->Others.At(index)).Code, LongCode(255));
  ASSERT_TRUE(stored->Others.Search("Options", index));
  EXPECT_EQ(static_cast<const TPrnOption&>(*stored->Others.At(index)).Value, 48);
}

}  // namespace
}  // namespace e2e
