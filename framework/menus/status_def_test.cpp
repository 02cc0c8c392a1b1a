// Status-line definitions: stored form both ways, bounded counts, choice by help context.
#include "framework/menus/status_def.h"

#include <gtest/gtest.h>

#include "framework/menus/menu_testing.h"

namespace {

// Checks the status definitions against one stored form written by hand. The same bytes are loaded
// and stored back, compared with a list made by the builders, cut at every shorter length, and
// searched by help context.
std::string StoredDefs() {
  Bytes b;
  // Three definitions: context 0 with a shown and a hidden item, context 1 without items, and
  // 10000..65535 with one item. Contexts 2..9999 belong to none.
  b.U16(3);
  b.U16(0).U16(0).U16(2);
  b.Str("~Alt-X~ Exit").U16(0x2D00).U16(1);
  b.Str("").U16(0x4000).U16(7);
  b.U16(1).U16(1).U16(0);
  b.U16(10000).U16(65535).U16(1);
  b.Str("~F1~ Help").U16(0x3B00).U16(9);
  return b.str();
}

TEST(StatusDef, StoredDefinitionsLoadAndStoreBackByteForByte) {
  auto in = StreamOf(StoredDefs());
  std::unique_ptr<TStatusDef> defs = LoadStatusDefs(*in);
  ASSERT_TRUE(defs);
  EXPECT_TRUE(in->Ok());
  const TStatusItem* hidden = defs->Items->Next.get();
  EXPECT_EQ(hidden->Text, "");
  EXPECT_EQ(hidden->KeyCode, 0x4000);
  EXPECT_EQ(hidden->Command, 7);
  // An item count of 0 leaves the list null, and reading goes on with the third definition.
  EXPECT_EQ(defs->Next->Items, nullptr);

  TMemoryStream out;
  StoreStatusDefs(out, defs.get());
  EXPECT_EQ(ContentsOf(out), StoredDefs());

  // Nested builder calls list the nodes in reading order, so they must store to the same bytes.
  auto built = NewStatusDef(
      0, 0, NewStatusKey("~Alt-X~ Exit", 0x2D00, 1, NewStatusKey("", 0x4000, 7)),
      NewStatusDef(1, 1, nullptr,
                   NewStatusDef(10000, 65535, NewStatusKey("~F1~ Help", 0x3B00, 9))));
  TMemoryStream builtOut;
  StoreStatusDefs(builtOut, built.get());
  EXPECT_EQ(ContentsOf(builtOut), StoredDefs());
}

TEST(StatusDef, CountsOutOfBoundsAndShortStreamsFail) {
  // 8000h reads as -32768, and each upper case is one above its limit. The item counts fail after
  // a Min and Max have been read.
  const std::string cases[] = {
      Bytes().U16(0xFFFF).str(),                             // negative definition count
      Bytes().U16(kMaxStatusDefs + 1).str(),                 // too many definitions
      Bytes().U16(1).U16(0).U16(0).U16(0x8000).str(),        // negative item count
      Bytes().U16(1).U16(0).U16(0).U16(kMaxStatusItems + 1).str(),
  };
  for (const std::string& bytes : cases) {
    auto in = StreamOf(bytes);
    EXPECT_EQ(LoadStatusDefs(*in), nullptr);
    EXPECT_FALSE(in->Ok());
  }
  std::string full = StoredDefs();
  // The full length is left out, so each prefix lacks at least one byte; the empty one already
  // fails at the definition count.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    auto in = StreamOf(full.substr(0, cut));
    LoadStatusDefs(*in);
    EXPECT_FALSE(in->Ok()) << "cut at " << cut;
  }
}

TEST(StatusDef, TheFirstDefinitionWhoseRangeHoldsTheHelpContextApplies) {
  auto in = StreamOf(StoredDefs());
  std::unique_ptr<TStatusDef> defs = LoadStatusDefs(*in);
  ASSERT_TRUE(defs);
  const TStatusDef* second = defs->Next.get();
  const TStatusDef* third = second->Next.get();
  struct Case {
    uint16_t helpCtx;
    const TStatusDef* def;
  };
  // The values lie on the edges: 1 is both ends of its range, 2 and 9999 bound the gap, and 65535
  // is the largest context.
  const Case cases[] = {{0, defs.get()}, {1, second}, {2, nullptr},      {9999, nullptr},
                        {10000, third},  {40000, third}, {65535, third}};
  for (const Case& c : cases) EXPECT_EQ(FindStatusDef(defs.get(), c.helpCtx), c.def) << c.helpCtx;
}

}  // namespace
