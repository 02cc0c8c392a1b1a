// The entries of a printer record: constructors, stored form and transfer records.
#include "printers/prn_entry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "framework/objects/stream.h"

namespace {

std::string Cut(std::string_view s, size_t max) { return std::string(s.substr(0, std::min(s.size(), max))); }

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
  std::memcpy(Data, code.data(), n);
  std::memset(Data + n, 0, kMaxCode - n);
}

TPrnEntry::TPrnEntry(std::string_view name) : Name(Cut(name, kMaxEntryName)) {}

TPrnEntry::TPrnEntry(TStream& s) : Name(s.ReadStr()) {}

void TPrnEntry::Store(TStream& s) const { s.WriteStr(Name); }

void TPrnEntry::GetData(void*) const {}

void TPrnEntry::SetData(const void*) {}

TPrnMode::TPrnMode(std::string_view name, std::string_view onCode, std::string_view offCode)
    : TPrnEntry(name), OnCode(Cut(onCode, kMaxCode)), OffCode(Cut(offCode, kMaxCode)) {}

TPrnMode::TPrnMode(TStream& s) : TPrnEntry(s), OnCode(s.ReadStr()), OffCode(s.ReadStr()) {}

void TPrnMode::Store(TStream& s) const {
  TPrnEntry::Store(s);
  s.WriteStr(OnCode);
  s.WriteStr(OffCode);
}

void TPrnMode::GetData(void* rec) const {
  auto* r = static_cast<TPrnModeRec*>(rec);
  r->OnCode.Assign(OnCode);
  r->OffCode.Assign(OffCode);
}

void TPrnMode::SetData(const void* rec) {
  const auto* r = static_cast<const TPrnModeRec*>(rec);
  OnCode = r->OnCode.View();
  OffCode = r->OffCode.View();
}

TPrnCode::TPrnCode(std::string_view name, std::string_view code)
    : TPrnEntry(name), Code(Cut(code, kMaxCode)) {}

TPrnCode::TPrnCode(TStream& s) : TPrnEntry(s), Code(s.ReadStr()) {}

void TPrnCode::Store(TStream& s) const {
  TPrnEntry::Store(s);
  s.WriteStr(Code);
}

void TPrnCode::GetData(void* rec) const { static_cast<TPrnCodeRec*>(rec)->Code.Assign(Code); }

void TPrnCode::SetData(const void* rec) { Code = static_cast<const TPrnCodeRec*>(rec)->Code.View(); }

TPrnFont::TPrnFont(std::string_view name, std::string_view code, std::string_view propCode, Real48 cpi)
    : TPrnCode(name, code), PropCode(Cut(propCode, kMaxCode)), Cpi(cpi) {}

TPrnFont::TPrnFont(TStream& s) : TPrnCode(s), PropCode(s.ReadStr()), Cpi(ReadReal(s)) {}

void TPrnFont::Store(TStream& s) const {
  TPrnCode::Store(s);
  s.WriteStr(PropCode);
  s.Write(Cpi.bytes.data(), Cpi.bytes.size());
}

void TPrnFont::GetData(void* rec) const {
  auto* r = static_cast<TPrnFontRec*>(rec);
  r->Code.Assign(Code);
  r->Cpi = Cpi;
  r->PropCode.Assign(PropCode);
}

void TPrnFont::SetData(const void* rec) {
  const auto* r = static_cast<const TPrnFontRec*>(rec);
  Code = r->Code.View();
  Cpi = r->Cpi;
  PropCode = r->PropCode.View();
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

void TPrnOption::GetData(void* rec) const {
  auto* r = static_cast<TPrnOptionRec*>(rec);
  char text[8];
  const int n = Value < -9999 ? std::snprintf(text, sizeof text, "$%04X", static_cast<uint16_t>(Value))
                              : std::snprintf(text, sizeof text, "%d", Value);
  r->ValueLength = static_cast<uint8_t>(n);
  std::memset(r->Value, 0, sizeof r->Value);
  std::memcpy(r->Value, text, static_cast<size_t>(n));
  r->Switches = static_cast<uint16_t>((Reposition ? 1 : 0) | (TabsRelative ? 2 : 0));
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
