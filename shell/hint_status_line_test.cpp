// The hint status line: its stored form with and without a hint list, and the hint lookup.
#include "shell/hint_status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/objects/memory_stream.h"
#include "framework/views/keys.h"
#include "shell/register_shell.h"

namespace {

// Rewinds to read the whole stream and leaves it at its end, so the tests seek back to 0 before
// loading from it.
std::string Bytes(TMemoryStream& s) {
  std::string out(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(out.data(), out.size());
  return out;
}

std::unique_ptr<THintStatusLine> NewLine() {
  // One line at row 24 of an 80 by 25 screen; its single definition covers the help contexts 0 to
  // 0xFFFF.
  return std::make_unique<THintStatusLine>(
      TRect(0, 24, 80, 25), NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit)));
}

class HintStatusLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream finds classes by their registered ids, so this has to run before any object is
    // put or loaded.
    RegisterUiTypes();
    TStrListMaker maker;
    maker.Put(10037, "Exit the Varnex Shell");
    // An empty string under an existing key, to compare with keys that have no string.
    maker.Put(10038, "");
    maker.Put(10405, "Use cursor keys to select a printer from the list");
    hintStream_.Put(&maker);
    hintStream_.Seek(0);
  }
  // Hints read back from their own stream, which lives as long as the test.
  std::unique_ptr<TStringList> Hints() {
    // The rewind lets every call load a list of its own from the same stored bytes.
    hintStream_.Seek(0);
    return GetAs<TStringList>(hintStream_);
  }
  TMemoryStream hintStream_;
};

// Besides the two real hints, the cases take the empty one, the key just below the first, and both
// ends of the 16-bit range.
TEST_F(HintStatusLine, HintComesFromTheListByHelpContext) {
  std::unique_ptr<THintStatusLine> line = NewLine();
  EXPECT_EQ(line->Hint(10037), "") << "no list: no hint";
  line->Hints = Hints();
  const struct {
    uint16_t helpCtx;
    std::string hint;
  } cases[] = {
      {10037, "Exit the Varnex Shell"},
      {10405, "Use cursor keys to select a printer from the list"},
      {0, ""},
      {10038, ""},
      {10036, ""},
      {65535, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(line->Hint(c.helpCtx), c.hint) << c.helpCtx;
}

TEST_F(HintStatusLine, StoredWithoutAListEndsWithNoObject) {
  std::unique_ptr<THintStatusLine> line = NewLine();
  TMemoryStream s;
  s.Put(line.get());
  const std::string bytes = Bytes(s);
  ASSERT_GE(bytes.size(), 4u);
  // 20000 is 0x4E20, stored with the low byte first.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x20\x4E", 2)) << "type 20000";
  // The last two bytes are the id 0 that takes the place of the list.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));

  s.Seek(0);
  std::unique_ptr<THintStatusLine> loaded = GetAs<THintStatusLine>(s);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Hints, nullptr);
  ASSERT_NE(loaded->Defs, nullptr);
  EXPECT_EQ(loaded->Defs->Items->Text, "~Alt-X~ Exit");
  TMemoryStream again;
  again.Put(loaded.get());
  // Storing the loaded line again has to give the same bytes, which also covers parts not compared
  // one by one.
  EXPECT_EQ(Bytes(again), bytes);
}

TEST_F(HintStatusLine, StoredWithAListRestoresIt) {
  std::unique_ptr<THintStatusLine> line = NewLine();
  line->Hints = Hints();
  TMemoryStream s;
  s.Put(line.get());
  const std::string bytes = Bytes(s);

  s.Seek(0);
  std::unique_ptr<THintStatusLine> loaded = GetAs<THintStatusLine>(s);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Hints, nullptr);
  // The lookups show that the restored list still finds its strings, not merely that a list object
  // was created.
  EXPECT_EQ(loaded->Hint(10037), "Exit the Varnex Shell");
  EXPECT_EQ(loaded->Hint(10405), "Use cursor keys to select a printer from the list");
  TMemoryStream again;
  again.Put(loaded.get());
  EXPECT_EQ(Bytes(again), bytes);
}

TEST_F(HintStatusLine, ADamagedHintListLoadsNoLine) {
  std::unique_ptr<THintStatusLine> line = NewLine();
  line->Hints = Hints();
  TMemoryStream s;
  s.Put(line.get());
  std::string bytes = Bytes(s);
  // The list is stored last, so dropping 3 bytes from the end damages it and leaves the status
  // line's own part whole.
  bytes.resize(bytes.size() - 3);
  TMemoryStream cut;
  cut.Write(bytes.data(), bytes.size());
  cut.Seek(0);
  // The whole load has to fail: neither a line without hints nor a partly read one is handed out,
  // and the stream keeps the error.
  EXPECT_EQ(GetAs<THintStatusLine>(cut), nullptr);
  EXPECT_NE(cut.Status, stOk);
}

}  // namespace
