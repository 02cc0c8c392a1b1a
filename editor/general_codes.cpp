// The general codes of a printer record and the data record of the general codes dialog.
#include "editor/general_codes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// The entry under key when it is a T, else nullptr.
template <class T>
T* FindEntry(const TPrnEntryList& list, std::string_view key) {
  int index = 0;
  // index is used only after a hit; the cast then turns an entry of another class into nullptr,
  // which callers treat like a missing key.
  return list.Search(key, index) ? dynamic_cast<T*>(list.At(index)) : nullptr;
}

void Replace(TPrnEntryList& list, std::unique_ptr<TPrnEntry> entry) {
  int index = 0;
  // The old entry goes first, whatever its class, so that the key is held once. Pointers to it,
  // such as those from FindEntry, are dead afterwards.
  if (list.Search(entry->Name, index)) list.AtFree(index);
  list.Insert(std::move(entry));
}

std::vector<uint8_t> TransferRecord(const TPrnEntry& entry) {
  std::vector<uint8_t> transfer(entry.DataSize());
  entry.GetData(transfer);
  return transfer;
}

// A code entry under key with the whole code of the code under key in list (a font counts: its
// code is taken), however long; an empty one when there is none.
std::unique_ptr<TPrnCode> CodeUnder(const TPrnEntryList& list, std::string_view key) {
  auto code = std::make_unique<TPrnCode>(key, std::string_view{});
  if (const auto* found = FindEntry<TPrnCode>(list, key)) code->Code = found->Code;
  return code;
}

// The transfer record the dialog shows for key: the option entry's under kOptionsKey (the
// default one's when there is none), a code entry's with the code under key (empty when there
// is none) under any other key.
std::vector<uint8_t> ShownRecord(const TPrnEntryList& list, std::string_view key) {
  if (key != kOptionsKey) return TransferRecord(*CodeUnder(list, key));
  if (const auto* option = FindEntry<TPrnOption>(list, key)) return TransferRecord(*option);
  return TransferRecord(TPrnOption(key, kDefaultLineValue, 0));
}

// The new entry for key from its transfer record: a code takes the slot through
// TCodeSlot::TakeInto; the option entry reads its line value from the text (0 for one that is
// not a line value) and keeps the two switch bits.
std::unique_ptr<TPrnEntry> EntryFrom(const TPrnEntryList& list, std::string_view key,
                                     std::span<const uint8_t> transfer) {
  if (key == kOptionsKey) {
    TPrnOptionRec r;
    std::memcpy(&r, transfer.data(), sizeof r);
    const std::string_view text(r.Value, std::min<size_t>(r.ValueLength, sizeof r.Value));
    return std::make_unique<TPrnOption>(key, LineValueFromText(text).value_or(0),
                                        static_cast<uint16_t>(r.Switches & 3));
  }
  std::unique_ptr<TPrnCode> code = CodeUnder(list, key);
  code->SetData(transfer);
  return code;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void GetGeneralCodes(const TPrnEntryList& list, TGeneralCodesRec& rec) {
  rec.fill(0);
  for (size_t i = 0; i < std::size(kGeneralCodesFields); ++i) {
    const TFieldRow& row = kGeneralCodesFields[i];
    const std::vector<uint8_t> transfer = ShownRecord(list, row.Field.Key);
    std::copy_n(transfer.begin() + static_cast<ptrdiff_t>(row.Field.Offset), FieldDataSize(row),
                rec.begin() + static_cast<ptrdiff_t>(FieldPlace(kGeneralCodesFields, i)));
  }
}

std::vector<std::string_view> GeneralCodesKeys() {
  std::vector<std::string_view> keys;
  for (const TFieldRow& row : kGeneralCodesFields) {
    if (std::find(keys.begin(), keys.end(), row.Field.Key) == keys.end()) {
      keys.push_back(row.Field.Key);
    }
  }
  return keys;
}

void PutGeneralCodes(const TGeneralCodesRec& rec, TPrnEntryList& list) {
  for (std::string_view key : GeneralCodesKeys()) {
    std::vector<uint8_t> transfer = ShownRecord(list, key);
    for (size_t i = 0; i < std::size(kGeneralCodesFields); ++i) {
      const TFieldRow& row = kGeneralCodesFields[i];
      if (row.Field.Key != key) continue;
      std::copy_n(rec.begin() + static_cast<ptrdiff_t>(FieldPlace(kGeneralCodesFields, i)),
                  FieldDataSize(row), transfer.begin() + static_cast<ptrdiff_t>(row.Field.Offset));
    }
    Replace(list, EntryFrom(list, key, transfer));
  }
}

std::optional<int16_t> LineValueFromText(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  int32_t value = 0;
  size_t digits = 0;
  if (text[i] == '$') {
    for (++i; i < text.size() && HexDigit(text[i]) >= 0 && digits < 4; ++i, ++digits) {
      value = value * 16 + HexDigit(text[i]);
    }
    if (digits == 0 || i != text.size()) return std::nullopt;
    return static_cast<int16_t>(static_cast<uint16_t>(value));
  }
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (digits == 0 || i != text.size() || value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}
