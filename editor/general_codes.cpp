// The general codes of a printer record and the data record of the general codes dialog.
#include "editor/general_codes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "framework/objects/data_record.h"

namespace {

// The entry under key when it is a T, else nullptr.
template <class T>
T* FindEntry(const TPrnEntryList& list, std::string_view key) {
  int index = 0;
  return list.Search(key, index) ? dynamic_cast<T*>(list.At(index)) : nullptr;
}

void Replace(TPrnEntryList& list, std::unique_ptr<TPrnEntry> entry) {
  int index = 0;
  if (list.Search(entry->Name, index)) list.AtFree(index);
  list.Insert(std::move(entry));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void GetGeneralCodes(const TPrnEntryList& list, TGeneralCodesRec& rec) {
  std::memset(&rec, 0, sizeof rec);
  for (size_t i = 0; i < kGeneralCodeKeys.size(); ++i) {
    if (const auto* code = FindEntry<TPrnCode>(list, kGeneralCodeKeys[i])) {
      rec.Codes[i].Assign(code->Code);
    }
  }
  const auto* option = FindEntry<TPrnOption>(list, kOptionsKey);
  TPrnOption(kOptionsKey, kDefaultLineValue, 0).GetData(RecordBytes(rec.Options));
  if (option != nullptr) option->GetData(RecordBytes(rec.Options));
}

void PutGeneralCodes(const TGeneralCodesRec& rec, TPrnEntryList& list) {
  for (size_t i = 0; i < kGeneralCodeKeys.size(); ++i) {
    auto entry = std::make_unique<TPrnCode>(kGeneralCodeKeys[i], std::string_view{});
    if (const auto* code = FindEntry<TPrnCode>(list, kGeneralCodeKeys[i])) entry->Code = code->Code;
    rec.Codes[i].TakeInto(entry->Code);
    Replace(list, std::move(entry));
  }
  const std::string_view text(rec.Options.Value, std::min<size_t>(rec.Options.ValueLength, 5));
  Replace(list, std::make_unique<TPrnOption>(kOptionsKey, LineValueFromText(text).value_or(0),
                                             static_cast<uint16_t>(rec.Options.Switches & 3)));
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
