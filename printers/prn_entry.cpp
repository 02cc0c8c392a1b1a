// The entries of a printer record: constructors, and the stored form and transfer records that
// each class's field list gives.
#include "printers/prn_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "framework/objects/data_record.h"
#include "framework/objects/stream.h"

namespace {

// Counts bytes and drops the rest silently. Only the constructors that take values use it; loading
// does not, so a stored code longer than kMaxCode stays whole.
std::string Cut(std::string_view s, size_t max) { return std::string(s.substr(0, std::min(s.size(), max))); }

// ---- stored form ----

void StoreValue(TStream& s, const std::string& value) { s.WriteStr(value); }
void StoreValue(TStream& s, const Real48& value) { s.Write(value.bytes.data(), value.bytes.size()); }
void StoreValue(TStream& s, int16_t value) { s.WriteI16(value); }
// Loading takes any byte but 0 as true and storing writes 1, so a stored 2 comes back out as 1.
void StoreValue(TStream& s, bool value) { s.WriteU8(value ? 1 : 0); }

void LoadValue(TStream& s, std::string& value) { s.ReadStr(value); }
void LoadValue(TStream& s, Real48& value) { s.Read(value.bytes.data(), value.bytes.size()); }
void LoadValue(TStream& s, int16_t& value) { value = s.ReadI16(); }
void LoadValue(TStream& s, bool& value) { value = s.ReadU8() != 0; }

// The type of each member picks the StoreValue overload, so a field of a new type needs an
// overload here and in the matching load and transfer functions.
template <class Entry>
void StoreFields(const Entry& entry, TStream& s) {
  ForEachField(entry, [&s](const auto&, const auto& value) { StoreValue(s, value); });
}

// Nothing in the stored form marks where a field begins, so loading must read exactly what
// StoreFields wrote, in the same order. Both walk the same field list, which keeps them in step.
template <class Entry>
void LoadFields(Entry& entry, TStream& s) {
  ForEachField(entry, [&s](const auto&, auto& value) { LoadValue(s, value); });
}

// ---- transfer records ----

// The decimal text of a line value, as its record slot holds it: a length byte, 5 characters.
void PutValue(uint8_t* slot, int16_t value, uint16_t) {
  // At most five characters and the terminator are produced: -9999 and 32767 fit as decimals,
  // while -32768 becomes "$8000".
  char text[8];
  const int n = value < -9999 ? std::snprintf(text, sizeof text, "$%04X", static_cast<uint16_t>(value))
                              : std::snprintf(text, sizeof text, "%d", value);
  slot[0] = static_cast<uint8_t>(n);
  // The terminator is not copied, since five characters fill the slot right up to the switch word.
  std::memcpy(slot + 1, text, static_cast<size_t>(n));
}
void PutValue(uint8_t* slot, const std::string& code, uint16_t) {
  TCodeSlot s;
  s.Assign(code);
  std::memcpy(slot, &s, sizeof s);
}
void PutValue(uint8_t* slot, const Real48& pitch, uint16_t) {
  std::memcpy(slot, pitch.bytes.data(), pitch.bytes.size());
}
// A switch sets its bit of the little-endian word.
void PutValue(uint8_t* slot, bool on, uint16_t bit) {
  // An off switch writes nothing and relies on GetFields having cleared the record. Bits are added
  // with OR because both switches share one word: 1 and 2 together give 3.
  if (!on) return;
  slot[0] |= static_cast<uint8_t>(bit);
  slot[1] |= static_cast<uint8_t>(bit >> 8);
}

// Codes and pitches are taken back; line values and switches are written only.
template <class T>
void TakeValue(const uint8_t* slot, T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    TCodeSlot s;
    std::memcpy(&s, slot, sizeof s);
    s.TakeInto(value);
  } else if constexpr (std::is_same_v<T, Real48>) {
    std::memcpy(value.bytes.data(), slot, value.bytes.size());
  }
}

template <class Entry>
void GetFields(const Entry& entry, std::span<uint8_t> rec) {
  static_assert(FieldsFillRecord<Entry>(sizeof(typename Entry::Rec)));
  CheckRecordSize(typeid(entry).name(), rec.size(), sizeof(typename Entry::Rec));
  // Clearing comes first because line values leave the end of their slot untouched and switches
  // only add bits.
  std::memset(rec.data(), 0, rec.size());
  ForEachField(entry, [rec](const auto& field, const auto& value) {
    if (field.Place != kNotTransferred) PutValue(rec.data() + field.Place, value, field.Bit);
  });
}

template <class Entry>
void SetFields(Entry& entry, std::span<const uint8_t> rec) {
  CheckRecordSize(typeid(entry).name(), rec.size(), sizeof(typename Entry::Rec));
  ForEachField(entry, [rec](const auto& field, auto& value) {
    if (field.Place != kNotTransferred) TakeValue(rec.data() + field.Place, value);
  });
}

}  // namespace

// The length byte can say up to 255, but Data has 128 bytes, so the view is held to those. It
// points into the slot and must not outlive it.
std::string_view TCodeSlot::View() const {
  return std::string_view(Data, std::min<size_t>(Length, kMaxCode));
}

void TCodeSlot::Assign(std::string_view code) {
  const size_t n = std::min(code.size(), kMaxCode);
  Length = static_cast<uint8_t>(n);
  if (n > 0) std::memcpy(Data, code.data(), n);  // an empty view may hold no pointer at all
  // Clearing the rest makes equal codes give equal slot bytes, whatever the slot held before.
  std::memset(Data + n, 0, kMaxCode - n);
}

void TCodeSlot::TakeInto(std::string& code) const {
  // With a code of 200 bytes, a slot holding its first 128 changes nothing; any other content
  // replaces all 200, and the bytes beyond 128 are gone.
  if (View() != std::string_view(code).substr(0, kMaxCode)) code = View();
}

TPrnEntry::TPrnEntry(std::string_view name) : Name(Cut(name, kMaxEntryName)) {}

TPrnEntry::TPrnEntry(TStream& s) { LoadFields(*this, s); }

// The field list is taken from the static type, here TPrnEntry, so each class with more fields
// needs its own Store, or only the name would be written.
void TPrnEntry::Store(TStream& s) const { StoreFields(*this, s); }

size_t TPrnEntry::DataSize() const { return 0; }

void TPrnEntry::GetData(std::span<uint8_t> rec) const {
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
}

void TPrnEntry::SetData(std::span<const uint8_t> rec) {
  // The size check goes through the virtual DataSize. TPrnOption inherits this method, so its
  // record must have 8 bytes although nothing is taken from it.
  CheckRecordSize(typeid(*this).name(), rec.size(), DataSize());
}

TPrnMode::TPrnMode(std::string_view name, std::string_view onCode, std::string_view offCode)
    : TPrnEntry(name), OnCode(Cut(onCode, kMaxCode)), OffCode(Cut(offCode, kMaxCode)) {}

// The base part is default constructed on purpose: the field list already includes the name, and
// passing s to TPrnEntry would read it twice.
TPrnMode::TPrnMode(TStream& s) { LoadFields(*this, s); }

void TPrnMode::Store(TStream& s) const { StoreFields(*this, s); }

size_t TPrnMode::DataSize() const { return sizeof(Rec); }

void TPrnMode::GetData(std::span<uint8_t> rec) const { GetFields(*this, rec); }

void TPrnMode::SetData(std::span<const uint8_t> rec) { SetFields(*this, rec); }

TPrnCode::TPrnCode(std::string_view name, std::string_view code) : TPrnEntry(name), Code(Cut(code, kMaxCode)) {}

TPrnCode::TPrnCode(TStream& s) { LoadFields(*this, s); }

void TPrnCode::Store(TStream& s) const { StoreFields(*this, s); }

size_t TPrnCode::DataSize() const { return sizeof(Rec); }

void TPrnCode::GetData(std::span<uint8_t> rec) const { GetFields(*this, rec); }

void TPrnCode::SetData(std::span<const uint8_t> rec) { SetFields(*this, rec); }

TPrnFont::TPrnFont(std::string_view name, std::string_view code, std::string_view propCode, Real48 cpi)
    : TPrnCode(name, code), PropCode(Cut(propCode, kMaxCode)), Cpi(cpi) {}

TPrnFont::TPrnFont(TStream& s) { LoadFields(*this, s); }

void TPrnFont::Store(TStream& s) const { StoreFields(*this, s); }

size_t TPrnFont::DataSize() const { return sizeof(Rec); }

// Places, not the stored order, decide where values go: the pitch is stored last but lies at 129
// in the record, between the two codes, with PropCode at 135.
void TPrnFont::GetData(std::span<uint8_t> rec) const { GetFields(*this, rec); }

void TPrnFont::SetData(std::span<const uint8_t> rec) { SetFields(*this, rec); }

// Bits of flags above the lowest two are ignored; 3 turns on both switches.
TPrnOption::TPrnOption(std::string_view name, int16_t value, uint16_t flags)
    : TPrnEntry(name), Value(value), Reposition((flags & 1) != 0), TabsRelative((flags & 2) != 0) {}

TPrnOption::TPrnOption(TStream& s) { LoadFields(*this, s); }

void TPrnOption::Store(TStream& s) const { StoreFields(*this, s); }

size_t TPrnOption::DataSize() const { return sizeof(Rec); }

// Value 48 with both switches on gives the bytes 02 34 38 00 00 00 03 00.
void TPrnOption::GetData(std::span<uint8_t> rec) const { GetFields(*this, rec); }
