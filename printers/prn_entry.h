// The entries of a printer record: a named code, font, mode or option, with its stored form and
// its transfer record.
//
// Strings: names are at most 20 characters and codes at most 128 bytes when they come through a
// constructor or a transfer record (longer ones are cut); an empty string is an absent one. A
// stored code may hold up to 255 bytes: its transfer record carries the first 128, and a slot
// that comes back holding just those leaves the whole code as it was.
// Stored form (stream type id first, written by TStream::Put; strings are a length byte and that
// many bytes, an absent string the single byte 0; integers little-endian):
//   TPrnEntry  (20051)  Name
//   TPrnMode   (20052)  Name, OnCode, OffCode
//   TPrnCode   (20053)  Name, Code
//   TPrnFont   (20054)  Name, Code, PropCode, Cpi (6 bytes, see real48.h)
//   TPrnOption (20056)  Name, Value (int16), Reposition (1 byte, 0 or 1), TabsRelative (1 byte)
// kEntryLayouts below lists the same fields for readers that only walk stored bytes.
//
// Transfer records (GetData / SetData, DataSize bytes, data_record.h), plain bytes; a code slot is
// a length byte and 128 bytes:
//   TPrnCodeRec    0 Code slot                                          129 bytes
//   TPrnModeRec    0 OnCode slot, 129 OffCode slot                      258 bytes
//   TPrnFontRec    0 Code slot, 129 Cpi (6 bytes), 135 PropCode slot    264 bytes
//   TPrnOptionRec  0 Value as decimal text (length byte, up to 5 characters),
//                  6 switches word: bit 0 Reposition, bit 1 TabsRelative   8 bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/objects/object.h"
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
  explicit TPrnEntry(std::string_view name);
  explicit TPrnEntry(TStream& s);

  uint16_t ObjType() const override { return idPrnEntry; }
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
  TPrnMode(std::string_view name, std::string_view onCode, std::string_view offCode);
  explicit TPrnMode(TStream& s);

  uint16_t ObjType() const override { return idPrnMode; }
  void Store(TStream& s) const override;
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;
  void SetData(std::span<const uint8_t> rec) override;

  std::string OnCode;
  std::string OffCode;
};

class TPrnCode : public TPrnEntry {
 public:
  TPrnCode(std::string_view name, std::string_view code);
  explicit TPrnCode(TStream& s);

  uint16_t ObjType() const override { return idPrnCode; }
  void Store(TStream& s) const override;
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;
  void SetData(std::span<const uint8_t> rec) override;

  std::string Code;
};

class TPrnFont : public TPrnCode {
 public:
  TPrnFont(std::string_view name, std::string_view code, std::string_view propCode, Real48 cpi);
  explicit TPrnFont(TStream& s);

  uint16_t ObjType() const override { return idPrnFont; }
  void Store(TStream& s) const override;
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;
  void SetData(std::span<const uint8_t> rec) override;

  std::string PropCode;
  Real48 Cpi;
};

class TPrnOption : public TPrnEntry {
 public:
  // Reposition is bit 0 of flags, TabsRelative bit 1.
  TPrnOption(std::string_view name, int16_t value, uint16_t flags);
  explicit TPrnOption(TStream& s);

  uint16_t ObjType() const override { return idPrnOption; }
  void Store(TStream& s) const override;
  // The value is written as decimal text ("48", "-12"); a value below -9999, whose decimal text
  // would not fit in five characters, as "$" and four hexadecimal digits ("$D8F0" for -10000),
  // which the line-value field reads back as the same 16-bit value.
  size_t DataSize() const override;
  void GetData(std::span<uint8_t> rec) const override;

  int16_t Value;
  bool Reposition;
  bool TabsRelative;
};

// The stored fields of each entry type, for readers that walk stored bytes without building
// objects (checks, the bounded scan on opening a database).
// A Switch is one byte, 0 or 1.
enum class TStoredField : uint8_t { String, Word, Switch, Real };

struct TEntryLayout {
  uint16_t Type;
  const char* ClassName;
  std::span<const TStoredField> Fields;
};

// The layout of an entry type id, or nullptr for an id that is not an entry.
const TEntryLayout* FindEntryLayout(uint16_t type);
