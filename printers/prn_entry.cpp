// The entries of a printer record: constructors, stored form and transfer records.
#include "printers/prn_entry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "framework/objects/data_record.h"
#include "framework/objects/stream.h"

namespace {

std::string Cut(std::string_view s, size_t max) { return std::string(s.substr(0, std::min(s.size(), max))); }

// The transfer record in rec as a Rec, and a Rec written into rec; rec must hold it exactly.
template <class Rec>
Rec FromRecord(const TPrnEntry& entry, std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(entry).name(), rec.size(), sizeof(Rec));
  Rec r;
  std::memcpy(&r, rec.data(), sizeof r);
  return r;
}
template <class Rec>
void ToRecord(const TPrnEntry& entry, const Rec& r, std::span<uint8_t> rec) {
  CheckRecordSize(typeid(entry).name(), rec.size(), sizeof(Rec));
  std::memcpy(rec.data(), &r, sizeof r);
}

Real48 ReadReal(TStream& s) {
  Real48 r;
  s.Read(r.bytes.data(), r.bytes.size());
  return r;
}

}  // namespace

std::string_view TCodeSlot::View() const {
  return std::string_view(Data, std::min<size_t>(Length, kMaxCode));
}

void TCodeSlot::Assign(std::string_view code) {
  const size_t n = std::min(code.size(), kMaxCode);
  Length = static_cast<uint8_t>(n);
  if (n > 0) std::memcpy(Data, code.data(), n);  // an empty view may hold no pointer at all
  std::memset(Data + n, 0, kMaxCode - n);
}

void TCodeSlot::TakeInto(std::string& code) const {
  if (View() != std::string_view(code).substr(0, kMaxCode)) code = View();
}

TPrnEntry::TPrnEntry(std::string_view name) : Name(Cut(name, kMaxEntryName)) {}

TPrnEntry::TPrnEntry(TStream& s) : Name(s.ReadStr()) {}

void TPrnEntry::Store(TStream& s) const { s.WriteStr(Name); }

size_t TPrnEntry::DataSize() const { return 0; }

void TPrnEntry::GetData(std::span<uint8_t> rec) const {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
}

void TPrnEntry::SetData(std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
}

TPrnMode::TPrnMode(std::string_view name, std::string_view onCode, std::string_view offCode)
    : TPrnEntry(name), OnCode(Cut(onCode, kMaxCode)), OffCode(Cut(offCode, kMaxCode)) {}

TPrnMode::TPrnMode(TStream& s) : TPrnEntry(s), OnCode(s.ReadStr()), OffCode(s.ReadStr()) {}

void TPrnMode::Store(TStream& s) const {
  TPrnEntry::Store(s);
  s.WriteStr(OnCode);
  s.WriteStr(OffCode);
}

size_t TPrnMode::DataSize() const { return sizeof(TPrnModeRec); }

void TPrnMode::GetData(std::span<uint8_t> rec) const {
  TPrnModeRec r;
  r.OnCode.Assign(OnCode);
  r.OffCode.Assign(OffCode);
  ToRecord(*this, r, rec);
}

void TPrnMode::SetData(std::span<const uint8_t> rec) {
  const auto r = FromRecord<TPrnModeRec>(*this, rec);
  r.OnCode.TakeInto(OnCode);
  r.OffCode.TakeInto(OffCode);
}

TPrnCode::TPrnCode(std::string_view name, std::string_view code)
    : TPrnEntry(name), Code(Cut(code, kMaxCode)) {}

TPrnCode::TPrnCode(TStream& s) : TPrnEntry(s), Code(s.ReadStr()) {}

void TPrnCode::Store(TStream& s) const {
  TPrnEntry::Store(s);
  s.WriteStr(Code);
}

size_t TPrnCode::DataSize() const { return sizeof(TPrnCodeRec); }

void TPrnCode::GetData(std::span<uint8_t> rec) const {
  TPrnCodeRec r;
  r.Code.Assign(Code);
  ToRecord(*this, r, rec);
}

void TPrnCode::SetData(std::span<const uint8_t> rec) {
  FromRecord<TPrnCodeRec>(*this, rec).Code.TakeInto(Code);
}

TPrnFont::TPrnFont(std::string_view name, std::string_view code, std::string_view propCode, Real48 cpi)
    : TPrnCode(name, code), PropCode(Cut(propCode, kMaxCode)), Cpi(cpi) {}

TPrnFont::TPrnFont(TStream& s) : TPrnCode(s), PropCode(s.ReadStr()), Cpi(ReadReal(s)) {}

void TPrnFont::Store(TStream& s) const {
  TPrnCode::Store(s);
  s.WriteStr(PropCode);
  s.Write(Cpi.bytes.data(), Cpi.bytes.size());
}

size_t TPrnFont::DataSize() const { return sizeof(TPrnFontRec); }

void TPrnFont::GetData(std::span<uint8_t> rec) const {
  TPrnFontRec r;
  r.Code.Assign(Code);
  r.Cpi = Cpi;
  r.PropCode.Assign(PropCode);
  ToRecord(*this, r, rec);
}

void TPrnFont::SetData(std::span<const uint8_t> rec) {
  const auto r = FromRecord<TPrnFontRec>(*this, rec);
  r.Code.TakeInto(Code);
  Cpi = r.Cpi;
  r.PropCode.TakeInto(PropCode);
}

TPrnOption::TPrnOption(std::string_view name, int16_t value, uint16_t flags)
    : TPrnEntry(name), Value(value), Reposition((flags & 1) != 0), TabsRelative((flags & 2) != 0) {}

TPrnOption::TPrnOption(TStream& s)
    : TPrnEntry(s), Value(s.ReadI16()), Reposition(s.ReadU8() != 0), TabsRelative(s.ReadU8() != 0) {}

void TPrnOption::Store(TStream& s) const {
  TPrnEntry::Store(s);
  s.WriteI16(Value);
  s.WriteU8(Reposition ? 1 : 0);
  s.WriteU8(TabsRelative ? 1 : 0);
}

size_t TPrnOption::DataSize() const { return sizeof(TPrnOptionRec); }

void TPrnOption::GetData(std::span<uint8_t> rec) const {
  TPrnOptionRec r;
  char text[8];
  const int n = Value < -9999 ? std::snprintf(text, sizeof text, "$%04X", static_cast<uint16_t>(Value))
                              : std::snprintf(text, sizeof text, "%d", Value);
  r.ValueLength = static_cast<uint8_t>(n);
  std::memset(r.Value, 0, sizeof r.Value);
  std::memcpy(r.Value, text, static_cast<size_t>(n));
  r.Switches = static_cast<uint16_t>((Reposition ? 1 : 0) | (TabsRelative ? 2 : 0));
  ToRecord(*this, r, rec);
}

namespace {

using F = TStoredField;
constexpr std::array kEntryFields = {F::String};
constexpr std::array kModeFields = {F::String, F::String, F::String};
constexpr std::array kCodeFields = {F::String, F::String};
constexpr std::array kFontFields = {F::String, F::String, F::String, F::Real};
constexpr std::array kOptionFields = {F::String, F::Word, F::Switch, F::Switch};

constexpr TEntryLayout kEntryLayouts[] = {
    {idPrnEntry, "TPrnEntry", kEntryFields},    {idPrnMode, "TPrnMode", kModeFields},
    {idPrnCode, "TPrnCode", kCodeFields},       {idPrnFont, "TPrnFont", kFontFields},
    {idPrnOption, "TPrnOption", kOptionFields},
};

}  // namespace

const TEntryLayout* FindEntryLayout(uint16_t type) {
  for (const TEntryLayout& layout : kEntryLayouts) {
    if (layout.Type == type) return &layout;
  }
  return nullptr;
}
