// The entries of a printer record: a named code, font, mode or option, with its stored form and
// its transfer record.
//
// Strings: names are at most 20 characters and codes at most 128 bytes when they come through a
// constructor or a transfer record (longer ones are cut); an empty string is an absent one. A
// stored code may hold up to 255 bytes: its transfer record carries the first 128, and a slot
// that comes back holding just those leaves the whole code as it was.
//
// Each class lists its fields once, in Fields (entry_fields.h): their stored order, kinds and
// places in the transfer record. Stored form: the stream type id (written by TStream::Put), then
// the fields in that order (strings a length byte and that many bytes, an absent string the
// single byte 0; integers little-endian):
//   TPrnEntry  (20051)  Name
//   TPrnMode   (20052)  Name, OnCode, OffCode
//   TPrnCode   (20053)  Name, Code
//   TPrnFont   (20054)  Name, Code, PropCode, Cpi (6 bytes, see real48.h)
//   TPrnOption (20056)  Name, Value (int16), Reposition (1 byte, 0 or 1), TabsRelative (1 byte)
//
// Transfer records (GetData / SetData, DataSize bytes, data_record.h) are the Rec structs below,
// plain bytes; a code slot is a length byte and 128 bytes. The option entry's record holds Value
// as decimal text and the switches as a word: bit 0 Reposition, bit 1 TabsRelative.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/objects/object.h"
#include "printers/entry_fields.h"
#include "printers/real48.h"

class TStream;

enum : uint16_t {
  idPrinter = 20050,
  idPrnEntry = 20051,
  idPrnMode = 20052,
  idPrnCode = 20053,
  idPrnFont = 20054,
  idPrnEntryList = 20055,
  idPrnOption = 20056,
};

inline constexpr size_t kMaxEntryName = 20;
inline constexpr size_t kMaxCode = 128;

#pragma pack(push, 1)
struct TCodeSlot {
  uint8_t Length;
  char Data[kMaxCode];

  std::string_view View() const;
  void Assign(std::string_view code);
  // Makes the slot's code the new code, unless the slot holds exactly what Assign(code) writes:
  // a code longer than the slot that comes back unchanged keeps every byte.
  void TakeInto(std::string& code) const;
};
struct TPrnCodeRec {
  TCodeSlot Code;
};
struct TPrnModeRec {
  TCodeSlot OnCode;
  TCodeSlot OffCode;
};
struct TPrnFontRec {
  TCodeSlot Code;
  Real48 Cpi;
  TCodeSlot PropCode;
};
struct TPrnOptionRec {
  uint8_t ValueLength;
  char Value[5];
  uint16_t Switches;  // little-endian like every word of a data record
};
#pragma pack(pop)
static_assert(sizeof(TPrnCodeRec) == 129 && sizeof(TPrnModeRec) == 258);
static_assert(sizeof(TPrnFontRec) == 264 && sizeof(TPrnOptionRec) == 8);

class TPrnEntry : public TObject {
 public:
  static constexpr uint16_t Type = idPrnEntry;
  static constexpr const char* ClassName = "TPrnEntry";
  template <class V>
  static constexpr void Fields(V& v) {
    v(TFieldSpec{TFieldKind::Name, "name", &TPrnEntry::Name});
  }

  TPrnEntry() = default;
  explicit TPrnEntry(std::string_view name);
  explicit TPrnEntry(TStream& s);

  uint16_t ObjType() const override { return Type; }
  void Store(TStream& s) const override;

  // The size of the transfer record: 0 for the plain entry.
  virtual size_t DataSize() const;
  // Writes the entry's transfer record into rec (DataSize bytes).
  virtual void GetData(std::span<uint8_t> rec) const;
  // Takes the codes (and the pitch) from rec (DataSize bytes), each through TCodeSlot::TakeInto;
  // the name never changes. The plain entry and the option entry take nothing.
  virtual void SetData(std::span<const uint8_t> rec);

  std::string Name;
};

class TPrnMode : public TPrnEntry {
 public:
  static constexpr uint16_t Type = idPrnMode;
  static constexpr const char* ClassName = "TPrnMode";
  using Rec = TPrnModeRec;
  template <class V>
  static constexpr void Fields(V& v) {
    TPrnEntry::Fields(v);
    v(TFieldSpec{TFieldKind::Code, "on", &TPrnMode::OnCode, offsetof(Rec, OnCode)});
    v(TFieldSpec{TFieldKind::Code, "off", &TPrnMode::OffCode, offsetof(Rec, OffCode)});
  }

  TPrnMode() = default;
  TPrnMode(std::string_view name, std::string_view onCode, std::string_view offCode);
  explicit TPrnMode(TStream& s);

  uint16_t ObjType() const override { return Type; }
  void Store(TStream& s) const override;
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;
  void SetData(std::span<const uint8_t> rec) override;

  std::string OnCode;
  std::string OffCode;
};

class TPrnCode : public TPrnEntry {
 public:
  static constexpr uint16_t Type = idPrnCode;
  static constexpr const char* ClassName = "TPrnCode";
  using Rec = TPrnCodeRec;
  template <class V>
  static constexpr void Fields(V& v) {
    TPrnEntry::Fields(v);
    v(TFieldSpec{TFieldKind::Code, "code", &TPrnCode::Code, offsetof(Rec, Code)});
  }

  TPrnCode() = default;
  TPrnCode(std::string_view name, std::string_view code);
  explicit TPrnCode(TStream& s);

  uint16_t ObjType() const override { return Type; }
  void Store(TStream& s) const override;
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;
  void SetData(std::span<const uint8_t> rec) override;

  std::string Code;
};

class TPrnFont : public TPrnCode {
 public:
  static constexpr uint16_t Type = idPrnFont;
  static constexpr const char* ClassName = "TPrnFont";
  using Rec = TPrnFontRec;
  template <class V>
  static constexpr void Fields(V& v) {
    TPrnEntry::Fields(v);
    v(TFieldSpec{TFieldKind::Code, "code", &TPrnFont::Code, offsetof(Rec, Code)});
    v(TFieldSpec{TFieldKind::Code, "proportional", &TPrnFont::PropCode, offsetof(Rec, PropCode)});
    v(TFieldSpec{TFieldKind::Pitch, "cpi", &TPrnFont::Cpi, offsetof(Rec, Cpi)});
  }

  TPrnFont() = default;
  TPrnFont(std::string_view name, std::string_view code, std::string_view propCode, Real48 cpi);
  explicit TPrnFont(TStream& s);

  uint16_t ObjType() const override { return Type; }
  void Store(TStream& s) const override;
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;
  void SetData(std::span<const uint8_t> rec) override;

  std::string PropCode;
  Real48 Cpi;
};

class TPrnOption : public TPrnEntry {
 public:
  static constexpr uint16_t Type = idPrnOption;
  static constexpr const char* ClassName = "TPrnOption";
  using Rec = TPrnOptionRec;
  template <class V>
  static constexpr void Fields(V& v) {
    TPrnEntry::Fields(v);
    v(TFieldSpec{TFieldKind::LineValue, "value", &TPrnOption::Value, offsetof(Rec, ValueLength)});
    v(TFieldSpec{TFieldKind::Switch, "reposition", &TPrnOption::Reposition, offsetof(Rec, Switches), 1});
    v(TFieldSpec{TFieldKind::Switch, "tabs-relative", &TPrnOption::TabsRelative, offsetof(Rec, Switches), 2});
  }

  TPrnOption() = default;
  // Reposition is bit 0 of flags, TabsRelative bit 1.
  TPrnOption(std::string_view name, int16_t value, uint16_t flags);
  explicit TPrnOption(TStream& s);

  uint16_t ObjType() const override { return Type; }
  void Store(TStream& s) const override;
  // The value is written as decimal text ("48", "-12"); a value below -9999, whose decimal text
  // would not fit in five characters, as "$" and four hexadecimal digits ("$D8F0" for -10000),
  // which the line-value field reads back as the same 16-bit value.
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;

  int16_t Value = 0;
  bool Reposition = false;
  bool TabsRelative = false;
};
