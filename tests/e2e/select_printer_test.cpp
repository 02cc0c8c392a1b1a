// The Select Printer window end to end: varnex in tmux on a copy of the sample database, New,
// Copy, Delete, Close and File > Open, each change checked afterwards in the file with
// varnex-db; a kill -9 right after New; an empty directory; a damaged copy left as it was; a
// printer that cannot be read, reported and deleted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "printers/damaged_records_testing.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

const std::filesystem::path kSample =
    std::filesystem::path(__FILE__).parent_path() / "../../examples/PRINTER.RES";

struct DbResult {
  int status = -1;
  std::string out;
};

// varnex-db with its arguments on the file of dir.
DbResult VarnexDb(const std::string& command, const std::string& dir) {
  const std::string cmd = std::string(VARNEX_DB_PATH) + " " + command + " '" + dir +
                          "/PRINTER.RES' 2>&1";
  DbResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

Names Listed(const std::string& dir) {
  const DbResult r = VarnexDb("list", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  Names names;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) names.push_back(line);
  return names;
}

void ExpectValid(const std::string& dir) {
  const DbResult r = VarnexDb("check", dir);
  EXPECT_EQ(r.status, 0) << r.out;
}

bool Has(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// varnex started in a new session whose directory holds bytes as PRINTER.RES (none when empty);
// waited for until ready shows.
std::unique_ptr<TmuxSession> Start(const std::string& bytes, const std::string& ready) {
  std::string error;
  std::unique_ptr<TmuxSession> s = TmuxSession::Create(80, 25, &error);
  EXPECT_TRUE(s) << error;
  if (!s) return nullptr;
  if (!bytes.empty()) {
    std::ofstream(std::filesystem::path(s->Dir()) / "PRINTER.RES", std::ios::binary) << bytes;
  }
  EXPECT_TRUE(s->Run({VARNEX_PATH}));
  // The sanitizer build copies a large executable into memory first.
  EXPECT_TRUE(s->WaitForText(ready, 20s)) << s->Screen();
  return s;
}

// Types name into the name dialog that the keys open, and confirms it.
void NameDialog(TmuxSession& s, const std::vector<std::string>& keys, const std::string& name) {
  ASSERT_TRUE(s.SendKeys(keys));
  ASSERT_TRUE(s.WaitForText("Put in the new printer name")) << s.Screen();
  ASSERT_TRUE(s.SendText(name));
  ASSERT_TRUE(s.SendKeys({"Enter"}));
  ASSERT_TRUE(s.WaitForNoText("Put in the new printer name")) << s.Screen();
}

TEST(SelectPrinter, NewCopyDeleteCloseAndOpenReachTheFile) {
  const std::string sample = Slurp(kSample);
  ASSERT_FALSE(sample.empty());
  auto s = Start(sample, "Select Printer");
  ASSERT_TRUE(s);
  const std::string dir = s->Dir();
  const Names before = Listed(dir);
  ASSERT_GE(before.size(), 3u);
  // The first printers of the index are listed, in index order.
  for (size_t i = 0; i < 3; ++i) {
    const auto [x, y] = s->Find(before[i]);
    EXPECT_EQ(y, 6 + static_cast<int>(i)) << before[i] << "\n" << s->Screen();
  }
  EXPECT_TRUE(s->WaitForText("Use cursor keys to select a printer from the list"));

  NameDialog(*s, {"IC"}, "Aaa New Printer");
  Names now = Listed(dir);
  EXPECT_TRUE(Has(now, "Aaa New Printer"));
  EXPECT_EQ(now.size(), before.size() + 1);
  ExpectValid(dir);

  // The focus is on the first printer again: Down, then Copy the second.
  ASSERT_TRUE(s->SendKeys({"Down"}));
  NameDialog(*s, {"y"}, "Aaa Copy");
  now = Listed(dir);
  EXPECT_TRUE(Has(now, "Aaa Copy"));
  ExpectValid(dir);

  // Delete the first printer ("Aaa Copy" sorts first).
  ASSERT_EQ(Listed(dir).front(), "Aaa Copy");
  ASSERT_TRUE(s->SendKeys({"DC"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return !Has(Listed(dir), "Aaa Copy"); }));
  ExpectValid(dir);

  // Close, then File > Open shows the file as it is now.
  ASSERT_TRUE(s->SendKeys({"Escape"}));
  ASSERT_TRUE(s->WaitForNoText("Select Printer")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"F3"}));
  ASSERT_TRUE(s->WaitForText("Aaa New Printer")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
  now = Listed(dir);
  Names expected = before;
  expected.insert(expected.begin(), "Aaa New Printer");
  EXPECT_EQ(now, expected);
  ExpectValid(dir);
}

TEST(SelectPrinter, AKillRightAfterNewKeepsThePrinter) {
  auto s = Start(Slurp(kSample), "Select Printer");
  ASSERT_TRUE(s);
  NameDialog(*s, {"IC"}, "Killed Right After");
  ASSERT_TRUE(s->Signal(SIGKILL));
  EXPECT_TRUE(s->WaitForExit().has_value());
  EXPECT_TRUE(Has(Listed(s->Dir()), "Killed Right After"));
  ExpectValid(s->Dir());
}

TEST(SelectPrinter, AStartInAnEmptyDirectoryShowsTheMessage) {
  auto s = Start("", "Cannot find file (PRINTER.RES).");
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForNoText("Cannot find file")) << s->Screen();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(s->Dir()) / "PRINTER.RES"));
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
}

TEST(SelectPrinter, ADamagedCopyIsRefusedAndLeftByteIdentical) {
  std::string damaged = Slurp(kSample);
  ASSERT_GT(damaged.size(), 100u);
  damaged.resize(damaged.size() - 20);  // the back link and the end of the index are gone
  auto s = Start(damaged, "PRINTER.RES is damaged:");
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForNoText("is damaged")) << s->Screen();
  EXPECT_EQ(s->Screen().find("Select Printer"), std::string::npos);
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
  EXPECT_EQ(Slurp(std::filesystem::path(s->Dir()) / "PRINTER.RES"), damaged);
}

// A printer whose record cannot be read: the others are listed with it, Enter on it names the
// problem and opens nothing, Delete removes it, and the file checks sound afterwards.
TEST(SelectPrinter, AnUnreadablePrinterIsReportedAndCanBeDeleted) {
  RegisterPrinters();
  const damaged::TCase c = damaged::Cases().front();
  const std::string bytes = damaged::Database(c.Record());
  auto s = Start(bytes, "Zeta");
  ASSERT_TRUE(s);
  const std::string dir = s->Dir();
  EXPECT_EQ(VarnexDb("check", dir).status, 1);
  ASSERT_TRUE(s->SendKeys({"Down", "Enter"}));
  ASSERT_TRUE(s->WaitForText("PRINTER.RES is damaged: printer")) << s->Screen();
  EXPECT_NE(s->Screen().find("\"Broken\""), std::string::npos) << s->Screen();
  EXPECT_EQ(s->Screen().find("Printer Fonts"), std::string::npos) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForNoText("is damaged")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"DC"}));
  ASSERT_TRUE(s->WaitForNoText("Broken")) << s->Screen();
  EXPECT_EQ(Listed(dir), (Names{"Alpha", "Zeta"}));
  ExpectValid(dir);
  // The printer before it still opens.
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForText("Printer Fonts")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Escape"}));
  ASSERT_TRUE(s->WaitForNoText("Printer Fonts")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
  ExpectValid(dir);
  // The stored records, from the header to the old index, are as they were.
  const size_t indexPos = static_cast<uint8_t>(bytes[8]) | static_cast<uint8_t>(bytes[9]) << 8;
  EXPECT_EQ(Slurp(std::filesystem::path(dir) / "PRINTER.RES").substr(12, indexPos - 12), bytes.substr(12, indexPos - 12))
      << "Delete changes the index only";
}

}  // namespace
}  // namespace e2e
