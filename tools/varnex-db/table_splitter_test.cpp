#include "tools/varnex-db/table_splitter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct TCut {
  std::string Text;
  int Line;
  bool operator==(const TCut&) const = default;
};

std::vector<TCut> Pieces(TTableSplitter& splitter, TTextError& error) {
  std::vector<TCut> pieces;
  TTextPiece piece;
  while (splitter.Next(piece, error)) pieces.push_back({std::string(piece.Text), piece.Line});
  return pieces;
}

std::vector<TCut> PiecesInMemory(const std::string& text, TTextError& error) {
  TTableSplitter splitter(text);
  return Pieces(splitter, error);
}

// The pieces of text read from a pipe that it comes through a few bytes at a time, so that reads
// end inside characters, quotes and line ends.
std::vector<TCut> PiecesThroughAPipe(const std::string& text, size_t bytes, TTextError& error) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  std::thread writer([&] {
    for (size_t at = 0; at < text.size(); at += bytes) {
      const std::string part = text.substr(at, bytes);
      EXPECT_EQ(::write(fds[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
    }
    ::close(fds[1]);
  });
  TTableSplitter splitter(fds[0]);
  std::vector<TCut> pieces = Pieces(splitter, error);
  writer.join();
  ::close(fds[0]);
  return pieces;
}

const std::string kText =
    "# comment\n"
    "format = 1\n"
    "\n"
    "[printer.\"Epson \xC3\xA4\"]\n"  // 4
    "modes = [\n"
    "  { name = \"Bold \\\n"
    "[printer.\\\"inside\\\"]\", on = \"ESC E\" },\n"  // a header-like line in a multi-line string
    "]\n"
    "[[printer.\"Epson \xC3\xA4\".fonts]]\n"  // 9: a longer name stays with its printer
    "name = '''\n"
    "[printer.B]'''\n"
    "cpi = 10\n"
    "  [ printer . 'B' ]  # 13\n"
    "others = [\n"
    "[1]\n"
    "]\n"
    "[printer.C]\n";  // 17

TEST(TableSplitterTest, CutsAtPrinterHeadersOnly) {
  TTextError error;
  const std::vector<TCut> pieces = PiecesInMemory(kText, error);
  EXPECT_EQ(error.What, "");
  const size_t b = kText.find("  [ printer . 'B' ]");
  const size_t c = kText.find("[printer.C]\n");
  const size_t a = kText.find("[printer.\"Epson");
  EXPECT_EQ(pieces, (std::vector<TCut>{{kText.substr(0, a), 1},
                                       {kText.substr(a, b - a), 4},
                                       {kText.substr(b, c - b), 13},
                                       {kText.substr(c), 17}}));
  // A text without a header is one piece; so is nothing.
  EXPECT_EQ(PiecesInMemory("format = 1\n", error), (std::vector<TCut>{{"format = 1\n", 1}}));
  EXPECT_EQ(PiecesInMemory("", error), (std::vector<TCut>{{"", 1}}));
  // One that begins with a header has nothing before it.
  EXPECT_EQ(PiecesInMemory("[printer.A]\n", error), (std::vector<TCut>{{"", 1}, {"[printer.A]\n", 1}}));
}

TEST(TableSplitterTest, ReadsInPartsAsInOne) {
  TTextError error;
  const std::vector<TCut> whole = PiecesInMemory(kText, error);
  for (const size_t bytes : {1, 2, 3, 7, 64}) {
    EXPECT_EQ(PiecesThroughAPipe(kText, bytes, error), whole) << bytes << " bytes at a time";
    EXPECT_EQ(error.What, "");
  }
}

// The guard sees a piece before it is handed out: a refusal comes after the pieces before the one
// it is in, with its place in the whole text, however the text was read.
TEST(TableSplitterTest, ARefusalEndsThePiecesBeforeIt) {
  const std::string text = "format = 1\n[printer.A]\n[printer.B]\nx = 1\ny = \"\xC3\xA4\" \xC3\xA4\n[printer.C]\n";
  for (const size_t bytes : {size_t{1}, size_t{5}, text.size()}) {
    TTextError error;
    EXPECT_EQ(PiecesThroughAPipe(text, bytes, error),
              (std::vector<TCut>{{"format = 1\n", 1}, {"[printer.A]\n", 2}}));
    EXPECT_EQ(error.Line, 5);
    EXPECT_EQ(error.Column, 9);
    EXPECT_EQ(error.What, "a character that is not ASCII outside a string or comment");
  }
  TTextError error;
  EXPECT_EQ(PiecesInMemory("format = 1\n[printer.A]\n# \xC3\x28\n", error),
            (std::vector<TCut>{{"format = 1\n", 1}}));
  EXPECT_EQ(error.Line, 3);
  EXPECT_EQ(error.Column, 3);
  EXPECT_EQ(error.What, "a byte that is not UTF-8 ($C3)");
}

TEST(TableSplitterTest, AFailedReadIsNamed) {
  TTableSplitter splitter(-1);
  TTextError error;
  EXPECT_EQ(Pieces(splitter, error), std::vector<TCut>{});
  EXPECT_EQ(error.Line, 0);
  EXPECT_EQ(error.What, "Bad file descriptor");
}

}  // namespace
