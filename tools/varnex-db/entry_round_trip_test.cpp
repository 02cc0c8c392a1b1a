// Every entry class, each field of it set, through every reader and writer of entries: stored,
// walked as bytes, loaded, through its transfer record, exported and imported, the stored bytes
// stay the same. The classes and their fields come from the class list and the field lists, so a
// new class or field is walked here without a change.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "printers/entry_classes.h"
#include "printers/printer_scan.h"
#include "tools/varnex-db/export_format.h"

namespace {

// The values given to the fields of one entry, by kind.
struct TFieldValues {
  const char* What;
  std::string Name;
  std::string Code;  // each code field gets it with its field name behind it
  Real48 Pitch;
  int16_t LineValue;
  bool Switch;
};

void PrintTo(const TFieldValues& values, std::ostream* os) { *os << values.What; }

Real48 Bytes48(std::array<uint8_t, 6> bytes) {
  Real48 r;
  r.bytes = bytes;
  return r;
}

const TFieldValues kCases[] = {
    {"plain values", "Pica", "\x1B(s1P", *Real48::FromDouble(16.67), 48, true},
    // Longer than a transfer slot, ending in a blank (its text does not read back), a pitch no
    // number gives back, the lowest line value.
    {"values the text carries as bytes", std::string(20, 'N'), std::string(200, '\x1B') + "$ ",
     Bytes48({0, 1, 2, 3, 4, 5}), -32768, true},
    {"empty codes, zero pitch, switches off", "", "", Real48{}, 0, false},
};

// The value values give to field, whose value has type T.
template <class T, class Field>
T Given(const Field& field, const TFieldValues& values) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (field.Kind == TFieldKind::Name) return values.Name;
    return values.Code.empty() ? std::string() : std::string(field.Name) + values.Code;
  } else if constexpr (std::is_same_v<T, Real48>) {
    return values.Pitch;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return values.LineValue;
  } else {
    static_assert(std::is_same_v<T, bool>);
    return values.Switch;
  }
}

// The stored printer with an entry of class `type`, its fields from values, in reserved and in
// the first other list that holds the class.
std::string RecordWith(uint16_t type, const TFieldValues& values) {
  TPrinter printer;
  const auto add = [&](size_t list) {
    std::unique_ptr<TPrnEntry> entry = NewEntry(type);
    ForEachEntryField(*entry, [&values](const auto& field, auto& value) {
      value = Given<std::decay_t<decltype(value)>>(field, values);
    });
    printer.List(list).Insert(std::move(entry));
  };
  const size_t reserved = kPrinterListCount - 1;
  for (size_t list = 0; list < reserved; ++list) {
    if (ListHoldsType(list, type)) {
      add(list);
      break;
    }
  }
  add(reserved);
  return StoreRecord(printer);
}

std::span<const uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

class EntryRoundTrip : public testing::TestWithParam<TFieldValues> {
 protected:
  static void SetUpTestSuite() { RegisterPrinters(); }
};

TEST_P(EntryRoundTrip, EveryClassKeepsItsBytesThroughEveryReaderAndWriter) {
  const TFieldValues& values = GetParam();
  TEntryClasses::ForEach([&values](auto* c) {
    using Class = std::remove_pointer_t<decltype(c)>;
    SCOPED_TRACE(Class::ClassName);
    const std::string bytes = RecordWith(Class::Type, values);

    std::vector<platform::TError> problems;
    std::vector<platform::TError> warnings;
    EXPECT_TRUE(ScanPrinterRecord(Span(bytes), 0, "P", problems, warnings));
    EXPECT_TRUE(problems.empty() && warnings.empty());
    EXPECT_EQ(PrinterRecordLength(Span(bytes)), bytes.size());

    const std::unique_ptr<TPrinter> loaded = LoadRecord(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(StoreRecord(*loaded) == bytes) << "store of the loaded record";
    const TPrnEntryList& reserved = loaded->Reserved;
    ASSERT_EQ(reserved.Count(), 1);
    ForEachEntryField(*reserved.At(0), [&values](const auto& field, const auto& value) {
      EXPECT_TRUE(value == Given<std::decay_t<decltype(value)>>(field, values)) << field.Name;
    });

    // Each entry's record given back to it changes nothing, and a new entry of the class that
    // takes the record writes the same record.
    for (size_t list = 0; list < kPrinterListCount; ++list) {
      loaded->List(list).ForEach([](TPrnEntry& e) {
        std::vector<uint8_t> rec(e.DataSize());
        e.GetData(rec);
        e.SetData(rec);
        const std::unique_ptr<TPrnEntry> taker = NewEntry(e.ObjType());
        if (e.ObjType() == idPrnOption) return;  // the option entry takes nothing back
        taker->SetData(rec);
        std::vector<uint8_t> again(rec.size());
        taker->GetData(again);
        EXPECT_EQ(again, rec);
      });
    }
    EXPECT_TRUE(StoreRecord(*loaded) == bytes) << "store after the transfer records";

    const std::vector<TStoredRecord> records = {{"P", bytes}};
    std::string text;
    std::string what;
    ASSERT_TRUE(WriteExportText(records, "PRINTER.RES",
                                [&text](std::string_view piece) {
                                  text += piece;
                                  return true;
                                },
                                what))
        << what;
    EXPECT_EQ(text.find("record-bytes"), std::string::npos) << text;
    std::vector<TStoredRecord> imported;
    TTextError error;
    ASSERT_TRUE(ReadExportText(text, imported, error)) << error.What << "\n" << text;
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_TRUE(imported[0].Bytes == bytes) << text;
  });
}

INSTANTIATE_TEST_SUITE_P(Values, EntryRoundTrip, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TFieldValues>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.What)) name += std::isalnum(ch) ? ch : '_';
                           return name;
                         });

}  // namespace
