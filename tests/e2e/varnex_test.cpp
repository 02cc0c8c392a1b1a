// varnex end to end: in tmux, the menu bar and the status line, every menu opened from F10 with
// its items, key texts and the hint of the highlighted item, and Alt-X and File > Exit ending the
// program with status 0 and the terminal restored. Outside a terminal: the start-up lines for
// missing and damaged resource sets, and the refusal to run without a terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/run_program_testing.h"
#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

// The exact start of the program's output, compared as a prefix in the start-up tests and looked
// for again on the normal screen after exit.
const std::string kBanner = "Varnex 1.10";
const std::string kCannotOpen =
    "Can't open the resource correct ! \nAbort with stream-code:-3 0\nTMemoryStream-Access\n";
const std::string kNoMessages = "Can not open the Resource files correctly !\n";

// Started in a directory without a printer database, varnex first says so; the scenarios here
// go on once that message is answered.
std::unique_ptr<TmuxSession> StartVarnex() {
  // Expectations rather than assertions follow, because gtest's ASSERT macros need a function
  // returning void. Callers therefore assert on the returned pointer, which is null when no tmux
  // session could be made.
  StartOptions options;
  options.timeout = 20s;  // the sanitizer build copies a large executable into memory first
  std::unique_ptr<TmuxSession> s =
      StartProgram({VARNEX_PATH}, "Cannot find file (PRINTER.RES).", options);
  if (!s) return s;
  EXPECT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForNoText("Cannot find file")) << s->Screen();
  // The menu hint on the status line shows that the desktop has the keyboard again, so keys sent
  // by a scenario no longer go to the message box.
  EXPECT_TRUE(s->WaitForText("F10 Menu")) << s->Screen();
  return s;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Varnex, ShowsTheMenuBarAndTheStatusLine) {
  auto s = StartVarnex();
  ASSERT_TRUE(s);
  // Rows count from 0, so in the default 25-row session row 0 is the top line and row 24 the
  // status line. One read is enough because StartVarnex has already waited for the desktop.
  const std::string bar = s->Row(0);
  for (const char* name : {"\u2261", "File", "Options", "Window", "Help"}) {
    EXPECT_TRUE(Contains(bar, name)) << bar;
  }
  const std::string status = s->Row(24);
  for (const char* item : {"F1 Help", "Alt-X Exit", "Alt-F3 Close", "F10 Menu"}) {
    EXPECT_TRUE(Contains(status, item)) << status;
  }
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
}

struct MenuExpect {
  std::vector<std::string> texts;  // items and key texts shown in the open menu
  std::string firstHint;           // of the item highlighted when the menu opens
  std::string nextHint;            // after Down
};

TEST(Varnex, F10AndTheArrowsOpenEveryMenuWithItsHints) {
  // The order is that of the menu bar: the loop reaches entry i by pressing Right i times from the
  // system menu, so a menu added to the bar needs its entry at the same position.
  const std::vector<MenuExpect> menus = {
      {{"About...", "Clear Desktop", "History/Fixes"},
       "Show version and copyright information",
       "Close all windows on the desktop, clear history lists"},
      {{"Open", "Change Dir", "DOS shell", "Exit", "Alt-X"},
       "Locate and open a file in an Edit window",
       "Choose a new default directory"},
      {{"Lines", "   25", "Mouse...", "Colors...", "Heap view", "Off", "Save options...",
        "Retrieve options..."},
       "Display 43 lines by 80 columns (EGA) or 50 lines by 80 cols",
       "Specify mouse settings"},
      {{"Size/Move", "Ctrl-F5", "Tile", "Cascade", "Next", "F6", "Previous", "Shift-Tab", "Close",
        "Alt-F3", "List...", "Alt-0"},
       "Change the size or position of the active window",
       "Arrange windows on desktop by tiling"},
      {{"Contents", "Index", "Shift-F1", "Previous Topic", "Alt-F1", "Help on Help"},
       "Show table of contents for online Help",
       "Show index for online Help"},
  };
  auto s = StartVarnex();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"F10"}));
  // The condition ignores the screen it is handed and reads row 24 itself, so the same words
  // elsewhere on the screen do not count. The vertical bar in front ties the match to the start of
  // the hint.
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "\u2502 System commands");
  })) << s->Row(24);
  // F10 alone only selects the system entry in the bar; this Down opens its menu with the first
  // item highlighted.
  ASSERT_TRUE(s->SendKeys({"Down"}));
  for (size_t i = 0; i < menus.size(); ++i) {
    SCOPED_TRACE("menu " + std::to_string(i));
    const MenuExpect& m = menus[i];
    if (i > 0) {
      ASSERT_TRUE(s->SendKeys({"Right"}));
    }
    // Item texts and first hint are awaited in one condition, since the menu is drawn some time
    // after the key is sent and a single early read could still see the previous menu.
    EXPECT_TRUE(s->WaitFor([&](const std::string& screen) {
      for (const std::string& t : m.texts) {
        if (!Contains(screen, t)) return false;
      }
      return Contains(s->Row(24), "\u2502 " + m.firstHint);
    })) << s->Screen();
    EXPECT_TRUE(Contains(s->Row(24), "F1 Help")) << s->Row(24);
    EXPECT_FALSE(Contains(s->Row(24), "Alt-X Exit")) << "menu items carry help contexts of 10000 on";
    ASSERT_TRUE(s->SendKeys({"Down"}));
    EXPECT_TRUE(s->WaitFor([&](const std::string&) {
      return Contains(s->Row(24), "\u2502 " + m.nextHint);
    })) << s->Row(24);
    // Undoes the Down above, so the highlight is back on the first item before Right moves to the
    // next menu.
    ASSERT_TRUE(s->SendKeys({"Up"}));
  }
  ASSERT_TRUE(s->SendKeys({"Escape", "Escape"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return Contains(s->Row(24), "F10 Menu"); }));
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
}

TEST(Varnex, AltXAndFileExitEndWithStatusZeroAndTheTerminalRestored) {
  struct Way {
    const char* name;
    std::vector<std::string> keys;
    std::string hint;  // seen on the status line before the last key
  };
  // For File > Exit, Right goes from the system entry to File, the first Down opens the menu on
  // Open, and three more pass Change Dir and DOS shell to reach Exit. A new item above Exit needs
  // another Down here.
  const std::vector<Way> ways = {
      {"Alt-X", {"M-x"}, ""},
      {"File > Exit", {"F10", "Right", "Down", "Down", "Down", "Down", "Enter"},
       "Exit the Varnex Shell"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    auto s = StartVarnex();
    ASSERT_TRUE(s);
    // Sends what comes before the last key, so the hint can be checked while Exit is highlighted.
    // With the single key of Alt-X, 0 + 1 < 1 is false and nothing is sent yet.
    for (size_t i = 0; i + 1 < way.keys.size(); ++i) ASSERT_TRUE(s->SendKeys({way.keys[i]}));
    if (!way.hint.empty()) {
      EXPECT_TRUE(s->WaitFor([&](const std::string&) {
        return Contains(s->Row(24), "\u2502 " + way.hint);
      })) << s->Screen();
    }
    ASSERT_TRUE(s->SendKeys({way.keys.back()}));
    EXPECT_EQ(s->WaitForExit(), 0);
    // Must come after WaitForExit, because the wrapper shell records these settings only once the
    // program has ended.
    EXPECT_EQ(s->SttyAfter(), s->SttyBefore());
    PaneModes modes = s->Modes();
    EXPECT_FALSE(modes.alternateScreen);
    EXPECT_FALSE(modes.MouseReporting());
    EXPECT_TRUE(modes.cursorVisible);
    EXPECT_TRUE(s->WaitForText(kBanner)) << "the banner is seen again on the normal screen";
  }
}

using Outcome = platform::ProgramOutcome;

// The temporary stream closes at the end of the statement, so the bytes are on file before Run
// executes it; Linux refuses to execute a file still open for writing.
void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Reads four bytes, lowest first: 1B 00 00 00 gives 27. The casts to uint8_t keep bytes from 0x80
// up from being sign-extended, and the top byte is widened before its shift so that it cannot
// overflow int.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// The file offset of the stored object under key in the set appended to image.
size_t ObjectOffset(const std::string& image, const std::string& key) {
  // The last four bytes of the image hold the size of the set, so a 27-byte set in a 1000-byte
  // image starts at 973. Offsets inside the set count from this base.
  const size_t base = image.size() - U32(image, image.size() - 4);
  size_t at = base + U32(image, base + 8);
  const int count = static_cast<uint8_t>(image[at]) | static_cast<uint8_t>(image[at + 1]) << 8;
  // Skips the index header, of which only the two-byte count is used here.
  at += 6;
  for (int i = 0; i < count; ++i) {
    const uint32_t pos = U32(image, at);
    const size_t len = static_cast<uint8_t>(image[at + 8]);
    if (image.substr(at + 9, len) == key) return base + pos;
    // An entry is nine bytes, with the object's position first and the key length last, followed
    // by the key itself. For "MenuBar" the step is 9 + 7 = 16 bytes.
    at += 9 + len;
  }
  return std::string::npos;
}

// Gives each test a scratch directory and the built program's bytes, which tests copy and damage
// before Run writes them out as a new executable. The built program itself is never changed.
class VarnexStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running in parallel apart. Tests within one process
    // reuse the name, so TearDown has to remove leftovers such as prog.RES, which would change the
    // next start.
    dir_ = std::filesystem::temp_directory_path() / ("varnex-e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    image_ = platform::FileBytes(VARNEX_PATH);
    // The offsets used below rely on this trailer of marker and length. A fatal failure in SetUp
    // makes gtest skip the test body.
    ASSERT_EQ(image_.substr(image_.size() - 8, 4), "FBBL");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs bytes as the program, on a terminal of its own or without one.
  Outcome Run(const std::string& bytes, bool onTerminal) {
    const std::string exe = Path("prog");
    Spit(exe, bytes);
    ::chmod(exe.c_str(), 0755);
    return platform::RunProgram(exe, {}, dir_.string(), {.onTerminal = onTerminal});
  }

  std::filesystem::path dir_;
  std::string image_;
};

TEST_F(VarnexStartUp, WithoutATerminalItSaysSoAndEndsWithStatusOne) {
  // The image is intact, so the missing terminal is the only reason left to refuse.
  Outcome o = Run(image_, false);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "") << "the refusal comes before the banner";
  EXPECT_EQ(o.err, "varnex: standard input and standard output must be a terminal\n");
}

TEST_F(VarnexStartUp, MissingAndDamagedSetsAreReportedWithStatusZero) {
  const size_t setSize = U32(image_, image_.size() - 4);
  // The program with its appended set cut off, ending just where the set began.
  const std::string bare = image_.substr(0, image_.size() - setSize);
  std::string wrongLink = image_;
  // Changes the second-lowest byte of the stored length, which moves the computed start of the set
  // by 4096 bytes while the marker stays intact.
  wrongLink[wrongLink.size() - 3] ^= 0x10;
  std::string badMessages = image_;
  badMessages[ObjectOffset(image_, "StringTable") + 1] = '\x77';  // a type nobody registered
  std::string badMenu = image_;
  badMenu[ObjectOffset(image_, "MenuBar") + 2 + 22] = '\x42';  // not an item marker
  // The first three sets fail before the banner is printed, the last two after it. The word
  // "banner" in the expected output marks the latter and is not itself expected.
  const struct {
    const char* name;
    std::string bytes;
    std::string out;
  } cases[] = {
      {"no set", bare, kCannotOpen},
      {"truncated", image_.substr(0, image_.size() - 5), kCannotOpen},
      {"wrong back link", wrongLink, kCannotOpen},
      {"message list does not decode", badMessages, "banner" + kNoMessages},
      {"menu bar does not decode", badMenu, "banner" + kNoMessages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = Run(c.bytes, true);
    EXPECT_EQ(o.status, 0);
    if (c.out.starts_with("banner")) {
      EXPECT_EQ(o.out.substr(0, kBanner.size()), kBanner);
      // Drops the six letters of the marker and compares everything after the first "\n\r", so
      // additional output fails the test too.
      EXPECT_EQ(o.out.substr(o.out.find("\n\r") + 2), c.out.substr(6));
    } else {
      EXPECT_EQ(o.out, c.out);
    }
    EXPECT_EQ(o.err, "");
  }
}

TEST_F(VarnexStartUp, AResFileBesideTheProgramIsUsedUnlessItIsADirectory) {
  // The smallest valid set: no objects, so no message list.
  const std::string empty("FBPR\x13\0\0\0\x0C\0\0\0\0\0\0\0\x08\0\0FBBL\x1B\0\0\0", 27);
  Spit(Path("prog.RES"), empty);
  // The appended set does have a message list, so the complaint about messages proves that
  // prog.RES was taken instead.
  Outcome o = Run(image_, true);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.substr(o.out.find("\n\r") + 2), kNoMessages);

  // The file has to go first, since a directory cannot be created under a name already in use.
  std::filesystem::remove(Path("prog.RES"));
  std::filesystem::create_directory(Path("prog.RES"));
  o = Run(image_, false);
  EXPECT_EQ(o.status, 1) << "the appended set was used, then the missing terminal refused";
}

TEST_F(VarnexStartUp, VarnexDbListsTheKeysOfTheAppendedSet) {
  // The order of the redirections matters: standard error joins standard output after that has
  // been sent to the file, so error text appears in the listing as well.
  const std::string cmd = std::string(VARNEX_DB_PATH) + " keys '" + VARNEX_PATH + "' >'" +
                          Path("keys") + "' 2>&1";
  const int raw = std::system(cmd.c_str());
  // std::system returns a wait status, and WEXITSTATUS has a meaning only if the shell exited
  // normally.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  const std::string listing = platform::FileBytes(Path("keys"));
  EXPECT_NE(listing.find("21 keys"), std::string::npos) << listing;
  for (const char* key : {"AboutDialog", "ColorDialog", "MenuBar", "StatusLine", "StringTable",
                          "Hints", "History", "WindowList"}) {
    // The space before and the newline after make the whole name match, so "History" is not
    // satisfied by a longer key that merely starts with it.
    EXPECT_NE(listing.find(std::string(" ") + key + "\n"), std::string::npos) << key;
  }
  // Searched without delimiters, so these names must not occur even as part of another key.
  EXPECT_EQ(listing.find("ChDirDialog"), std::string::npos);
  EXPECT_EQ(listing.find("SaveAsDialog"), std::string::npos);
}

}  // namespace
}  // namespace e2e
