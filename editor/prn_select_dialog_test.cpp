// The Select Printer dialog in the running application on the virtual terminal: the list as the
// database's index shows it, New, Copy and Delete checked in the file itself, the empty list,
// Ins and Del, Enter, the hints of the controls and a change the file does not take.
#include "editor/prn_select_dialog.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "editor/printer_app_testing.h"
#include "editor/printer_commands.h"
#include "framework/app/desktop.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/input_line.h"
#include "shell/shell_app_testing.h"
#include "shell/resource_access.h"
#include "framework/views/keys.h"
#include "printers/damaged_records_testing.h"
#include "printers/database_testing.h"
#include "printers/stream_testing.h"
#include "shell/shell_commands.h"

namespace {

using Names = std::vector<std::string>;

class PrnSelect : public PrinterAppTest {
 protected:
  static TPrnSelectDialog* Dialog() {
    for (TView* v : Desktop->Subviews()) {
      if (auto* d = dynamic_cast<TPrnSelectDialog*>(v)) return d;
    }
    return nullptr;
  }
  // The names the list shows on the screen, one per row of its range, trailing blanks cut.
  Names Listed() const {
    Names names;
    TPrnSelectDialog* d = Dialog();
    if (d == nullptr) return names;
    const TPoint at = d->ListBox->MakeGlobal({1, 0});
    const int rows = std::min(d->ListBox->Range, d->ListBox->Size.y);
    for (int row = 0; row < rows; ++row) {
      std::string text = vt.Cp437Row(at.y + row).substr(static_cast<size_t>(at.x),
                                                         static_cast<size_t>(d->ListBox->Size.x - 1));
      text.erase(text.find_last_not_of(' ') + 1);
      names.push_back(text);
    }
    return names;
  }
  int Focused() const { return Dialog() != nullptr ? Dialog()->ListBox->Focused : -1; }
  std::string Status() const { return vt.Row(24); }

  // A step that clicks the button of command in the Select Printer dialog.
  std::function<void()> Press(uint16_t command) {
    return [this, command] {
      for (TView* v : Dialog()->Subviews()) {
        if (auto* b = dynamic_cast<TButton*>(v); b != nullptr && b->Command == command) {
          const TPoint at = b->MakeGlobal({2, 0});
          vt.AdvanceTicks(100);  // well apart from the click before: not a double click
          vt.MouseMove(at.x, at.y);
          vt.Click(at.x, at.y);
          return;
        }
      }
      ADD_FAILURE() << "no button for command " << command;
    };
  }
  // Nothing but the Select Printer dialog and, when shown, the message box.
  void ExpectNothingOpened() const {
    for (const char* title : {"Printer Fonts", "Printer Modes", "Printer Feeder", "Ascii-Char Convertion",
                              "Generell printer stuff", "Put in the new printer name"}) {
      EXPECT_FALSE(Shows(title)) << title << "\n" << vt.Text();
    }
  }

  // A step that types name into the name dialog open now and confirms it.
  std::function<void()> Name(std::string name) {
    return [this, name] {
      EXPECT_TRUE(Shows("Put in the new printer name")) << vt.Text();
      vt.FeedText(name);
      vt.FeedKey(kbEnter);
    };
  }
};

TEST_F(PrnSelect, ShowsTheIndexAndNewAddsInSortedPlace) {
  WriteDatabase({"Epson FX-80", "HP LaserJet"});
  const std::string longName(128, 'L');
  Run({Check([&] {
         EXPECT_TRUE(Shows("Select Printer"));
         EXPECT_EQ(Listed(), (Names{"Epson FX-80", "HP LaserJet"}));
         EXPECT_EQ(Focused(), 0);
       }),
       // Ins in the list is New; trailing blanks go, leading ones stay.
       Keys({kbDown, kbIns}), Name("Brother  "),
       Check([&] {
         EXPECT_EQ(Listed(), (Names{"Brother", "Epson FX-80", "HP LaserJet"}));
         EXPECT_EQ(Focused(), 0);
         EXPECT_EQ(NamesInFile(), (Names{"Brother", "Epson FX-80", "HP LaserJet"}));
       }),
       // A name that differs in case only is a second printer. It sorts last, and the focus
       // still goes to the first printer, not to the new one.
       Keys({kbDown, kbDown, kbAltN}), Name("brother"),
       Check([&] {
         EXPECT_EQ(NamesInFile(), (Names{"Brother", "Epson FX-80", "HP LaserJet", "brother"}));
         EXPECT_EQ(Focused(), 0);
       }),
       // The same name again, blanks after it ignored: the message, nothing changes.
       Keys({kbAltN}), Name("Brother   "),
       Check([&] { EXPECT_TRUE(Shows("Printer already exists !")) << vt.Text(); }),
       Keys({kbEnter}),
       Check([&] {
         EXPECT_FALSE(Shows("Printer already exists !"));
         EXPECT_EQ(NamesInFile().size(), 4u);
       }),
       // Blanks only: a printer with an empty name, shown as an empty first line.
       Keys({kbAltN}), Name("   "),
       Check([&] {
         EXPECT_EQ(Listed().front(), "");
         EXPECT_EQ(NamesInFile().front(), "");
         EXPECT_EQ(NamesInFile().size(), 5u);
       }),
       // A name of 128 characters is kept whole.
       Keys({kbAltN}), Name(longName),
       Check([&] {
         const Names names = NamesInFile();
         EXPECT_NE(std::find(names.begin(), names.end(), longName), names.end());
         EXPECT_EQ(Focused(), 0);
       }),
       // Cancel adds nothing.
       Keys({kbAltN}), Text("Zeta"), Keys({kbEsc}),
       Check([&] { EXPECT_EQ(NamesInFile().size(), 6u); })});
}

TEST_F(PrnSelect, CopyWritesTheFocusedPrinterUnderTheNewName) {
  WriteDatabase({"Alpha", "Beta"});
  {
    // Alpha has a font of its own, so its copies can be told apart.
    platform::TError error;
    auto db = TPrinterDatabase::Open("PRINTER.RES", true, error);
    ASSERT_TRUE(db);
    TPrinter alpha;
    alpha.Fonts.Insert(std::make_unique<TPrnFont>("Pica", "\x1bP", "", *Real48::FromDouble(10)));
    ASSERT_TRUE(db->Put(alpha, "Alpha").Ok());
  }
  auto fontsOf = [](const std::string& name) {
    platform::TError error;
    auto db = TPrinterDatabase::Open("PRINTER.RES", false, error);
    auto printer = db ? db->Get(name) : nullptr;
    return printer ? printer->Fonts.Count() : -1;
  };
  uintmax_t size = 0;
  Run({Keys({kbAltY}), Name("Gamma"),
       Check([&] {
         EXPECT_EQ(Listed(), (Names{"Alpha", "Beta", "Gamma"}));
         EXPECT_EQ(fontsOf("Gamma"), 1);
         EXPECT_EQ(Focused(), 0);
       }),
       // Onto an existing name: replaced without a question.
       Keys({kbAltY}), Name("Beta"),
       Check([&] {
         EXPECT_FALSE(Shows("already exists"));
         EXPECT_EQ(NamesInFile(), (Names{"Alpha", "Beta", "Gamma"}));
         EXPECT_EQ(fontsOf("Beta"), 1);
         size = std::filesystem::file_size("PRINTER.RES");
       }),
       // Onto its own name: a second copy, the list unchanged.
       Keys({kbAltY}), Name("Alpha"),
       Check([&] {
         EXPECT_EQ(NamesInFile(), (Names{"Alpha", "Beta", "Gamma"}));
         EXPECT_GT(std::filesystem::file_size("PRINTER.RES"), size);
         EXPECT_EQ(fontsOf("Alpha"), 1);
       })});
}

TEST_F(PrnSelect, DeleteRemovesTheFocusedPrinterWithoutAQuestion) {
  const std::string longName = std::string(100, 'x') + " long printer name";
  WriteDatabase({"Alpha", "Beta", "Gamma", longName});
  Run({Keys({kbDown, kbDel}),
       Check([&] {
         EXPECT_EQ(Listed(), (Names{"Alpha", "Gamma", longName.substr(0, 34)}));
         EXPECT_EQ(NamesInFile(), (Names{"Alpha", "Gamma", longName}));
         EXPECT_EQ(Focused(), 0);
       }),
       // A long name is a whole key: copied and deleted like any other.
       Keys({kbCtrlPgDn, kbAltY}), Name("Short"),
       Keys({kbCtrlPgDn, kbAltD}),
       Check([&] { EXPECT_EQ(NamesInFile(), (Names{"Alpha", "Gamma", "Short"})); }),
       Keys({kbDel, kbDel, kbDel}),
       Check([&] {
         EXPECT_TRUE(NamesInFile().empty());
         EXPECT_TRUE(Listed().empty());
       })});
}

TEST_F(PrnSelect, APrinterWithALongNameIsEditedUnderItsWholeName) {
  const std::string longName(128, 'L');
  WriteDatabase({"Alpha", longName});
  auto fonts = [&] {
    platform::TError error;
    auto db = TPrinterDatabase::Open("PRINTER.RES", false, error);
    auto printer = db ? db->Get(longName) : nullptr;
    return printer ? printer->Fonts.Count() : -1;
  };
  Run({Keys({kbDown, kbEnter}),
       Check([&] { EXPECT_TRUE(Shows("Printer Fonts")) << vt.Text(); }),
       Keys({kbIns}),
       Check([&] { EXPECT_TRUE(Shows("Put in the new font name")) << vt.Text(); }),
       Text("Draft"), Keys({kbEnter}),
       // Enter in the editor's list is its default button, OK.
       Keys({kbEnter}),
       Check([&] {
         EXPECT_FALSE(Shows("Printer Fonts"));
         EXPECT_EQ(fonts(), 1);
         EXPECT_EQ(NamesInFile(), (Names{"Alpha", longName}));
       })});
}

TEST_F(PrnSelect, WithAnEmptyListOnlyNewDoesAnything) {
  WriteDatabase({});
  Run({Check([&] { EXPECT_TRUE(Listed().empty()); }),
       // The buttons' letters (with Alt some name menus), Del and Enter.
       Text("fmehody"), Keys({kbDel, kbEnter}),
       Check([&] {
         EXPECT_FALSE(Shows("Put in the new printer name"));
         EXPECT_EQ(Desktop->Current, Dialog());
         EXPECT_TRUE(NamesInFile().empty());
       }),
       Keys({kbIns}), Name("First"),
       Check([&] { EXPECT_EQ(NamesInFile(), Names{"First"}); })});
}

TEST_F(PrnSelect, EnterRunsTheDefaultButtonAndTheWindowListFindsTheDialog) {
  WriteDatabase({"Alpha"});
  Run({Keys({kbEnter}),
       Check([&] { EXPECT_TRUE(Shows("Printer Fonts")) << vt.Text(); }),
       Keys({kbEsc}),
       Check([&] {
         EXPECT_FALSE(Shows("Printer Fonts"));
         EXPECT_EQ(Message(Dialog(), evCommand, cmListWindow, nullptr), Dialog());
       })});
  EXPECT_NE(std::find(commands.begin(), commands.end(), cmPrnFonts), commands.end());
}

// A double click on a printer chooses it as Enter does: the font editor opens on that printer.
TEST_F(PrnSelect, ADoubleClickOnAPrinterOpensItsFonts) {
  WriteDatabase({"Alpha", "Beta"});
  Run({Check([&] {
         const TPoint beta = Dialog()->ListBox->MakeGlobal({2, 1});
         vt.MouseMove(beta.x + 1, beta.y);
         vt.MouseMove(beta.x, beta.y);
         vt.Click(beta.x, beta.y);
         vt.Click(beta.x, beta.y);
       }),
       Check([&] {
         EXPECT_TRUE(Shows("Printer Fonts")) << vt.Text();
         EXPECT_EQ(Focused(), 1);
       }),
       Keys({kbEsc})});
  EXPECT_NE(std::find(commands.begin(), commands.end(), cmPrnFonts), commands.end());
}

TEST_F(PrnSelect, TheStatusLineShowsTheHintOfTheFocusedControl) {
  WriteDatabase({"Alpha"});
  const char* hints[] = {
      "Use cursor keys to select a printer from the list",
      "Edit the font-data for the selected printer",
      "Edit the mode-attributes for the selected printer",
      "Edit the feeders for the selected printer",
      "Edit the char convertion table for the selected printer",
      "Edit other stuff for the selected printer. (Init,Tabs,etc.)",
      "Delete the selected printer from the list",
      "Add a new printer to the list",
      "Copy a printer to another one",
  };
  std::vector<std::function<void()>> steps;
  for (const char* hint : hints) {
    steps.push_back(Check([this, hint] { EXPECT_NE(Status().find(hint), std::string::npos) << Status(); }));
    steps.push_back(Keys({kbTab}));
  }
  Run(steps);
}

TEST_F(PrnSelect, AChangeTheFileDoesNotTakeIsReportedAndTheListShowsTheFile) {
  WriteDatabase({"Alpha"});
  // The file may not grow: the next record does not fit.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  Run({Check([&] {
         rlimit small = old;
         small.rlim_cur = std::filesystem::file_size("PRINTER.RES");
         ::setrlimit(RLIMIT_FSIZE, &small);
       }),
       Keys({kbIns}), Name("Beta"),
       Check([&] { EXPECT_TRUE(Shows("PRINTER.RES: the change was not")) << vt.Text(); }),
       Keys({kbEnter}),
       Check([&] {
         ::setrlimit(RLIMIT_FSIZE, &old);
         // The file is as it was before the change, and so is the list.
         EXPECT_EQ(Listed(), Names{"Alpha"});
         EXPECT_EQ(NamesInFile(), Names{"Alpha"});
       })});
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
}

// A printer whose record cannot be read is listed; every way of opening it and Copy show the
// damage and open nothing; Delete removes it; the printers around it are edited and saved.
class UnreadablePrinter : public PrnSelect, public testing::WithParamInterface<damaged::TCase> {};

TEST_P(UnreadablePrinter, IsListedRefusedOnEveryWayInAndDeleted) {
  const std::string bytes = damaged::Database(GetParam().Record());
  std::ofstream("PRINTER.RES", std::ios::binary) << bytes;
  const struct {
    const char* what;
    std::function<void()> open;
  } ways[] = {
      {"Enter", Keys({kbEnter})},
      {"double click",
       [this] {
         const TPoint broken = Dialog()->ListBox->MakeGlobal({2, 1});
         vt.MouseMove(broken.x, broken.y);
         vt.Click(broken.x, broken.y);
         vt.Click(broken.x, broken.y);
       }},
      {"Fonts", Press(cmPrnFonts)},     {"Modes", Press(cmPrnModes)},   {"Feeder", Press(cmPrnFeeders)},
      {"Chars", Press(cmPrnChars)},     {"Others", Press(cmPrnOthers)}, {"Copy", Press(cmPrnCopy)},
  };
  std::vector<std::function<void()>> steps = {
      Check([&] { EXPECT_EQ(Listed(), (Names{"Alpha", "Broken", "Zeta"})); }),
      Keys({kbDown}),
  };
  for (const auto& way : ways) {
    steps.push_back(way.open);
    steps.push_back([] {});  // a click fires on its release, a pass later
    steps.push_back(Check([&] {
      EXPECT_TRUE(Shows("PRINTER.RES is damaged: printer") && Shows("\"Broken\": ")) << way.what << "\n" << vt.Text();
      ExpectNothingOpened();
    }));
    steps.push_back(Keys({kbEnter}));
    steps.push_back(Check([&] {
      EXPECT_FALSE(Shows("is damaged")) << way.what;
      ExpectNothingOpened();
      EXPECT_EQ(Focused(), 1) << way.what;
    }));
  }
  const std::string records = bytes.substr(12, ReadContainer(*StreamOf(bytes), false).IndexPos - 12);
  steps.push_back(Keys({kbDel}));
  steps.push_back(Check([&] {
    EXPECT_EQ(Listed(), (Names{"Alpha", "Zeta"}));
    EXPECT_EQ(NamesInFile(), (Names{"Alpha", "Zeta"}));
    EXPECT_EQ(FileBytes("PRINTER.RES").substr(12, records.size()), records) << "Delete changes the index only";
  }));
  // The printers that can be read are edited and saved: OK in Zeta's font editor writes it.
  steps.push_back(Keys({kbDown, kbEnter}));
  steps.push_back(Check([&] { EXPECT_TRUE(Shows("Printer Fonts")) << vt.Text(); }));
  steps.push_back(Keys({kbEnter}));
  steps.push_back(Check([&] {
    ExpectNothingOpened();
    EXPECT_GT(FileBytes("PRINTER.RES").size(), bytes.size()) << "OK wrote Zeta again";
    platform::TError error;
    auto db = TPrinterDatabase::Open("PRINTER.RES", false, error);
    ASSERT_TRUE(db) << error.Text();
    for (const char* name : {"Alpha", "Zeta"}) EXPECT_TRUE(db->Get(name, &error)) << error.Text();
  }));
  Run(steps);
}

INSTANTIATE_TEST_SUITE_P(Damage, UnreadablePrinter, testing::ValuesIn(damaged::Cases()),
                         [](const testing::TestParamInfo<damaged::TCase>& info) { return info.param.Name; });

// An editor whose stored design does not fit the code (a control it replaces missing, or a data
// record of another size) says so with the dialog's key and opens nothing.
TEST_F(PrnSelect, AnEditorWhoseDesignDoesNotFitIsReportedAndNotOpened) {
  const struct {
    uint16_t command;
    const char* key;
    uint16_t dropped;  // the help context of the control taken out; 0: an input line added
  } cases[] = {
      {cmPrnFonts, "PrnFont", 10474},    {cmPrnModes, "PrnMode", 10460}, {cmPrnFeeders, "PrnFeeder", 0},
      {cmPrnChars, "PrnChars", 10481},   {cmPrnOthers, "PrnOthers", 0},  {cmPrnOthers, "PrnOthers", 10426},
      {cmPrnFonts, "PrnFont", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.dropped));
    ASSERT_TRUE(restest::OpenResourceSet());
    std::unique_ptr<TDialog> design = TakeAs<TDialog>(UiResFile->Get(c.key));
    ASSERT_NE(design, nullptr);
    if (c.dropped != 0) {
      TView* control = design->FirstThat([&](TView* v) { return v->HelpCtx == c.dropped; });
      ASSERT_NE(control, nullptr);
      design->Delete(control);
      delete control;
    } else {
      design->Insert(std::make_unique<TInputLine>(TRect(1, 1, 5, 2), 10));
    }
    ASSERT_TRUE(UiResFile->Put(design.get(), c.key));
    WriteDatabase({"Alpha"});
    const std::string message = "Resource not found: " + std::string(c.key) + ".";
    const std::string before = FileBytes("PRINTER.RES");
    Run({Press(c.command), [] {},
         Check([&] {
           EXPECT_TRUE(Shows(message)) << vt.Text();
           ExpectNothingOpened();
         }),
         Keys({kbEsc}),
         Check([&] {
           EXPECT_FALSE(Shows(message));
           ExpectNothingOpened();
         })});
    EXPECT_EQ(FileBytes("PRINTER.RES"), before);
  }
}

}  // namespace
