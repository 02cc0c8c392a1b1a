// Menu bar, pull-downs and status line in a running application on the virtual terminal: keys,
// mouse, hot keys, disabled items, Esc levels, status definitions and hints.
//
// Each test runs the application's real event loop; the script's steps run on idle passes, so
// every step sees the screen as the terminal last got it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/app/application.h"
#include "framework/menus/menu_bar.h"
#include "framework/menus/status_line.h"
#include "framework/views/keys.h"
#include "platform/virtual_terminal.h"

namespace {

using platform::VirtualTerminal;

// Commands the scripts look for. cmSave is disabled in the ScriptApp constructor, and cmHidden is
// bound only to F4 by a status key without text, so no visible item names it.
enum : uint16_t { cmOpen = 100, cmSave = 101, cmUndo = 102, cmDeep = 103, cmHidden = 104 };

// Attributes of the default colour palette for the menu colours.
uint8_t AppColor(int index) { return static_cast<uint8_t>(DefaultAppPalette(apColor)[index - 1]); }
// Palette roles count from 1 while the palette string counts from 0, so AppColor(2) reads the byte
// at index 1.
const uint8_t kNormal = AppColor(2);
const uint8_t kDisabled = AppColor(3);
const uint8_t kSelected = AppColor(5);
const uint8_t kSelectedDisabled = AppColor(6);
// The hot letter of a highlighted name has this colour of its own. Selection must accept it as
// well, or the highlighted "File" would be read as "ile".
const uint8_t kShortcutSelected = AppColor(7);

class HintLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  // Context 0, the state with no menu active, yields an empty hint, while the menu contexts from
  // 500 up yield their own number, so a test can read the current context off the screen.
  std::string Hint(uint16_t helpCtx) override {
    return helpCtx >= 100 ? "hint " + std::to_string(helpCtx) : "";
  }
};

// Bar: " File " at columns 1-6, " Edit " 7-12, " Window " 13-20. The File box spans columns
// 0-16, rows 1-6: Open (row 2), Save (3), a line (4), Exit (5).
class ScriptApp : public TApplication {
 public:
  // menu replaces the bar's menu when given.
  ScriptApp(std::vector<std::function<void()>> steps, std::unique_ptr<TMenu> menu)
      : steps_(std::move(steps)), menu_(std::move(menu)) {
    // Called from this constructor body because the virtual factories below are reached only once
    // the base classes are built. menu_ is already initialised here, which InitMenuBar relies on.
    InitViews();
    // The TProgram constructor sets the whole command set anew, so what one test enables or
    // disables does not carry over to the next application.
    DisableCommands({cmSave});
  }

  // The help contexts form two groups: the names on the bar have 500 to 502, the items in the
  // boxes 1001 and up. Only the second group falls inside a range that InitStatusLine defines.
  std::unique_ptr<TView> InitMenuBar(const TRect& extent) override {
    TRect r = extent;
    r.b.y = r.a.y + 1;
    // The menu is moved into the bar, so menu_ is empty afterwards; a null menu_ selects the
    // standard menu below.
    if (menu_) return std::make_unique<TMenuBar>(r, std::move(menu_));
    return std::make_unique<TMenuBar>(
        r, NewMenu(NewSubMenu(
               "~F~ile", 500,
               NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpen, 1001,
                               NewItem("~S~ave", "", kbNoKey, cmSave, 1002,
                                       NewLine(NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 1003))))),
               NewSubMenu(
                   "~E~dit", 501,
                   NewMenu(NewItem("~U~ndo", "", kbNoKey, cmUndo, 1101,
                                   NewSubMenu("~N~ested", 1102,
                                              NewMenu(NewItem("~D~eep", "", kbNoKey, cmDeep,
                                                              1103))))),
                   NewSubMenu("~W~indow", 502,
                              NewMenu(NewItem("~T~ile", "", kbNoKey, cmTile, 1201,
                                              NewItem("~N~ext", "F6", kbF6, cmNext, 1202))))))));
  }

  // Two definitions chosen by help context: 0 alone, and 1000 to 1999. Context 500 lies in
  // neither, which the status line test uses to see a line without items.
  std::unique_ptr<TView> InitStatusLine(const TRect& extent) override {
    TRect r = extent;
    r.a.y = r.b.y - 1;
    return std::make_unique<HintLine>(
        r, NewStatusDef(0, 0,
                        NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                                     NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                                  NewStatusKey("", kbF4, cmHidden))),
                        NewStatusDef(1000, 1999, NewStatusKey("~F1~ Help", kbF1, cmHelp))));
  }

  // The command is noted before the base class handles it, because handling can clear the event,
  // as TProgram does with cmQuit.
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) fired.push_back(event.message.command);
    TApplication::HandleEvent(event);
  }

  // Steps run on every other idle pass, so that what the pass before drew has been presented.
  void Idle() override {
    // The base pass goes first, so a changed help context or command set has been dealt with
    // before a step runs.
    TApplication::Idle();
    // The flag starts false, so passes 1, 3, 5 only settle and passes 2, 4, 6 run steps 0, 1, 2.
    // GetEvent presents after Idle returns, so what one pass draws reaches the terminal before the
    // next pass looks at it.
    settling_ = !settling_;
    if (settling_) return;
    if (next_ < steps_.size()) {
      // next_ advances before the step is called, so a step that leaves early on a failed ASSERT
      // is not run again.
      steps_[next_++]();
    } else {
      TEvent quit;
      quit.what = evCommand;
      quit.message.command = cmQuit;
      // Queued rather than ended directly, so the quit takes the normal path through HandleEvent.
      // It is posted again on every other pass until the loop ends.
      PutEvent(quit);
    }
  }

  // True once the last step has been started; false when a cmQuit ended the loop with steps left.
  bool Finished() const { return next_ == steps_.size(); }

  std::vector<uint16_t> fired;

 private:
  std::vector<std::function<void()>> steps_;
  std::unique_ptr<TMenu> menu_;
  size_t next_ = 0;
  bool settling_ = false;
};

// The terminal must be active before an application is built, since the TProgram constructor
// fetches it. vt is a member, so it exists before the constructor body and outlives the destructor
// body that withdraws it.
struct MenuTest : ::testing::Test {
  MenuTest() { platform::SetActiveTerminal(&vt); }
  ~MenuTest() override { platform::SetActiveTerminal(nullptr); }

  // Runs the application through the steps; the commands that reached it, except the cmQuit
  // that ends the script.
  std::vector<uint16_t> Run(std::vector<std::function<void()>> steps,
                            std::unique_ptr<TMenu> menu = nullptr) {
    // The application lives only for this call, while vt stays, so a test can still examine the
    // presented output after Run returns.
    ScriptApp app(std::move(steps), std::move(menu));
    app.Run();
    EXPECT_TRUE(app.Finished()) << "the application ended before its script";
    std::vector<uint16_t> commands;
    // A cmQuit that came from a menu or key while steps were left shows up in the Finished check
    // above, not in this list.
    for (uint16_t c : app.fired) {
      if (c != cmQuit) commands.push_back(c);
    }
    return commands;
  }

  // The keys are captured by copy because the step runs long after this call has returned. Feeding
  // only queues them: the application handles them after the step ends, so their effect is checked
  // in a later step.
  std::function<void()> Keys(std::vector<uint16_t> keys) {
    return [this, keys] {
      for (uint16_t k : keys) vt.FeedKey(k);
    };
  }

  // The highlighted text of row y: the cells in the selected colours, without the blanks around.
  std::string Selection(int y) {
    std::string text;
    for (int x = 0; x < vt.Columns(); ++x) {
      uint8_t a = vt.Attr(x, y);
      if (a == kSelected || a == kShortcutSelected || a == kSelectedDisabled) {
        text += static_cast<char>(vt.Char(x, y));
      }
    }
    // Outer blanks go, inner ones stay: " File " gives b = 1 and e = 4, hence four characters,
    // while "Open     F3" keeps its gap. A row with nothing highlighted gives an empty string.
    size_t b = text.find_first_not_of(' ');
    size_t e = text.find_last_not_of(' ');
    return b == std::string::npos ? "" : text.substr(b, e - b + 1);
  }
  // The highlighted item of the open pull-downs (the lowest one when several are open).
  std::string BoxSelection() {
    std::string found;
    // Row 0 is the bar and the last row the status line, so on 25 rows this covers rows 1 to 23.
    // Later rows overwrite earlier ones, which lets the item of a nested box win over its parent.
    for (int y = 1; y < vt.Rows() - 1; ++y) {
      if (!Selection(y).empty()) found = Selection(y);
    }
    return found;
  }
  // The whole screen is searched, so a word proves a box open only while it appears nowhere else.
  bool Shows(std::string_view text) { return vt.Find(text).has_value(); }
  std::string StatusRow() { return vt.Row(vt.Rows() - 1); }

  // The columns and rows written into the tests assume this size; the status line, for instance,
  // is row 24.
  VirtualTerminal vt{80, 25};
};

TEST_F(MenuTest, KeysWalkTheMenusAndEscClosesOneLevelAtATime) {
  std::vector<uint16_t> fired = Run({
      Keys({kbF10}),
      [&] {
        // F10 highlights the first name without opening its box.
        EXPECT_EQ(Selection(0), "File");
        EXPECT_FALSE(Shows("Open"));
      },
      Keys({kbDown}),
      [&] {
        // Shortcuts are aligned to the right: "Exit  Alt-X" is 11 characters, so "Open" and "F3"
        // are parted by five blanks to make 11 too.
        EXPECT_EQ(BoxSelection(), "Open     F3");
        EXPECT_TRUE(vt.Row(1).starts_with(" ┌─────────────┐ ")) << vt.Row(1);
        EXPECT_TRUE(vt.Row(2).starts_with(" │ Open     F3 │ ")) << vt.Row(2);
        EXPECT_TRUE(vt.Row(4).starts_with(" ├─────────────┤ ")) << vt.Row(4);
        EXPECT_TRUE(vt.Row(6).starts_with(" └─────────────┘ ")) << vt.Row(6);
        EXPECT_EQ(Selection(0), "File");
      },
      Keys({kbDown}),
      [&] {
        EXPECT_EQ(BoxSelection(), "Save");
        // Column 3 is the S of Save, after a blank, the border and another blank. A disabled item
        // shows no separate hot letter colour, even when highlighted.
        EXPECT_EQ(vt.Attr(3, 3), kSelectedDisabled);
      },
      Keys({kbDown}), [&] { EXPECT_EQ(BoxSelection(), "Exit  Alt-X"); },
      Keys({kbDown}), [&] { EXPECT_EQ(BoxSelection(), "Open     F3"); },
      Keys({kbUp}), [&] { EXPECT_EQ(BoxSelection(), "Exit  Alt-X"); },
      Keys({kbHome}), [&] { EXPECT_EQ(BoxSelection(), "Open     F3"); },
      Keys({kbEnd}), [&] { EXPECT_EQ(BoxSelection(), "Exit  Alt-X"); },
      Keys({kbEsc}),
      [&] {
        // The status line also contains "Exit" at context 0. Here File is highlighted with context
        // 500, which has no status items, so the word could come only from the box.
        EXPECT_FALSE(Shows("Exit"));
        EXPECT_EQ(Selection(0), "File");
      },
      Keys({kbRight}),
      [&] {
        // With no box open, Right moves the highlight along the bar and opens nothing.
        EXPECT_EQ(Selection(0), "Edit");
        EXPECT_FALSE(Shows("Undo"));
      },
      Keys({kbEsc}),
      [&] {
        EXPECT_EQ(Selection(0), "");
        // " File " starts at column 1, so column 2 is the hot letter F and column 3 an ordinary
        // letter.
        EXPECT_EQ(vt.Attr(2, 0), AppColor(4));
        EXPECT_EQ(vt.Attr(3, 0), kNormal);
      },
  });
  EXPECT_EQ(fired, (std::vector<uint16_t>{cmMenu}));
}

TEST_F(MenuTest, MenusOfSeparatorsOnlyOpenAndCloseWithoutHanging) {
  // Neither menu has an item to select, so a search for the next selectable one must end by
  // itself. Enter has nothing to choose either.
  std::vector<uint16_t> fired = Run(
      {
          Keys({kbAltL}),
          [&] { EXPECT_TRUE(vt.Row(2).starts_with(" ├──────┤ ")) << vt.Row(2); },
          Keys({kbDown, kbUp, kbEnd, kbHome, kbEnter}),
          Keys({kbEsc, kbRight, kbLeft, kbAltE}),
          [&] {
            EXPECT_EQ(Selection(0), "Empty");
            // " Empty " starts at column 8, after " Lines " in 1 to 7, and a box begins one column
            // left of its name. Seven desktop cells therefore come first, and the bottom edge
            // follows the top directly.
            EXPECT_TRUE(vt.Row(1).starts_with("▒▒▒▒▒▒▒ ┌──────┐ ")) << vt.Row(1);
            EXPECT_TRUE(vt.Row(2).starts_with("▒▒▒▒▒▒▒ └──────┘ ")) << vt.Row(2);
          },
          Keys({kbDown, kbHome, kbEnter, kbEsc, kbEsc}),
          [&] { EXPECT_EQ(Selection(0), ""); },
      },
      NewMenu(NewSubMenu("~L~ines", 0, NewMenu(NewLine(NewLine())), NewSubMenu("~E~mpty", 0, nullptr))));
  EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, EnterAndHotLettersChooseEnabledItemsOnly) {
  std::vector<uint16_t> fired = Run({
      Keys({kbF10, kbDown, kbEnter}),
      [&] { EXPECT_FALSE(Shows("Open")) << "a chosen item closes the menu"; },
      Keys({kbF10, kbDown, kbDown, kbEnter}),
      [&] { EXPECT_EQ(BoxSelection(), "Save") << "a disabled item keeps the menu open"; },
      Keys({'s'}), [&] { EXPECT_EQ(BoxSelection(), "Save"); },
      Keys({'O'}),
      Keys({kbAltE, 'n'}),
      [&] {
        // The letter n opens the nested box at once with its first item highlighted.
        EXPECT_TRUE(Shows("Deep"));
        EXPECT_EQ(BoxSelection(), "Deep");
      },
      Keys({kbEsc}),
      [&] {
        EXPECT_FALSE(Shows("Deep"));
        // The byte 0x10 at the right marks an item that leads to a further menu.
        EXPECT_EQ(BoxSelection(), "Nested  \x10");
      },
      Keys({kbEnter, 'd'}),
  });
  // Each F10 gives a cmMenu, Alt-E gives none. Enter and the capital O each give a cmOpen, and the
  // attempts on Save leave no trace.
  EXPECT_EQ(fired, (std::vector<uint16_t>{cmMenu, cmOpen, cmMenu, cmOpen, cmDeep}));
}

TEST_F(MenuTest, AltLettersAndArrowsMoveBetweenPullDowns) {
  std::vector<uint16_t> fired = Run({
      Keys({kbAltE}),
      [&] {
        // Unlike F10, an Alt letter opens the box directly. From then on the arrows carry the open
        // box along, wrapping from Window to File and back.
        EXPECT_EQ(Selection(0), "Edit");
        EXPECT_EQ(BoxSelection(), "Undo");
      },
      Keys({kbRight}), [&] { EXPECT_TRUE(Shows("Tile")); EXPECT_FALSE(Shows("Undo")); },
      Keys({kbRight}), [&] { EXPECT_EQ(BoxSelection(), "Open     F3"); },
      Keys({kbLeft}), [&] { EXPECT_EQ(Selection(0), "Window"); },
      Keys({kbAltF}), [&] { EXPECT_EQ(Selection(0), "File"); EXPECT_TRUE(Shows("Open")); },
      Keys({kbAltW}), [&] { EXPECT_TRUE(Shows("Tile")); EXPECT_FALSE(Shows("Open")); },
      Keys({kbEsc, kbEsc}),
  });
  EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, HotKeysFireFromAnywhereWhileTheirCommandIsEnabled) {
  std::vector<uint16_t> fired = Run({
      Keys({kbF3, kbF6}),
      Keys({kbAltW}),
      [&] {
        auto next = vt.Find("Next");
        ASSERT_TRUE(next);
        // One column past the start is the e of Next; the N could have the hot letter colour
        // instead.
        EXPECT_EQ(vt.Attr(next->first + 1, next->second), kDisabled);
      },
      Keys({kbEsc, kbEsc}),
      [&] { TView::EnableCommands({cmNext}); },
      Keys({kbAltW}),
      [&] {
        auto next = vt.Find("Next");
        ASSERT_TRUE(next);
        EXPECT_EQ(vt.Attr(next->first + 1, next->second), kNormal);
      },
      Keys({kbF6}),
      [&] { EXPECT_FALSE(Shows("Tile")) << "a hot key closes the menu"; },
      Keys({kbF4}),
  });
  // F6 is pressed twice but gives one cmNext, since TProgram starts with that command disabled.
  EXPECT_EQ(fired, (std::vector<uint16_t>{cmOpen, cmNext, cmHidden}));
}

TEST_F(MenuTest, MouseClicksDragsAndReleasesChooseItems) {
  std::vector<uint16_t> fired = Run({
      [&] { vt.Click(9, 0); },
      [&] {
        EXPECT_EQ(Selection(0), "Edit");
        EXPECT_TRUE(Shows("Undo")) << "a click on a name leaves its pull-down open";
      },
      [&] { vt.Click(10, 2); },
      [&] { EXPECT_FALSE(Shows("Undo")); },
      [&] { vt.MousePress(2, 0); },
      [&] { EXPECT_TRUE(Shows("Open")); },
      [&] { vt.MouseMove(4, 5); },
      [&] { EXPECT_EQ(BoxSelection(), "Exit  Alt-X"); },
      [&] {
        // The pointer leaves Exit with the button still held, so Exit is not chosen and the script
        // goes on.
        vt.MouseMove(3, 0);
        vt.MouseMove(9, 0);
      },
      [&] {
        EXPECT_FALSE(Shows("Open"));
        EXPECT_TRUE(Shows("Undo")) << "dragging across the bar opens the next pull-down";
      },
      [&] {
        vt.MouseMove(9, 2);
        vt.MouseRelease(9, 2);
      },
      [&] { vt.Click(2, 0); },
      [&] { EXPECT_TRUE(Shows("Open")); },
      [&] { vt.Click(40, 12); },
      [&] {
        EXPECT_FALSE(Shows("Open")) << "a click outside closes the menus";
        EXPECT_EQ(Selection(0), "");
      },
  });
  // One cmUndo comes from the click at row 2, the other from the release that ended the drag.
  EXPECT_EQ(fired, (std::vector<uint16_t>{cmUndo, cmUndo}));
}

TEST_F(MenuTest, StatusLineFollowsTheHelpContextWithItsDefinitionAndHint) {
  std::vector<uint16_t> fired = Run({
      [&] {
        // The two items take 12 and 10 cells. The blank in the 23rd shows that the F4 key without
        // text draws nothing.
        EXPECT_EQ(StatusRow().substr(0, 23), " Alt-X Exit  F10 Menu  ");
        EXPECT_EQ(StatusRow().find("│"), std::string::npos) << "context 0 has no hint";
      },
      Keys({kbF10}),
      [&] {
        EXPECT_TRUE(StatusRow().starts_with("│ hint 500    ")) << StatusRow()
            << "a context without definition shows no items";
      },
      Keys({kbDown}),
      [&] { EXPECT_TRUE(StatusRow().starts_with(" F1 Help │ hint 1001   ")) << StatusRow(); },
      Keys({kbDown}),
      [&] { EXPECT_TRUE(StatusRow().starts_with(" F1 Help │ hint 1002")) << StatusRow(); },
      Keys({kbEsc, kbEsc}),
      [&] { EXPECT_EQ(StatusRow().substr(0, 12), " Alt-X Exit "); },
  });
  EXPECT_EQ(fired, (std::vector<uint16_t>{cmMenu}));
}

TEST_F(MenuTest, StatusItemsFireOnReleaseOverThemAndHiddenBindingsWork) {
  std::vector<uint16_t> fired = Run({
      [&] { vt.MousePress(3, 24); },
      [&] { EXPECT_EQ(Selection(24), "Alt-X Exit"); },
      [&] {
        // Released over the desktop, the pressed item loses its highlight and fires nothing.
        vt.MouseMove(40, 12);
        vt.MouseRelease(40, 12);
      },
      [&] { EXPECT_EQ(Selection(24), ""); },
      [&] {
        // The items cover columns 0 to 11 and 12 to 21, so the press is on Exit and the release on
        // Menu. The item under the release decides.
        vt.MousePress(3, 24);
        vt.MouseRelease(15, 24);
      },
      [&] { EXPECT_EQ(Selection(0), "File") << "F10 Menu released over its item opens the bar"; },
      Keys({kbEsc}),
      Keys({kbF4}),
  });
  EXPECT_EQ(fired, (std::vector<uint16_t>{cmMenu, cmHidden}));
}

TEST_F(MenuTest, OpeningAndClosingMenusWritesOnlyWhatChanged) {
  // Set by the first step, so the initial drawing of the screen is left out of the checks.
  size_t frames = 0;
  Run({
      [&] { frames = vt.PresentedBytes().size(); },
      Keys({kbAltF}),
      [&] { EXPECT_TRUE(Shows("Open")); },
      Keys({kbDown, kbEsc}),
      [&] { EXPECT_FALSE(Shows("Open")); },
      Keys({kbAltE, kbEsc, kbEsc}),
      [&] { EXPECT_EQ(Selection(0), ""); },
  });
  const std::vector<std::string>& presented = vt.PresentedBytes();
  // Without a new frame the loop below would check nothing and still pass.
  ASSERT_GT(presented.size(), frames);
  for (size_t i = frames; i < presented.size(); ++i) {
    EXPECT_EQ(presented[i].find("\x1b[2J"), std::string::npos) << "frame " << i << " is a full redraw";
    // The screen has 80 x 25 = 2000 cells, so a frame that wrote them all would be well over this
    // limit.
    EXPECT_LT(presented[i].size(), 1000u) << "frame " << i;
  }
}

TEST_F(MenuTest, TheHintFollowsADragAndAReleaseOutsideClosesTheMenus) {
  std::vector<uint16_t> fired = Run({
      Keys({kbAltF}),
      [&] { EXPECT_TRUE(StatusRow().starts_with(" F1 Help │ hint 1001")) << StatusRow(); },
      [&] {
        vt.MousePress(4, 2);  // on Open
        vt.MouseMove(4, 3);
        vt.MouseMove(4, 5);   // over Exit, the button still held
      },
      [&] {
        // Highlight and hint must both have followed the drag while the button was down, before
        // any release.
        EXPECT_EQ(BoxSelection(), "Exit  Alt-X");
        EXPECT_TRUE(StatusRow().starts_with(" F1 Help │ hint 1003")) << StatusRow();
        vt.MouseMove(40, 12);
        vt.MouseRelease(40, 12);
      },
      [&] {
        EXPECT_FALSE(Shows("Open")) << "a release outside every menu closes them";
        EXPECT_EQ(Selection(0), "");
        EXPECT_EQ(StatusRow().substr(0, 12), " Alt-X Exit ");
      },
  });
  EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, AnOpenBoxFollowsAResizeOfTheScreen) {
  Run({
      Keys({kbAltF}),
      [&] { EXPECT_TRUE(vt.Row(6).starts_with(" └─────────────┘ ")) << vt.Row(6); },
      [&] { vt.SetSize(80, 5); },
      [&] {
        // The box is six rows high and the screen now five, so its bottom edge lands on row 4,
        // over the status line.
        EXPECT_TRUE(vt.Row(4).starts_with(" └─────────────┘ ")) << "moved up to fit\n"
                                                                 << vt.Text();
      },
      [&] { vt.SetSize(80, 25); },
      [&] {
        // Once there is room again the box returns to rows 1 to 6. The Up that follows wraps from
        // Open to Exit, so the selection has survived both changes.
        EXPECT_TRUE(vt.Row(1).starts_with(" ┌─────────────┐ ")) << vt.Text();
        EXPECT_TRUE(vt.Row(6).starts_with(" └─────────────┘ ")) << vt.Text();
      },
      Keys({kbUp}),
      [&] { EXPECT_EQ(BoxSelection(), "Exit  Alt-X"); },
      Keys({kbEsc, kbEsc}),
  });
}

}  // namespace
