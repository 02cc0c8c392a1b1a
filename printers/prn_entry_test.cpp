/*
 * Checks how printer entries turn into bytes and back, in two forms: the stream form, with
 * length-prefixed text, and the fixed-size transfer records read and written by GetData and
 * SetData. Stream tests store an entry in a memory stream and compare the raw bytes with a
 * hand-written string, then load from the same bytes. Transfer tests often fill a record with junk
 * first, so that a field nobody wrote shows up. The entries cut long names and codes when
 * constructed but can hold longer codes from a file, and several tests pin down where those two
 * limits meet.
 */
#include "printers/prn_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/data_record.h"
#include "printers/stream_testing.h"

namespace {

// Works for each type with a Store method. StreamBytes rewinds before it reads, so the position
// Store leaves at the end does not matter.
template <class T>
std::string Stored(const T& entry) {
  TMemoryStream s;
  entry.Store(s);
  return StreamBytes(s);
}

// FromDouble returns an optional; the dereference holds because 16.67 is finite and well inside
// the range. The value is not exact in this format, so tests compare its bytes and not a double.
const Real48 kPitch1667 = *Real48::FromDouble(16.67);

TEST(PrnEntry, StoresItsDocumentedFieldsAndLoadsThemBack) {
  // The six raw bytes, appended to the expected string of the font, whose pitch is stored last,
  // after both codes.
  const std::string pitch(kPitch1667.bytes.begin(), kPitch1667.bytes.end());
  const struct {
    // Each row wraps its own constructors, so one loop can drive all the entry types through the
    // base class. In the last row -12 is FFF4, stored low byte first as F4 FF; flags 2 then give
    // one byte per switch, 00 for Reposition and 01 for TabsRelative.
    std::function<std::unique_ptr<TPrnEntry>()> make;
    std::function<std::unique_ptr<TPrnEntry>(TStream&)> load;
    std::string bytes;
  } cases[] = {
      {[] { return std::make_unique<TPrnEntry>("Name"); },
       [](TStream& s) { return std::make_unique<TPrnEntry>(s); }, Hex("04") + "Name"},
      {[] { return std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"); },
       [](TStream& s) { return std::make_unique<TPrnMode>(s); },
       Hex("04") + "Bold" + Hex("02 1B") + "E" + Hex("02 1B") + "F"},
      {[] { return std::make_unique<TPrnCode>("Tray 1", "\x1B" "&l1H"); },
       [](TStream& s) { return std::make_unique<TPrnCode>(s); }, Hex("06") + "Tray 1" + Hex("05 1B") + "&l1H"},
      {[] { return std::make_unique<TPrnFont>("Elite", "\x1BM", "", kPitch1667); },
       [](TStream& s) { return std::make_unique<TPrnFont>(s); }, Hex("05") + "Elite" + Hex("02 1B") + "M" + Hex("00") + pitch},
      {[] { return std::make_unique<TPrnOption>("Options", -12, 2); },
       [](TStream& s) { return std::make_unique<TPrnOption>(s); }, Hex("07") + "Options" + Hex("F4 FF 00 01")},
  };
  for (const auto& c : cases) {
    const auto entry = c.make();
    TMemoryStream s;
    entry->Store(s);
    EXPECT_EQ(StreamBytes(s), c.bytes) << entry->Name;
    // Store left the position at the end and StreamBytes puts it back there, so loading needs this
    // rewind.
    s.Seek(0);
    const auto loaded = c.load(s);
    EXPECT_TRUE(s.Ok());
    // Ending exactly at the size shows that the loader read each field and nothing beyond.
    EXPECT_EQ(s.GetPos(), s.GetSize());
    TMemoryStream again;
    // Storing the loaded entry again compares all its stored fields without needing an equality
    // operator.
    loaded->Store(again);
    EXPECT_EQ(StreamBytes(again), c.bytes) << entry->Name;
  }
}

// Constructors keep the first 20 characters of a name and the first 128 bytes of a code: 30 become
// 20, and 200 become 128.
TEST(PrnEntry, CutsNamesAndCodesGivenToConstructors) {
  const std::string longName(30, 'n');
  const std::string longCode(200, '\x1B');
  const TPrnFont font(longName, longCode, longCode, Real48{});
  EXPECT_EQ(font.Name, std::string(20, 'n'));
  EXPECT_EQ(font.Code.size(), 128u);
  EXPECT_EQ(font.PropCode.size(), 128u);
  const TPrnMode mode(longName, longCode, longCode);
  EXPECT_EQ(mode.OnCode.size(), 128u);
  EXPECT_EQ(mode.OffCode.size(), 128u);
}

TEST(PrnEntry, EmptyCodesStoreAsOneZeroByteAndTransferAsEmptySlots) {
  const TPrnMode mode("Plain", "", "");
  EXPECT_EQ(Stored(mode), Hex("05") + "Plain" + Hex("00 00"));
  auto s = StreamOf(Stored(mode));
  const TPrnMode loaded(*s);
  EXPECT_TRUE(loaded.OnCode.empty());
  TPrnModeRec rec;
  // The junk fill makes a Length of 0 prove that GetData wrote the slot even for an empty code.
  std::memset(&rec, 0xAA, sizeof rec);
  loaded.GetData(RecordBytes(rec));
  EXPECT_EQ(rec.OnCode.Length, 0);
  EXPECT_EQ(rec.OffCode.Length, 0);
}

TEST(PrnEntry, AnEmptyCodeClearsTheWholeSlot) {
  // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  const char text[] = "\x1B" "b";
  // A default view holds no pointer at all; an empty one cut from text points into it.
  for (const std::string_view code : {std::string_view{}, std::string_view(text, 0)}) {
    TCodeSlot slot;
    std::memset(&slot, 0xAA, sizeof slot);
    slot.Assign(code);
    EXPECT_EQ(slot.Length, 0);
    // Looks at the full data area, not at View(), which would hide stale bytes behind a length of
    // 0.
    EXPECT_EQ(std::string_view(slot.Data, kMaxCode), std::string(kMaxCode, '\0'));
  }
}

TEST(PrnEntry, SetDataReplacesCodesAndKeepsTheName) {
  TPrnFont font("Roman", "\x1Bk0", "\x1Bp1", Real48{});
  TPrnFontRec rec;
  font.GetData(RecordBytes(rec));
  EXPECT_EQ(rec.Code.View(), "\x1Bk0");
  EXPECT_EQ(rec.PropCode.View(), "\x1Bp1");
  rec.Code.Assign("");
  // Set by hand, since a length above the capacity is the case under test; SetData has to limit it
  // to 128.
  rec.PropCode.Length = 200;  // a slot holds at most 128 bytes
  rec.Cpi = kPitch1667;
  font.SetData(RecordBytes(rec));
  EXPECT_EQ(font.Name, "Roman");
  EXPECT_TRUE(font.Code.empty());
  EXPECT_EQ(font.PropCode.size(), 128u);
  EXPECT_EQ(font.Cpi, kPitch1667);

  TPrnCode code("Tray", "a");
  TPrnCodeRec codeRec;
  codeRec.Code.Assign("\x1B" "b");
  code.SetData(RecordBytes(codeRec));
  EXPECT_EQ(code.Code, "\x1B" "b");
  EXPECT_EQ(code.Name, "Tray");
}

TEST(PrnEntry, ASlotGivenBackUnchangedKeepsALongCodeWhole) {
  // Codes of up to 255 bytes come from the file; the transfer record carries their first 128.
  const std::string longCode = std::string(128, 'a') + std::string(127, 'b');
  // The constructor would cut the codes to 128 bytes, so the long ones are assigned to the members
  // afterwards, as if loaded.
  TPrnMode mode("Bold", "", "");
  mode.OnCode = longCode;
  mode.OffCode = longCode.substr(0, 200);
  TPrnModeRec rec;
  mode.GetData(RecordBytes(rec));
  EXPECT_EQ(rec.OnCode.View(), longCode.substr(0, 128));
  // The slots still equal the first 128 bytes of the codes, so the full 255 and 200 bytes must
  // survive.
  mode.SetData(RecordBytes(rec));
  EXPECT_EQ(mode.OnCode, longCode);
  EXPECT_EQ(mode.OffCode, longCode.substr(0, 200));
  // A slot that differs in any byte, its length included, is the new code.
  rec.OnCode.Data[127] = 'x';
  rec.OffCode.Assign(longCode.substr(0, 127));
  // Both slots now differ, one in its last byte and one in its length (127 instead of 128), so the
  // tails beyond the slot are dropped too.
  mode.SetData(RecordBytes(rec));
  EXPECT_EQ(mode.OnCode, std::string(127, 'a') + "x");
  EXPECT_EQ(mode.OffCode, std::string(127, 'a'));
}

TEST(PrnEntry, PitchSurvivesStoreAndTransferBitForBit) {
  // Bytes no double conversion would give back: a pitch written by another tool.
  const Real48 odd{{0x85, 0x01, 0x23, 0x45, 0x67, 0x05}};
  for (const Real48& cpi : {kPitch1667, odd}) {
    const TPrnFont font("F", "", "", cpi);
    auto s = StreamOf(Stored(font));
    const TPrnFont loaded(*s);
    EXPECT_EQ(loaded.Cpi, cpi);
    TPrnFontRec rec;
    loaded.GetData(RecordBytes(rec));
    // The pitch sits at offset 129, behind one slot of a length byte and 128 data bytes. The
    // stored form differs: there it follows both codes.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&rec) + 129, cpi.bytes.data(), 6), 0);
  }
}

// The record is a length byte, five characters of text and a 16-bit flag word. -9999 just fits in
// five characters; -10000 needs six, so it becomes 65536 - 10000 = 55536, written $D8F0.
TEST(PrnOption, TransferRecordHoldsDecimalTextAndSwitches) {
  const struct {
    int16_t value;
    uint16_t flags;
    const char* text;
  } cases[] = {
      {48, 3, "48"}, {-12, 0, "-12"}, {0, 1, "0"}, {32767, 2, "32767"}, {-9999, 0, "-9999"},
      // Decimal text of five characters cannot hold these; the hexadecimal form reads back the same.
      {-10000, 0, "$D8F0"}, {-32768, 0, "$8000"},
  };
  for (const auto& c : cases) {
    const TPrnOption option("Options", c.value, c.flags);
    TPrnOptionRec rec;
    option.GetData(RecordBytes(rec));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]), c.text);
    // The shift binds tighter than the or, so this joins bytes 6 and 7, low byte first.
    EXPECT_EQ(bytes[6] | bytes[7] << 8, c.flags);
  }
}

TEST(PrnOption, SetDataLeavesTheEntryUnchanged) {
  TPrnOption option("Options", 48, 1);
  // Reads as the text 99 with only TabsRelative on, so it differs from the entry in the value and
  // in both switches.
  TPrnOptionRec rec = {2, {'9', '9'}, 2};
  option.SetData(RecordBytes(rec));
  EXPECT_EQ(option.Value, 48);
  EXPECT_TRUE(option.Reposition);
  EXPECT_FALSE(option.TabsRelative);
}

}  // namespace
