// Reading and writing the export text (the format is described in export_format.h).
//
// Writing lays the text out itself, as toml++'s formatter would lay out the printer's table, and
// adds record-bytes to a record whose fields would not read back as exactly its bytes.
#include "tools/varnex-db/export_format.h"

// Floats are written in the shortest form that reads back as the same double.
#define TOML_FLOAT_CHARCONV 1
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

#include "framework/objects/collection.h"
#include "platform/cp437.h"
#include "printers/entry_classes.h"
#include "printers/notation.h"
#include "printers/printer_scan.h"
#include "tools/varnex-db/report_text.h"
#include "tools/varnex-db/table_splitter.h"

namespace {

constexpr int64_t kFormat = 1;
// The text goes to its sink in pieces of at least this many bytes (the last one excepted).
constexpr size_t kExportPiece = 1 << 20;
// Counted in code-page-437 bytes, not in the UTF-8 bytes of the text: 255 accented letters still
// fit. Holds for entry names, printer names and the bytes of a code.
constexpr size_t kMaxString = 255;
// The position is the list number: it must agree with TPrinter::List(i), with the cases of ClassOf
// and with kReserved.
constexpr std::array<std::string_view, kPrinterListCount> kListKeys = {"fonts",   "modes",  "feeders",
                                                                        "chars",   "others", "reserved"};
constexpr size_t kReserved = 5;

// Where the text goes wrong; thrown inside the reader, turned into a TTextError at its top.
struct TTextFault {
  toml::source_position Where;
  std::string What;
};

// Throws in every case. The value readers below can therefore end in Fail without a return, and a
// pointer tested before it is good afterwards.
[[noreturn]] void Fail(const toml::source_region& at, std::string what) {
  throw TTextFault{at.begin, std::move(what)};
}
[[noreturn]] void Fail(const toml::node& at, std::string what) { Fail(at.source(), std::move(what)); }

std::string Quoted(std::string_view text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

// The text of a name: its glyphs, and U+0000 for the byte 0, whose glyph is a blank, so that
// every name has a text of its own (TOML writes it as \u0000).
std::string NameText(std::string_view name) {
  std::string out;
  for (const char ch : name) {
    if (ch == '\0') {
      out += '\0';
    } else {
      out += platform::Cp437Utf8(static_cast<uint8_t>(ch));
    }
  }
  return out;
}

// ---- hexadecimal pairs ----

// Appends the two upper-case hexadecimal digits of b.
void AppendHexPair(std::string& out, uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[b >> 4];
  out += kDigits[b & 15];
}

std::string ToHex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    if (!out.empty()) out += ' ';
    AppendHexPair(out, static_cast<uint8_t>(ch));
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// ---- values of the right type ----

std::string TypeName(const toml::node& n) {
  switch (n.type()) {
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number with a fraction";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    default: return "a date or time";
  }
}

// The view points into the parsed document and holds as long as that does.
std::string_view StringValue(const toml::node& n, std::string_view key) {
  if (const auto* s = n.as_string()) return s->get();
  Fail(n, std::string(key) + " must be a string, not " + TypeName(n));
}

// Both bounds are allowed values. Callers rely on the range for the narrowing casts that follow,
// such as the one to int16_t for value and growth.
int64_t IntegerValue(const toml::node& n, std::string_view key, int64_t min, int64_t max) {
  const auto* i = n.as_integer();
  if (i == nullptr) Fail(n, std::string(key) + " must be an integer, not " + TypeName(n));
  if (i->get() < min || i->get() > max) {
    Fail(n, std::string(key) + " must lie from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                std::to_string(i->get()));
  }
  return i->get();
}

bool BoolValue(const toml::node& n, std::string_view key) {
  if (const auto* b = n.as_boolean()) return b->get();
  Fail(n, std::string(key) + " must be true or false, not " + TypeName(n));
}

// Takes an integer as well, so that a pitch typed as cpi = 10 need not be written 10.0.
double NumberValue(const toml::node& n, std::string_view key) {
  if (const auto* f = n.as_floating_point()) return f->get();
  if (const auto* i = n.as_integer()) return static_cast<double>(i->get());
  Fail(n, std::string(key) + " must be a number, not " + TypeName(n));
}

const toml::table& TableValue(const toml::node& n, std::string_view what) {
  if (const auto* t = n.as_table()) return *t;
  Fail(n, std::string(what) + " must be a table, not " + TypeName(n));
}

// The parser accepts whatever keys it finds. Without this check a misspelt optional key, such as
// "of" for "off", would be dropped and the printer stored without that code.
void AllowOnly(const toml::table& t, std::span<const std::string_view> keys, std::string_view what) {
  for (auto&& [key, node] : t) {
    if (std::find(keys.begin(), keys.end(), key.str()) != keys.end()) continue;
    std::string known;
    for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
    Fail(key.source(), "unknown key " + Quoted(key.str()) + " in " + std::string(what) + " (known: " + known + ")");
  }
}

// high holds the first digit of a pair, or -1 between pairs. Blanks may stand between pairs and
// not inside one: "1B40" and "1B 40" both give two bytes, "1 B" fails at the blank, and "1B 4"
// fails at the end.
std::string FromHex(const toml::node& n, std::string_view key) {
  const std::string_view text = StringValue(n, key);
  std::string out;
  int high = -1;
  for (const char c : text) {
    if (c == ' ' && high < 0) continue;
    const int digit = HexDigit(c);
    if (digit < 0 || c == ' ') {
      Fail(n, std::string(key) + " must be hexadecimal pairs such as \"1B 40\"; " + Quoted(std::string(1, c)) +
                  " does not belong there");
    }
    if (high < 0) {
      high = digit;
    } else {
      out += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  if (high >= 0) Fail(n, std::string(key) + " ends in half a byte");
  return out;
}

// The code-page-437 bytes of a text from the file; every character must have one.
std::string Cp437(const toml::source_region& at, std::string_view key, std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    // Printable ASCII is its own code-page-437 byte.
    if (utf8[0] >= 0x20 && utf8[0] < 0x7F) {
      out += utf8[0];
      utf8.remove_prefix(1);
      continue;
    }
    const platform::Utf8Char c = platform::DecodeUtf8(utf8);
    const std::optional<uint8_t> b = c.status != platform::Utf8Char::Complete ? std::nullopt
                                     : c.codepoint == 0                      ? std::optional<uint8_t>(0)
                                                                             : platform::UnicodeToCp437(c.codepoint);
    if (!b) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.codepoint));
      Fail(at, std::string(key) + " holds " + code + ", a character that code page 437 does not have");
    }
    out += static_cast<char>(*b);
    utf8.remove_prefix(static_cast<size_t>(c.length));
  }
  return out;
}

// The text of a code: its printable notation, with the control bytes that have no name written
// in the "$" form rather than as their glyphs, and so the no-break space FFh, which looks like a
// blank; set off by blanks like the names. A blank separates and "$" with two digits reads as
// that byte whatever follows, so neither changes what the text reads as.
std::string CodeCp437(std::string_view code) {
  std::string text = CodeToText(code);
  if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20 || c == '\xFF'; })) {
    return text;
  }
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x20 && b != 0xFF) {
      out += text[i];
      continue;
    }
    if (!out.empty() && out.back() != ' ') out += ' ';
    out += '$';
    AppendHexPair(out, b);
    if (i + 1 < text.size() && text[i + 1] != ' ') out += ' ';
  }
  return out;
}

std::string CodeText(std::string_view code) { return Utf8(CodeCp437(code)); }

// What a code is written as: its text, and whether its bytes must follow under "-bytes"
// because the text does not read back as them (or is longer than a code text may be).
struct TCodeText {
  std::string Text;
  bool NeedsBytes;
};

TCodeText DescribeCode(std::string_view code) {
  const std::string cp437 = CodeCp437(code);
  return {Utf8(cp437), cp437.size() > kMaxCodeText || TextToCode(cp437) != code};
}

// Whether the bytes of a field follow beside its text where the text would not give them back.
constexpr bool HasBytesKey(TFieldKind kind) { return kind == TFieldKind::Code || kind == TFieldKind::Pitch; }

// The key under which the bytes of the code or pitch under key follow ("code-bytes" for "code").
std::string_view BytesKey(std::string_view key) {
  // Made once (reader threads share it) for every field that has one.
  static const std::map<std::string, std::string, std::less<>> keys = [] {
    std::map<std::string, std::string, std::less<>> made;
    TEntryClasses::ForEach([&made](auto* c) {
      auto add = [&made](const auto& field) {
        if (HasBytesKey(field.Kind)) made.emplace(field.Name, std::string(field.Name) + "-bytes");
      };
      std::remove_pointer_t<decltype(c)>::Fields(add);
    });
    return made;
  }();
  return keys.find(key)->second;
}

// ---- fields of names, codes and pitches: reading ----

std::string ReadName(const toml::table& t, std::string_view what) {
  const toml::node* text = t.get("name");
  if (text == nullptr) Fail(t, std::string(what) + " has no name");
  std::string bytes = Cp437(text->source(), "name", StringValue(*text, "name"));
  if (bytes.size() > kMaxString) Fail(*text, "name is longer than 255 characters");
  return bytes;
}

std::string ReadCode(const toml::table& t, std::string_view key) {
  const std::string bytesKey(BytesKey(key));
  const toml::node* text = t.get(key);
  const std::string_view utf8 = text != nullptr ? StringValue(*text, key) : std::string_view();
  if (const toml::node* hex = t.get(bytesKey)) {
    std::string bytes = FromHex(*hex, bytesKey);
    if (bytes.size() > kMaxString) Fail(*hex, bytesKey + " holds more than 255 bytes");
    if (CodeText(bytes) != utf8) {
      Fail(text != nullptr ? *text : *hex,
           std::string(key) + " does not match " + bytesKey + " (change both, or remove " + bytesKey + ")");
    }
    return bytes;
  }
  if (text == nullptr) return {};
  const std::string cp437 = Cp437(text->source(), key, utf8);
  if (cp437.size() > kMaxCodeText) Fail(*text, std::string(key) + " is longer than 255 characters");
  return TextToCode(cp437);
}

// The number written for a pitch: the shortest decimal that gives back its six bytes, or, for
// bytes that no number gives (a zero exponent with other bits set), the value they stand for.
double CpiNumber(const Real48& cpi) {
  const double exact = cpi.ToDouble();
  if (Real48::FromDouble(exact) != cpi) return exact;
  // <charconv>'s general form with a precision is printf's "%.*g".
  char text[40];
  for (int digits = 1; digits < 17; ++digits) {
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, exact, std::chars_format::general, digits);
    double shorter = 0;
    std::from_chars(text, end.ptr, shorter);
    if (Real48::FromDouble(shorter) == cpi) return shorter;
  }
  return exact;
}

// A pitch under key; what names the entry for the message when it is missing.
Real48 ReadCpi(const toml::table& t, std::string_view key, std::string_view what) {
  const toml::node* number = t.get(key);
  if (number == nullptr) Fail(t, std::string(what) + " needs " + std::string(key) + ", its pitch in characters per inch");
  const double value = NumberValue(*number, key);
  const std::string bytesKey(BytesKey(key));
  if (const toml::node* hex = t.get(bytesKey)) {
    const std::string bytes = FromHex(*hex, bytesKey);
    if (bytes.size() != 6) Fail(*hex, bytesKey + " must be 6 bytes");
    Real48 cpi;
    std::copy(bytes.begin(), bytes.end(), cpi.bytes.begin());
    if (CpiNumber(cpi) != value) {
      Fail(*number, std::string(key) + " does not match " + bytesKey + " (change both, or remove " + bytesKey + ")");
    }
    return cpi;
  }
  const std::optional<Real48> cpi = Real48::FromDouble(value);
  if (!cpi) Fail(*number, std::string(key) + " lies beyond the range of a 6-byte real");
  return *cpi;
}

// ---- entries ----

enum class TClass { kEntry, kCode, kMode, kFont, kOption };

struct TClassInfo {
  TClass Class;
  uint16_t Type;
  std::string_view Name;
  std::string_view Label;  // for messages
};

constexpr TClassInfo kClasses[] = {
    {TClass::kEntry, idPrnEntry, "entry", "an entry"},  {TClass::kCode, idPrnCode, "code", "a code"},
    {TClass::kMode, idPrnMode, "mode", "a mode"},       {TClass::kFont, idPrnFont, "font", "a font"},
    {TClass::kOption, idPrnOption, "option", "the option entry"},
};

const TClassInfo& Info(TClass c) { return kClasses[static_cast<size_t>(c)]; }

// The keys an entry of class c may have: each field's, and for a code or a pitch its bytes key
// after it.
const std::vector<std::string_view>& KeysOf(TClass c) {
  // Made once (reader threads share them).
  static const auto keys = [] {
    std::array<std::vector<std::string_view>, std::size(kClasses)> made;
    for (const TClassInfo& info : kClasses) {
      std::vector<std::string_view>& k = made[static_cast<size_t>(info.Class)];
      ForEachEntryField(*NewEntry(info.Type), [&k](const auto& field, const auto&) {
        k.push_back(field.Name);
        if (HasBytesKey(field.Kind)) k.push_back(BytesKey(field.Name));
      });
    }
    return made;
  }();
  return keys[static_cast<size_t>(c)];
}

// The class of an entry of list number `list`: the list's own, the option entry of others told
// by its fields, and in reserved the one the entry names.
// The class of an entry of a list other than reserved, optionFields when it has the option
// entry's fields.
TClass ListClass(size_t list, bool optionFields) {
  switch (list) {
    case 0: return TClass::kFont;
    case 1: return TClass::kMode;
    case 4: return optionFields ? TClass::kOption : TClass::kCode;
    default: return TClass::kCode;
  }
}

TClass ClassOf(size_t list, const toml::table& t) {
  if (list != kReserved) {
    return ListClass(list, t.contains("value") || t.contains("reposition") || t.contains("tabs-relative"));
  }
  const toml::node* name = t.get("class");
  if (name == nullptr) Fail(t, "an entry of reserved names its class (entry, code, mode, font or option)");
  const std::string_view text = StringValue(*name, "class");
  for (const TClassInfo& info : kClasses) {
    if (info.Name == text) return info.Class;
  }
  Fail(*name, "class must be entry, code, mode, font or option, not " + Quoted(text));
}

// Reads the field under its key into value; what names the entry for messages.
template <class Field>
void ReadField(const toml::table& t, std::string_view what, const Field& field, std::string& value) {
  value = field.Kind == TFieldKind::Name ? ReadName(t, what) : ReadCode(t, field.Name);
}
template <class Field>
void ReadField(const toml::table& t, std::string_view what, const Field& field, Real48& value) {
  value = ReadCpi(t, field.Name, what);
}
template <class Field>
void ReadField(const toml::table& t, std::string_view what, const Field& field, int16_t& value) {
  const toml::node* n = t.get(field.Name);
  if (n == nullptr) Fail(t, std::string(what) + " needs " + std::string(field.Name) + ", the spacing value of one line");
  value = static_cast<int16_t>(IntegerValue(*n, field.Name, INT16_MIN, INT16_MAX));
}
template <class Field>
void ReadField(const toml::table& t, std::string_view, const Field& field, bool& value) {
  if (const toml::node* b = t.get(field.Name)) value = BoolValue(*b, field.Name);
}

// The fields an entry must have: its name and its numbers; codes and switches may be left out.
constexpr bool Required(TFieldKind kind) {
  return kind == TFieldKind::Name || kind == TFieldKind::Pitch || kind == TFieldKind::LineValue;
}

std::unique_ptr<TPrnEntry> ReadEntry(const toml::table& t, TClass c, bool withClass) {
  const TClassInfo& info = Info(c);
  std::vector<std::string_view> keys = KeysOf(c);
  if (withClass) keys.push_back("class");
  AllowOnly(t, keys, info.Label);
  // Fields are set as read, not through the constructors, which cut names to 20 characters and
  // codes to 128 bytes: a stored record may hold longer ones. The fields an entry must have are
  // read first.
  std::unique_ptr<TPrnEntry> entry = NewEntry(info.Type);
  for (const bool required : {true, false}) {
    ForEachEntryField(*entry, [&](const auto& field, auto& value) {
      if (Required(field.Kind) == required) ReadField(t, info.Label, field, value);
    });
  }
  return entry;
}

void ReadList(const toml::node& node, size_t list, TPrnEntryList& entries) {
  const std::string key(kListKeys[list]);
  const toml::array* array = node.as_array();
  if (array == nullptr) Fail(node, key + " must be a list of entries, each under [[printer." + key + "]]");
  for (const toml::node& element : *array) {
    const toml::table& t = TableValue(element, "an entry of " + key);
    std::unique_ptr<TPrnEntry> entry = ReadEntry(t, ClassOf(list, t), list == kReserved);
    if (entries.Count() >= kMaxCollectionSize) Fail(t, key + " holds more than 32767 entries");
    const std::string name = entry->Name;
    if (entries.Insert(std::move(entry)) < 0) {
      Fail(*t.get("name"), key + " holds " + QuotedName(name) + " twice (names count in their first 20 characters)");
    }
  }
}

// capacity or growth: a value per list key; values[i] stays as it is for a list not named.
void ReadListNumbers(const toml::table& printer, std::string_view key, const TPrinter& lists,
                     std::array<int64_t, kPrinterListCount>& values) {
  // The lists must be filled before this runs: the count is the lower bound for capacity. A list
  // of 3 fonts accepts a capacity from 3 to 32767, and 2 is an error.
  const toml::node* node = printer.get(key);
  if (node == nullptr) return;
  const toml::table& t = TableValue(*node, key);
  for (auto&& [name, value] : t) {
    const auto it = std::find(kListKeys.begin(), kListKeys.end(), name.str());
    if (it == kListKeys.end()) {
      Fail(name.source(), "unknown list " + Quoted(name.str()) + " in " + std::string(key) +
                              " (known: fonts, modes, feeders, chars, others, reserved)");
    }
    const auto i = static_cast<size_t>(it - kListKeys.begin());
    const std::string what = std::string(key) + " of " + std::string(*it);
    values[i] = key == "capacity" ? IntegerValue(value, what, lists.List(i).Count(), kMaxCollectionSize)
                                  : IntegerValue(value, what, -32768, 32767);
  }
}

// ---- printers: writing ----

// The class an entry is written as, told by its stream type (the five entry types are the only
// ones a record loads).
TClass EntryClass(const TPrnEntry& e) {
  for (const TClassInfo& info : kClasses) {
    if (info.Type == e.ObjType()) return info.Class;
  }
  return TClass::kEntry;
}

// Gives sink the keys and values that stand for the fields of e: String(key, utf8),
// Number(key, double), Integer(key, int64_t), Bool(key, bool). Every field reads back as its own
// value: a code or pitch whose text would not carries its bytes beside it.
template <class Sink>
void ExportFields(const TPrnEntry& e, Sink& sink) {
  ForEachEntryField(e, [&sink](const auto& field, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>) {
      if (field.Kind == TFieldKind::Name) {
        sink.String(field.Name, NameText(value));
        return;
      }
      TCodeText text = DescribeCode(value);
      if (text.NeedsBytes) sink.String(BytesKey(field.Name), ToHex(value));
      sink.String(field.Name, std::move(text.Text));
    } else if constexpr (std::is_same_v<T, Real48>) {
      const double cpi = CpiNumber(value);
      if (Real48::FromDouble(cpi) != value) {
        sink.String(BytesKey(field.Name), ToHex(std::string_view(reinterpret_cast<const char*>(value.bytes.data()), 6)));
      }
      sink.Number(field.Name, cpi);
    } else if constexpr (std::is_same_v<T, int16_t>) {
      sink.Integer(field.Name, value);
    } else {
      static_assert(std::is_same_v<T, bool>);
      sink.Bool(field.Name, value);
    }
  });
}

// Whether reading the fields written for printer, the loaded form of record, gives back record's
// bytes exactly. Every field reads back as its own value (codes and pitches carry their bytes
// where their text would not), so the reader builds the same printer unless it takes an entry
// for another class than its own (a font among the feeders), meets a capacity out of range, or
// the record is one it refuses or orders otherwise, which the scan of opening a database finds
// (lists out of name order, a name twice); and bytes that the objects would write otherwise (a
// switch byte other than 0 and 1, a duplicates byte other than 0) do not come back either. A
// duplicates byte 1 loads and stores as it is, but no field carries it: the reader's lists have 0.
bool FieldsGiveBack(const TPrinter& printer, const TStoredRecord& record) {
  for (size_t i = 0; i < kPrinterListCount; ++i) {
    const TPrnEntryList& list = printer.List(i);
    if (list.Count() > list.Limit() || list.Limit() > kMaxCollectionSize || list.Duplicates) return false;
    if (i == kReserved) continue;
    const bool foreign = list.FirstThat([i](const TPrnEntry& e) {
      const TClass c = EntryClass(e);
      return ListClass(i, c == TClass::kOption) != c;
    }) != nullptr;
    if (foreign) return false;
  }
  std::vector<platform::TError> problems;
  std::vector<platform::TError> warnings;
  return StoreRecord(printer) == record.Bytes &&
         ScanPrinterRecord(std::span(reinterpret_cast<const uint8_t*>(record.Bytes.data()), record.Bytes.size()), 0,
                           record.Key, problems, warnings);
}

// The same printer as a toml++ table, which the reader compares with a table that carries
// record-bytes.
bool PrinterTable(const TStoredRecord& record, toml::table& t);

toml::table EntryTable(const TPrnEntry& e, bool withClass) {
  struct TTableSink {
    toml::table& t;
    void String(std::string_view key, std::string text) { t.insert(key, std::move(text)); }
    void Number(std::string_view key, double value) { t.insert(key, value); }
    void Integer(std::string_view key, int64_t value) { t.insert(key, value); }
    void Bool(std::string_view key, bool value) { t.insert(key, value); }
  };
  toml::table t;
  TTableSink sink{t};
  ExportFields(e, sink);
  if (withClass) t.insert("class", std::string(Info(EntryClass(e)).Name));
  return t;
}

// ---- printers: the text ----
//
// The text is laid out as toml++'s formatter lays out the same table (format flags: unicode
// strings, indented array elements), so that it stays as earlier versions wrote it:
// - keys in byte order; a key of letters, digits, "-" and "_" only stands bare, any other is
//   quoted like a string;
// - strings in double quotes, with \" \\ \b \t \n \f \r, \u00XX (upper-case digits) for the
//   other control characters and \u007F for DEL; every other character as it is (the texts are
//   code-page-437 glyphs, which hold none of the line separators toml++ escapes besides);
// - numbers in decimal, pitches in the shortest form that reads back as the same double, with
//   ".0" added when that form has neither a point nor an exponent;
// - an inline table as "{ k = v, ... }", an array as "[ a, b ]" unless toml++'s estimate of its
//   columns reaches 120: then one element a line, indented by four blanks, "]" on a line of
//   its own.

constexpr size_t kLineWrapColumns = 120;
constexpr std::string_view kArrayIndent = "    ";

// A value's text, and its width as toml++ estimates it to decide on the layout of an array.
struct TValue {
  std::string Text;
  size_t Columns;
};

// A key and its value.
struct TField {
  std::string_view Key;
  TValue Value;
};

void AppendEscaped(std::string& out, std::string_view utf8) {
  out += '"';
  for (size_t i = 0; i < utf8.size(); ++i) {
    // A run of bytes that stand for themselves goes at once.
    size_t plain = i;
    while (plain < utf8.size() && static_cast<uint8_t>(utf8[plain]) >= 0x20 && utf8[plain] != '"' &&
           utf8[plain] != '\\' && utf8[plain] != '\x7F') {
      ++plain;
    }
    out.append(utf8, i, plain - i);
    if (plain == utf8.size()) break;
    i = plain;
    switch (utf8[i]) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:  // the other control characters and DEL
        out += "\\u00";
        AppendHexPair(out, static_cast<uint8_t>(utf8[i]));
    }
  }
  out += '"';
}

TValue StringField(std::string_view utf8) {
  TValue v{{}, utf8.size() + 2};
  AppendEscaped(v.Text, utf8);
  return v;
}

TValue IntegerField(int64_t value) {
  size_t columns = 1;
  if (value != 0) {
    const bool negative = value < 0;
    columns = (negative ? 1u : 0u) +
              static_cast<size_t>(std::log10(static_cast<double>(negative ? -value : value))) + 1u;
  }
  return {std::to_string(value), columns};
}

TValue BoolField(bool value) { return {value ? "true" : "false", 5}; }

TValue NumberField(double value) {
  char buffer[64];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  TValue v{std::string(buffer, end.ptr), 3};
  if (v.Text.find_first_of(".eE") == std::string::npos) v.Text += ".0";
  if (value != 0.0) {
    // toml++ counts whole digits through a conversion of the logarithm to an unsigned size,
    // which wraps below 0.1; it is taken through a signed one here to give the same count.
    const double magnitude = std::fabs(value);
    v.Columns = 2u + (value < 0.0 ? 1u : 0u) +
                static_cast<size_t>(static_cast<int64_t>(std::log10(magnitude))) + 1u;
  }
  return v;
}

void AppendKey(std::string& out, std::string_view key) {
  const bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
  if (bare) {
    out += key;
  } else {
    AppendEscaped(out, key);
  }
}

void SortFields(std::vector<TField>& fields) {
  std::sort(fields.begin(), fields.end(), [](const TField& a, const TField& b) { return a.Key < b.Key; });
}

// An inline table; toml++ stops counting once the estimate reaches the line width.
TValue InlineTable(std::vector<TField> fields) {
  SortFields(fields);
  TValue v{"{ ", 3};
  size_t length = 4;
  for (const TField& f : fields) length += f.Key.size() + f.Value.Text.size() + 5;
  v.Text.reserve(length);
  bool counting = true;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) v.Text += ", ";
    AppendKey(v.Text, fields[i].Key);
    v.Text += " = ";
    v.Text += fields[i].Value.Text;
    if (counting) {
      v.Columns += fields[i].Key.size() + fields[i].Value.Columns + 2;
      counting = v.Columns < kLineWrapColumns;
    }
  }
  v.Text += " }";
  return v;
}

TValue Array(const std::vector<TValue>& elements) {
  size_t columns = 3;
  for (const TValue& e : elements) {
    columns += e.Columns + 2;
    if (columns >= kLineWrapColumns) break;
  }
  const bool multiline = columns >= kLineWrapColumns;
  TValue v{"[", columns};
  size_t length = 3;
  for (const TValue& e : elements) length += e.Text.size() + kArrayIndent.size() + 2;
  v.Text.reserve(length);
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) v.Text += ',';
    if (multiline) {
      v.Text += '\n';
      v.Text += kArrayIndent;
    } else {
      v.Text += ' ';
    }
    v.Text += elements[i].Text;
  }
  v.Text += multiline ? "\n]" : " ]";
  return v;
}

TValue EntryValue(const TPrnEntry& e, bool withClass) {
  struct TFieldSink {
    std::vector<TField>& fields;
    void String(std::string_view key, std::string_view text) { fields.push_back({key, StringField(text)}); }
    void Number(std::string_view key, double value) { fields.push_back({key, NumberField(value)}); }
    void Integer(std::string_view key, int64_t value) { fields.push_back({key, IntegerField(value)}); }
    void Bool(std::string_view key, bool value) { fields.push_back({key, BoolField(value)}); }
  };
  std::vector<TField> fields;
  fields.reserve(8);  // the most an entry has
  TFieldSink sink{fields};
  ExportFields(e, sink);
  if (withClass) fields.push_back({"class", StringField(Info(EntryClass(e)).Name)});
  return InlineTable(std::move(fields));
}

// Appends the table of one printer, "[printer."NAME"]" and a line per key; false when record
// holds no printer.
bool AppendPrinter(const TStoredRecord& record, std::string& text) {
  const std::unique_ptr<TPrinter> printer = LoadRecord(record.Bytes);
  if (!printer) return false;
  std::vector<TField> fields;
  std::vector<TField> capacity;
  std::vector<TField> growth;
  fields.push_back({"version", IntegerField(printer->Version)});
  for (size_t i = 0; i < kPrinterListCount; ++i) {
    const TPrnEntryList& list = printer->List(i);
    if (list.Limit() != std::max<int>(list.Count(), 1)) capacity.push_back({kListKeys[i], IntegerField(list.Limit())});
    if (list.Delta != 1) growth.push_back({kListKeys[i], IntegerField(list.Delta)});
    if (list.Count() == 0) continue;
    std::vector<TValue> entries;
    entries.reserve(static_cast<size_t>(list.Count()));
    list.ForEach([&](const TPrnEntry& e) { entries.push_back(EntryValue(e, i == kReserved)); });
    fields.push_back({kListKeys[i], Array(entries)});
  }
  if (!capacity.empty()) fields.push_back({"capacity", InlineTable(std::move(capacity))});
  if (!growth.empty()) fields.push_back({"growth", InlineTable(std::move(growth))});
  if (!FieldsGiveBack(*printer, record)) fields.push_back({"record-bytes", StringField(ToHex(record.Bytes))});
  SortFields(fields);
  text += "\n[printer.";
  AppendKey(text, NameText(record.Key));
  text += "]\n";
  for (const TField& field : fields) {
    AppendKey(text, field.Key);
    text += " = ";
    text += field.Value.Text;
    text += '\n';
  }
  return true;
}

// ---- printers: reading ----

// The printer named `key` (its bytes) described by t.
TStoredRecord ReadPrinter(const toml::table& t, std::string key) {
  static constexpr std::string_view kPrinterKeys[] = {"version", "capacity", "growth", "record-bytes", "fonts",
                                                      "modes",   "feeders",  "chars",  "others",       "reserved"};
  AllowOnly(t, kPrinterKeys, "a printer");
  TStoredRecord record{std::move(key), {}};
  // With record-bytes the stored record is taken as it is, and the other fields serve to check it:
  // they are generated anew from the bytes and compared with the text.
  if (const toml::node* hex = t.get("record-bytes")) {
    record.Bytes = FromHex(*hex, "record-bytes");
    toml::table described;
    if (!PrinterTable(record, described)) Fail(*hex, "record-bytes hold no printer record");
    // Compares keys and values, not layout. described has record-bytes just when the fields alone
    // do not reproduce the record, and in the form ToHex writes. A record-bytes key added by hand
    // to a printer that does not need it, or typed in small letters, is therefore refused.
    if (described != t) {
      Fail(*hex, "the printer's fields do not describe its record-bytes (change both, or remove record-bytes)");
    }
  } else {
    TPrinter printer;
    if (const toml::node* version = t.get("version")) {
      // The range keeps the cast exact. Without the key the printer keeps the version its
      // constructor set.
      printer.Version = static_cast<uint16_t>(IntegerValue(*version, "version", 0, 65535));
    }
    for (size_t i = 0; i < kPrinterListCount; ++i) {
      if (const toml::node* list = t.get(kListKeys[i])) ReadList(*list, i, printer.List(i));
    }
    std::array<int64_t, kPrinterListCount> capacity{};
    std::array<int64_t, kPrinterListCount> growth{};
    for (size_t i = 0; i < kPrinterListCount; ++i) {
      // These defaults must match the conditions under which PrinterTable leaves capacity and
      // growth out: a list of 5 has room for 5, an empty one for 1, and growth is 1.
      capacity[i] = std::max<int64_t>(printer.List(i).Count(), 1);
      growth[i] = 1;
    }
    ReadListNumbers(t, "capacity", printer, capacity);
    ReadListNumbers(t, "growth", printer, growth);
    for (size_t i = 0; i < kPrinterListCount; ++i) {
      // Set after the entries are in, so that the record holds the capacity given by the text and
      // not the one the insertions led to.
      printer.List(i).SetLimit(static_cast<int>(capacity[i]));
      printer.List(i).Delta = static_cast<int16_t>(growth[i]);
    }
    record.Bytes = StoreRecord(printer);
  }
  std::vector<platform::TError> problems;
  std::vector<platform::TError> warnings;
  // Records from both branches pass this scan, so fields that build an invalid record are reported
  // at the printer's place in the text. Warnings are collected but do not stop the import.
  if (!ScanPrinterRecord(std::span(reinterpret_cast<const uint8_t*>(record.Bytes.data()), record.Bytes.size()), 0,
                         record.Key, problems, warnings)) {
    Fail(t, problems.empty() ? "the printer record is not valid" : problems.front().Message);
  }
  return record;
}

bool PrinterTable(const TStoredRecord& record, toml::table& t) {
  const std::unique_ptr<TPrinter> printer = LoadRecord(record.Bytes);
  if (!printer) return false;
  t.insert("version", static_cast<int64_t>(printer->Version));
  toml::table capacity;
  toml::table growth;
  capacity.is_inline(true);
  growth.is_inline(true);
  for (size_t i = 0; i < kPrinterListCount; ++i) {
    const TPrnEntryList& list = printer->List(i);
    if (list.Limit() != std::max<int>(list.Count(), 1)) capacity.insert(kListKeys[i], static_cast<int64_t>(list.Limit()));
    if (list.Delta != 1) growth.insert(kListKeys[i], static_cast<int64_t>(list.Delta));
    if (list.Count() == 0) continue;
    toml::array entries;
    list.ForEach([&](const TPrnEntry& e) {
      toml::table entry = EntryTable(e, i == kReserved);
      entry.is_inline(true);
      entries.push_back(std::move(entry));
    });
    t.insert(kListKeys[i], std::move(entries));
  }
  if (!capacity.empty()) t.insert("capacity", std::move(capacity));
  if (!growth.empty()) t.insert("growth", std::move(growth));
  if (!FieldsGiveBack(*printer, record)) t.insert("record-bytes", ToHex(record.Bytes));
  return true;
}

// A file name as it may stand in a comment line: control characters and bytes that are not
// UTF-8 become "?".
std::string CommentText(std::string_view name) {
  std::string out;
  while (!name.empty()) {
    const platform::Utf8Char c = platform::DecodeUtf8(name);
    // A line break in a file name would end the comment, and the rest of the name would be parsed
    // as TOML.
    const bool printable = c.status == platform::Utf8Char::Complete && c.codepoint >= 0x20 && c.codepoint != 0x7F;
    out += printable ? std::string(name.substr(0, static_cast<size_t>(c.length))) : "?";
    // A faulty byte is passed over singly, so the loop moves on whatever the name holds.
    name.remove_prefix(c.status == platform::Utf8Char::Complete ? static_cast<size_t>(c.length) : 1);
  }
  return out;
}

}  // namespace

bool WriteExportText(std::span<const TStoredRecord> records, std::string_view source, const TTextSink& sink,
                     std::string& what) {
  std::string text = "# The printers of " + CommentText(source) + ", exported by varnex-db.\n" +
                     "# The format is described in varnex-db(1); varnex-db import reads it back.\n" +
                     "format = " + std::to_string(kFormat) + "\n";
  for (const TStoredRecord& record : records) {
    if (!AppendPrinter(record, text)) {
      what = "printer " + QuotedName(record.Key) + " does not hold a printer record";
      return false;
    }
    if (text.size() >= kExportPiece) {
      if (!sink(text)) return false;
      text.clear();
    }
  }
  return sink(text);
}

namespace {

// A mistake found by a worker at `where` in a piece whose first line is linesBefore + 1.
TTextError TextError(const toml::source_position& where, int linesBefore, std::string what) {
  return {static_cast<int>(where.line) + linesBefore, static_cast<int>(where.column), std::move(what)};
}

// A printer of a piece as a worker has read it; what asks for text order (the count, a printer
// met twice) is left to the reader's thread.
struct TPieceRecord {
  TTextError Name;           // where its name stands (What empty)
  TTextError Table;          // where its table begins (What empty)
  std::string Spelling;      // the name as it is written
  TStoredRecord Record;      // its key, and its bytes when Fault is empty
  TTextError Fault;          // its first mistake, What empty when none
  bool NameFailed = false;   // Fault is in the name: nothing of the table was read
};

// What a worker read of one piece: a mistake of the piece as a whole, or its printers, up to the
// first one with a mistake.
struct TPieceResult {
  TTextError Fault;
  std::vector<TPieceRecord> Printers;
};

// Consecutive pieces read by one worker: the pieces' text copied out of the splitter's buffer,
// and, once Done, what was read of them, up to the first piece with a mistake.
struct TJob {
  struct TPiece {
    size_t Offset;
    size_t Size;
    int Line;
    bool First;  // the first piece of the text, which holds the format line
  };
  std::string Text;
  std::vector<TPiece> Pieces;
  std::vector<TPieceResult> Results;
  bool Done = false;  // under the reader's mutex
};

// Pieces go to the workers in jobs of about this much text, so that handing them over costs little
// beside reading them.
constexpr size_t kJobText = size_t{64} << 10;
// The text in flight between the splitter and the records handed out: what bounds the memory of
// the workers' pieces and records, however long the text.
constexpr size_t kTextInFlight = size_t{4} << 20;

void ReadPieceText(std::string_view text, int line, bool first, TPieceResult& result) {
  const int linesBefore = line - 1;
  try {
    const toml::table document = toml::parse(text);
    static constexpr std::string_view kDocumentKeys[] = {"format", "printer"};
    AllowOnly(document, kDocumentKeys, "the text");
    const toml::node* format = document.get("format");
    if (first) {
      if (format == nullptr) {
        throw TTextFault{{1, 1}, "no format key: this is not a varnex-db export (it begins with format = 1)"};
      }
      if (IntegerValue(*format, "format", 0, INT64_MAX) != kFormat) {
        Fail(*format,
             "format " + std::to_string(format->as_integer()->get()) + " is not known (this varnex-db reads format 1)");
      }
    } else if (format != nullptr) {
      Fail(*format, "format is given once, before the first table");
    }
    const toml::node* printers = document.get("printer");
    if (printers == nullptr) return;
    const toml::table* table = printers->as_table();
    if (table == nullptr) Fail(*printers, "printer must hold the printers, each under [printer.\"NAME\"]");
    for (auto&& [name, node] : *table) {
      TPieceRecord& printer = result.Printers.emplace_back();
      printer.Name = TextError(name.source().begin, linesBefore, {});
      printer.Table = TextError(node.source().begin, linesBefore, {});
      printer.Spelling = name.str();
      try {
        printer.Record.Key = Cp437(name.source(), "the printer name", name.str());
        if (printer.Record.Key.size() > kMaxString) {
          Fail(name.source(), "the printer name is longer than 255 characters");
        }
      } catch (const TTextFault& fault) {
        printer.Fault = TextError(fault.Where, linesBefore, fault.What);
        printer.NameFailed = true;
        return;
      }
      try {
        printer.Record = ReadPrinter(TableValue(node, "a printer"), std::move(printer.Record.Key));
      } catch (const TTextFault& fault) {
        printer.Fault = TextError(fault.Where, linesBefore, fault.What);
        return;
      }
    }
  } catch (const toml::parse_error& e) {
    result.Fault = TextError(e.source().begin, linesBefore, std::string(e.description()));
  } catch (const TTextFault& fault) {
    result.Fault = TextError(fault.Where, linesBefore, fault.What);
  }
}

bool Faulty(const TPieceResult& result) {
  return !result.Fault.What.empty() || (!result.Printers.empty() && !result.Printers.back().Fault.What.empty());
}

void ReadJob(TJob& job) {
  for (const TJob::TPiece& piece : job.Pieces) {
    ReadPieceText(std::string_view(job.Text).substr(piece.Offset, piece.Size), piece.Line, piece.First,
                  job.Results.emplace_back());
    if (Faulty(job.Results.back())) return;
  }
}

}  // namespace

// The reader's thread takes the pieces from the splitter (whose guard so sees the text in order),
// hands them in jobs to workers that parse and check them, and takes the jobs back in text order
// to count the printers, find a printer met twice and hand the records out. A worker is started
// whenever a job waits and no worker is free, up to one a processor.
struct TExportTextReader::TState {
  explicit TState(TTableSplitter& text)
      : Text(text), MaxWorkers(std::max(1u, std::thread::hardware_concurrency())) {}

  ~TState() {
    {
      std::lock_guard lock(Mutex);
      Stopping = true;
    }
    WorkReady.notify_all();
    for (std::thread& worker : Workers) worker.join();
  }

  // Where a printer was first met: its line in the text, and the name as it was written there.
  struct TSeen {
    int Line;
    std::string Spelling;
  };

  TTableSplitter& Text;
  const size_t MaxWorkers;
  bool Ended = false;    // the splitter has given its last piece
  TTextError EndError;   // why it has, What empty at the end of the text
  bool FirstGiven = false;
  size_t TextInFlight = 0;
  std::deque<std::unique_ptr<TJob>> InFlight;  // in text order
  std::unique_ptr<TJob> Current;               // the job whose records are handed out
  size_t NextPiece = 0;
  size_t NextPrinter = 0;
  std::map<std::string, TSeen> Seen;
  size_t Count = 0;
  TTextError Mistake;  // the first mistake; What empty until there is one

  std::mutex Mutex;
  std::condition_variable WorkReady;
  std::condition_variable JobDone;
  std::deque<TJob*> Waiting;  // jobs no worker has taken yet
  size_t Idle = 0;            // workers waiting for a job
  bool Stopping = false;
  std::vector<std::thread> Workers;

  void Work() {
    std::unique_lock lock(Mutex);
    for (;;) {
      ++Idle;
      WorkReady.wait(lock, [this] { return Stopping || !Waiting.empty(); });
      --Idle;
      if (Stopping) return;
      TJob* job = Waiting.front();
      Waiting.pop_front();
      lock.unlock();
      ReadJob(*job);
      lock.lock();
      job->Done = true;
      JobDone.notify_one();
    }
  }

  // Hands the splitter's pieces to the workers until the text in flight fills its window.
  void Fill() {
    while (!Ended && TextInFlight < kTextInFlight) {
      auto job = std::make_unique<TJob>();
      TTextPiece piece;
      while (job->Text.size() < kJobText) {
        if (!Text.Next(piece, EndError)) {
          Ended = true;
          break;
        }
        job->Pieces.push_back({job->Text.size(), piece.Text.size(), piece.Line, !FirstGiven});
        job->Text += piece.Text;
        FirstGiven = true;
      }
      if (job->Pieces.empty()) return;
      TextInFlight += job->Text.size();
      std::lock_guard lock(Mutex);
      Waiting.push_back(job.get());
      InFlight.push_back(std::move(job));
      if (Waiting.size() > Idle && Workers.size() < MaxWorkers) {
        Workers.emplace_back([this] { Work(); });
      } else {
        WorkReady.notify_one();
      }
    }
  }

  // The first job in text order, once read; false when none is left.
  bool TakeJob() {
    if (Current) TextInFlight -= Current->Text.size();
    Current.reset();
    Fill();
    if (InFlight.empty()) return false;
    {
      std::unique_lock lock(Mutex);
      JobDone.wait(lock, [this] { return InFlight.front()->Done; });
    }
    Current = std::move(InFlight.front());
    InFlight.pop_front();
    NextPiece = 0;
    NextPrinter = 0;
    return true;
  }

  // The next printer of the jobs, null at the end of the text; a mistake is left in Mistake.
  TPieceRecord* NextRead() {
    for (;;) {
      while (Current && NextPiece < Current->Results.size()) {
        TPieceResult& piece = Current->Results[NextPiece];
        if (!piece.Fault.What.empty()) {
          Mistake = piece.Fault;
          return nullptr;
        }
        if (NextPrinter < piece.Printers.size()) return &piece.Printers[NextPrinter++];
        ++NextPiece;
        NextPrinter = 0;
      }
      if (!TakeJob()) {
        Mistake = EndError;
        return nullptr;
      }
    }
  }

  // printer's record, checked against the printers before it; false with Mistake.
  bool Take(TPieceRecord& printer, TStoredRecord& record) {
    if (Count >= static_cast<size_t>(kMaxCollectionSize)) {
      Mistake = printer.Name;
      Mistake.What = "more than 32767 printers";
      return false;
    }
    if (printer.NameFailed) {
      Mistake = printer.Fault;
      return false;
    }
    // Two texts may stand for one name: some glyphs have look-alikes (Greek beta for sharp s). The
    // same text met again is a table opened again, told where its header stands.
    const auto [it, added] = Seen.emplace(printer.Record.Key, TSeen{printer.Name.Line, printer.Spelling});
    if (!added) {
      Mistake = it->second.Spelling == printer.Spelling ? printer.Table : printer.Name;
      Mistake.What = "printer " + QuotedName(printer.Record.Key) + " is already described at line " +
                     std::to_string(it->second.Line);
      return false;
    }
    if (!printer.Fault.What.empty()) {
      Mistake = printer.Fault;
      return false;
    }
    ++Count;
    record = std::move(printer.Record);
    return true;
  }
};

TExportTextReader::TExportTextReader(TTableSplitter& text) : State(std::make_unique<TState>(text)) {}

TExportTextReader::~TExportTextReader() = default;

bool TExportTextReader::Next(TStoredRecord& record, TTextError& error) {
  TState& s = *State;
  if (s.Mistake.What.empty()) {
    if (TPieceRecord* printer = s.NextRead(); printer != nullptr && s.Take(*printer, record)) return true;
  }
  error = s.Mistake;
  return false;
}

bool ReadExportText(std::string_view text, std::vector<TStoredRecord>& records, TTextError& error) {
  records.clear();
  TTableSplitter pieces(text);
  TExportTextReader reader(pieces);
  TStoredRecord record;
  while (reader.Next(record, error)) records.push_back(std::move(record));
  if (!error.What.empty()) {
    records.clear();
    return false;
  }
  std::sort(records.begin(), records.end(), [](const TStoredRecord& a, const TStoredRecord& b) { return a.Key < b.Key; });
  return true;
}
