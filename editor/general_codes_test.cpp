// The general codes between a printer's Others list and the dialog's data record: the layout of
// the record, the record of an empty list, all seven keys after storing, other keys kept, the
// switch bits, entries of a foreign class, and the line value read from its text both ways.
#include "editor/general_codes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/objects/memory_stream.h"
#include "shell/stored_bytes_testing.h"

namespace {

// The place in the record of the field id.
size_t PlaceOf(std::string_view id) {
  for (size_t i = 0; i < std::size(kGeneralCodesFields); ++i) {
    if (kGeneralCodesFields[i].Id == id) return FieldPlace(kGeneralCodesFields, i);
  }
  // ADD_FAILURE marks the test failed without stopping it, so a caller with an unknown id runs on
  // at place 0, which is the Reset slot.
  ADD_FAILURE() << "no field " << id;
  return 0;
}

// The keys of the code fields, in record order.
std::vector<std::string_view> CodeKeys() {
  std::vector<std::string_view> keys = GeneralCodesKeys();
  // kOptionsKey names an entry, not a field: its data sits under the ids LineValue and Switches,
  // so PlaceOf would fail on it. The six keys left are also the ids of their slots.
  std::erase(keys, kOptionsKey);
  return keys;
}

TCodeSlot Slot(const TGeneralCodesRec& rec, std::string_view key) {
  TCodeSlot slot;
  // The record is a plain byte array, so the slot is copied out rather than read through a cast
  // pointer; changing the copy leaves the record alone until SetSlot writes one back.
  std::memcpy(&slot, rec.data() + PlaceOf(key), sizeof slot);
  return slot;
}

void SetSlot(TGeneralCodesRec& rec, std::string_view key, std::string_view code) {
  TCodeSlot slot;
  slot.Assign(code);
  std::memcpy(rec.data() + PlaceOf(key), &slot, sizeof slot);
}

// The option entry's transfer record, which the line value and the switches fields make up.
TPrnOptionRec Options(const TGeneralCodesRec& rec) {
  TPrnOptionRec options;
  // One copy spans two fields, the line value at 774 and the switch word at 780, and so relies on
  // their lying exactly as in TPrnOptionRec.
  std::memcpy(&options, rec.data() + PlaceOf("LineValue"), sizeof options);
  return options;
}

void SetOptions(TGeneralCodesRec& rec, const TPrnOptionRec& options) {
  std::memcpy(rec.data() + PlaceOf("LineValue"), &options, sizeof options);
}

std::string LineText(const TGeneralCodesRec& rec) {
  const TPrnOptionRec options = Options(rec);
  // The length has to be passed: a text of five characters fills the bytes 775 to 779 right up to
  // the switch word, which leaves no room for a terminating zero.
  return std::string(options.Value, options.ValueLength);
}

TEST(GeneralCodesTest, TheRecordLaysTheFieldsOutAsDocumented) {
  EXPECT_EQ(GeneralCodesKeys(), (std::vector<std::string_view>{"Reset", "FormLen", "LeftMar", "Tabs",
                                                               "LineDist", "FormFeed", "Options"}));
  const struct {
    std::string_view id;
    size_t place;
  } places[] = {{"Reset", 0},      {"FormLen", 129},  {"LeftMar", 258},   {"Tabs", 387},
                {"LineDist", 516}, {"FormFeed", 645}, {"LineValue", 774}, {"Switches", 780}};
  // Fatal on purpose, because the loop below indexes both arrays with the same counter.
  ASSERT_EQ(std::size(places), std::size(kGeneralCodesFields));
  for (size_t i = 0; i < std::size(places); ++i) {
    EXPECT_EQ(kGeneralCodesFields[i].Id, places[i].id);
    EXPECT_EQ(FieldPlace(kGeneralCodesFields, i), places[i].place) << places[i].id;
  }
  EXPECT_EQ(sizeof(TGeneralCodesRec), 782u);
  // Options and SetOptions copy both fields in one piece, which works only while this distance,
  // 780 - 774 = 6, equals the member's offset.
  EXPECT_EQ(PlaceOf("Switches") - PlaceOf("LineValue"), offsetof(TPrnOptionRec, Switches));
}

TEST(GeneralCodesTest, AnEmptyListShowsEmptyCodesAndTheDefaultsAndGetsAllSevenKeys) {
  TPrnEntryList list;
  TGeneralCodesRec rec;
  GetGeneralCodes(list, rec);
  for (std::string_view key : CodeKeys()) EXPECT_EQ(Slot(rec, key).Length, 0) << key;
  EXPECT_EQ(LineText(rec), "48");
  EXPECT_EQ(Options(rec).Switches, 0);

  PutGeneralCodes(rec, list);
  // Empty codes are stored as entries too, so a list that had none ends up with six codes and one
  // option entry.
  ASSERT_EQ(list.Count(), 7);
  for (std::string_view key : CodeKeys()) {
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
  EXPECT_EQ(Slot(rec, "Reset").View(), "old");
  const std::vector<std::string_view> keys = CodeKeys();
  // The split literals matter: a hexadecimal escape takes in every hexadecimal digit after it, so
  // C, D or 3 written directly behind \x1B would become part of the number. The characters @ and l
  // are no such digits and can follow at once.
  const char* codes[] = {"\x1B@", "\x1B" "C", "\x1Bl", "\x1B" "D", "\x1B" "3", "\x0C"};
  ASSERT_EQ(keys.size(), std::size(codes));
  for (size_t i = 0; i < keys.size(); ++i) SetSlot(rec, keys[i], codes[i]);
  TPrnOptionRec options = Options(rec);
  options.ValueLength = 3;
  // Only the three characters are copied, without a zero, since ValueLength alone says where the
  // text ends.
  std::memcpy(options.Value, "$30", 3);
  options.Switches = 2;  // only the second box
  SetOptions(rec, options);
  PutGeneralCodes(rec, list);

  // Seven keys plus Extra make eight: the old Reset entry was replaced, not joined by a second
  // one.
  ASSERT_EQ(list.Count(), 8);
  for (size_t i = 0; i < keys.size(); ++i) {
    int index = 0;
    ASSERT_TRUE(list.Search(keys[i], index));
    EXPECT_EQ(dynamic_cast<TPrnCode*>(list.At(index))->Code, codes[i]) << keys[i];
  }
  int index = 0;
  ASSERT_TRUE(list.Search("Extra", index));
  EXPECT_EQ(dynamic_cast<TPrnCode*>(list.At(index))->Code, "\x1B" "E");
  ASSERT_TRUE(list.Search("Options", index));
  auto* option = dynamic_cast<TPrnOption*>(list.At(index));
  // The text "$30" is read as hexadecimal, 3 * 16 + 0 = 48.
  EXPECT_EQ(option->Value, 48);
  EXPECT_FALSE(option->Reposition);
  EXPECT_TRUE(option->TabsRelative);

  // Shown again, the record is what was stored; storing it once more changes nothing.
  TGeneralCodesRec again;
  GetGeneralCodes(list, again);
  // The entry keeps the number and not its spelling, so the "$30" typed before comes back in
  // decimal.
  EXPECT_EQ(LineText(again), "48");
  EXPECT_EQ(Options(again).Switches, 2);
  // Comparing the stored bytes covers the whole list at once, its order and the Extra entry
  // included.
  const std::string before = StoredBytes(list);
  PutGeneralCodes(again, list);
  EXPECT_EQ(StoredBytes(list), before);
}

TEST(GeneralCodesTest, AnEntryOfAnotherClassUnderAKeyCountsAsMissing) {
  TPrnEntryList list;
  list.Insert(std::make_unique<TPrnCode>("Options", "a code where the option belongs"));
  // Value 7 and switches 3 differ from the defaults.
  list.Insert(std::make_unique<TPrnOption>("Reset", 7, 3));
  TGeneralCodesRec rec;
  GetGeneralCodes(list, rec);
  EXPECT_EQ(LineText(rec), "48");
  EXPECT_EQ(Options(rec).Switches, 0);
  EXPECT_EQ(Slot(rec, "Reset").Length, 0);
  PutGeneralCodes(rec, list);
  int index = 0;
  ASSERT_TRUE(list.Search("Options", index));
  // Storing puts an entry of the proper class under the key, so the foreign one is gone
  // afterwards.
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
  // Nothing and 0 are different results here: "" must give 0, while "-" must give nothing. For the
  // 16-bit patterns, "$D8F0" is 55536, and 55536 - 65536 = -10000.
  for (const auto& c : cases) EXPECT_EQ(LineValueFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(GeneralCodesTest, EveryLineValueReadsBackFromTheTextItIsShownAs) {
  // The counter is an int because an int16_t could never exceed 32767, and the loop would not end.
  for (int v = -32768; v <= 32767; ++v) {
    TPrnEntryList list;
    list.Insert(std::make_unique<TPrnOption>("Options", static_cast<int16_t>(v), 1));
    TGeneralCodesRec rec;
    GetGeneralCodes(list, rec);
    // Five characters are all the field holds: "-9999" just fits, while -10000 would need six in
    // decimal and is therefore written as "$D8F0". The assertions are fatal, so a fault stops at
    // its first value instead of being reported for thousands.
    ASSERT_LE(Options(rec).ValueLength, 5);
    ASSERT_EQ(LineValueFromText(LineText(rec)), v) << LineText(rec);
  }
  TPrnEntryList list;
  list.Insert(std::make_unique<TPrnOption>("Options", -32768, 0));
  TGeneralCodesRec rec;
  GetGeneralCodes(list, rec);
  EXPECT_EQ(LineText(rec), "$8000");
}

}  // namespace
