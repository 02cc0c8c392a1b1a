// The general codes between a printer's Others list and the dialog's data record: the record of
// an empty list, all seven keys after storing, other keys kept, the switch bits, entries of a
// foreign class, and the line value read from its text both ways.
#include "editor/general_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "framework/objects/memory_stream.h"
#include "shell/stored_bytes_testing.h"

namespace {

std::string LineText(const TGeneralCodesRec& rec) {
  return std::string(rec.Options.Value, rec.Options.ValueLength);
}

void SetLineText(TGeneralCodesRec& rec, std::string_view text) {
  rec.Options.ValueLength = static_cast<uint8_t>(text.size());
  std::memcpy(rec.Options.Value, text.data(), text.size());
}

TEST(GeneralCodesTest, AnEmptyListShowsEmptyCodesAndTheDefaultsAndGetsAllSevenKeys) {
  TPrnEntryList list;
  TGeneralCodesRec rec;
  GetGeneralCodes(list, rec);
  for (const TCodeSlot& slot : rec.Codes) EXPECT_EQ(slot.Length, 0);
  EXPECT_EQ(LineText(rec), "48");
  EXPECT_EQ(rec.Options.Switches, 0);

  PutGeneralCodes(rec, list);
  ASSERT_EQ(list.Count(), 7);
  for (std::string_view key : kGeneralCodeKeys) {
    int index = 0;
    ASSERT_TRUE(list.Search(key, index)) << key;
    auto* code = dynamic_cast<TPrnCode*>(list.At(index));
    ASSERT_NE(code, nullptr) << key;
    EXPECT_EQ(code->ObjType(), idPrnCode);
    EXPECT_TRUE(code->Code.empty());
  }
  int index = 0;
  ASSERT_TRUE(list.Search("Options", index));
  auto* option = dynamic_cast<TPrnOption*>(list.At(index));
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->Value, 48);
  EXPECT_FALSE(option->Reposition);
  EXPECT_FALSE(option->TabsRelative);
}

TEST(GeneralCodesTest, EachSlotGoesToItsKeyAndOtherKeysStay) {
  TPrnEntryList list;
  list.Insert(std::make_unique<TPrnCode>("Reset", "old"));
  list.Insert(std::make_unique<TPrnCode>("Extra", "\x1B" "E"));  // written by another tool
  TGeneralCodesRec rec;
  GetGeneralCodes(list, rec);
  EXPECT_EQ(rec.Codes[0].View(), "old");
  const char* codes[] = {"\x1B@", "\x1B" "C", "\x1Bl", "\x1B" "D", "\x1B" "3", "\x0C"};
  for (size_t i = 0; i < 6; ++i) rec.Codes[i].Assign(codes[i]);
  SetLineText(rec, "$30");
  rec.Options.Switches = 2;  // only the second box
  PutGeneralCodes(rec, list);

  ASSERT_EQ(list.Count(), 8);
  for (size_t i = 0; i < 6; ++i) {
    int index = 0;
    ASSERT_TRUE(list.Search(kGeneralCodeKeys[i], index));
    EXPECT_EQ(dynamic_cast<TPrnCode*>(list.At(index))->Code, codes[i]) << kGeneralCodeKeys[i];
  }
  int index = 0;
  ASSERT_TRUE(list.Search("Extra", index));
  EXPECT_EQ(dynamic_cast<TPrnCode*>(list.At(index))->Code, "\x1B" "E");
  ASSERT_TRUE(list.Search("Options", index));
  auto* option = dynamic_cast<TPrnOption*>(list.At(index));
  EXPECT_EQ(option->Value, 48);
  EXPECT_FALSE(option->Reposition);
  EXPECT_TRUE(option->TabsRelative);

  // Shown again, the record is what was stored; storing it once more changes nothing.
  TGeneralCodesRec again;
  GetGeneralCodes(list, again);
  EXPECT_EQ(LineText(again), "48");
  EXPECT_EQ(again.Options.Switches, 2);
  const std::string before = StoredBytes(list);
  PutGeneralCodes(again, list);
  EXPECT_EQ(StoredBytes(list), before);
}

TEST(GeneralCodesTest, AnEntryOfAnotherClassUnderAKeyCountsAsMissing) {
  TPrnEntryList list;
  list.Insert(std::make_unique<TPrnCode>("Options", "a code where the option belongs"));
  list.Insert(std::make_unique<TPrnOption>("Reset", 7, 3));
  TGeneralCodesRec rec;
  GetGeneralCodes(list, rec);
  EXPECT_EQ(LineText(rec), "48");
  EXPECT_EQ(rec.Options.Switches, 0);
  EXPECT_EQ(rec.Codes[0].Length, 0);
  PutGeneralCodes(rec, list);
  int index = 0;
  ASSERT_TRUE(list.Search("Options", index));
  EXPECT_NE(dynamic_cast<TPrnOption*>(list.At(index)), nullptr);
  ASSERT_TRUE(list.Search("Reset", index));
  EXPECT_EQ(list.At(index)->ObjType(), idPrnCode);
}

TEST(GeneralCodesTest, LineValueTexts) {
  const struct {
    const char* text;
    std::optional<int16_t> value;  // nothing: not a line value
  } cases[] = {
      {"48", 48},        {"$30", 48},        {"$3a", 58},        {"  12", 12},       {"-5", -5},
      {"+7", 7},         {"", 0},            {"   ", 0},         {"$8000", -32768},  {"$FFFF", -1},
      {"$D8F0", -10000}, {"$0", 0},          {"-32768", -32768}, {"32767", 32767},   {"-0", 0},
      {"12a", {}},       {"1.5", {}},        {"48 ", {}},        {"-$30", {}},       {"$", {}},
      {"-", {}},         {"$G", {}},         {"70000", {}},      {"32768", {}},      {"-32769", {}},
      {"$10000", {}},    {"99999999999", {}}, {"1 2", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(LineValueFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(GeneralCodesTest, EveryLineValueReadsBackFromTheTextItIsShownAs) {
  for (int v = -32768; v <= 32767; ++v) {
    TPrnEntryList list;
    list.Insert(std::make_unique<TPrnOption>("Options", static_cast<int16_t>(v), 1));
    TGeneralCodesRec rec;
    GetGeneralCodes(list, rec);
    ASSERT_LE(rec.Options.ValueLength, 5);
    ASSERT_EQ(LineValueFromText(LineText(rec)), v) << LineText(rec);
  }
  TPrnEntryList list;
  list.Insert(std::make_unique<TPrnOption>("Options", -32768, 0));
  TGeneralCodesRec rec;
  GetGeneralCodes(list, rec);
  EXPECT_EQ(LineText(rec), "$8000");
}

}  // namespace
