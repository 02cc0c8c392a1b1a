// DecodeCode: the code walked from its first byte, each step one command, text run or unknown
// byte (see code_decoder.h).
#include "tools/varnex-db/code_decoder.h"

#include <algorithm>
#include <charconv>

namespace {

uint8_t At(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }
bool IsText(uint8_t c) { return c >= 0x20 && c != 0x7F; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

struct TMatch {
  size_t Length = 0;    // bytes matched
  bool Whole = false;   // every part matched
  bool AtFirstParameter = false;  // cut short right before the first parameter
  std::array<TParamValue, kMaxPatternParams> Params;
  size_t ParamCount = 0;
};

// def matched against code from at, into m: false when a byte differs or a value is not accepted.
// The first known parts of def, all fixed bytes, are known to match.
bool Match(const TCommandDef& def, std::string_view code, size_t at, size_t known, TMatch& m) {
  m.ParamCount = 0;
  m.Whole = false;
  m.AtFirstParameter = false;
  size_t pos = at + known;
  const std::vector<TPatternPart>& parts = def.Pattern;
  for (size_t k = known; k < parts.size(); ++k) {
    const TPatternPart& part = parts[k];
    const auto cutShort = [&] {
      m.Length = code.size() - at;
      m.AtFirstParameter = pos == code.size() && k == def.FixedPrefix() && k < parts.size();
      return true;
    };
    switch (part.Kind) {
      case TPatternPart::kFixed:
        if (pos >= code.size()) return cutShort();
        if (At(code, pos) != part.Fixed) return false;
        ++pos;
        break;
      case TPatternPart::kByte:
      case TPatternPart::kWord:
      case TPatternPart::kDigits: {
        if (pos + part.Width() > code.size()) {
          // Digits already there must still be digits.
          for (size_t i = pos; part.Kind == TPatternPart::kDigits && i < code.size(); ++i) {
            if (!IsDigit(At(code, i))) return false;
          }
          return cutShort();
        }
        double value = 0;
        if (part.Kind == TPatternPart::kByte) {
          value = At(code, pos);
        } else if (part.Kind == TPatternPart::kWord) {
          value = At(code, pos) + 256.0 * At(code, pos + 1);
        } else {
          for (size_t i = 0; i < part.Width(); ++i) {
            if (!IsDigit(At(code, pos + i))) return false;
            value = value * 10 + (At(code, pos + i) - '0');
          }
        }
        if (!part.Accepts(value)) return false;
        m.Params[m.ParamCount++] = {part.Name, part.Kind, value, code.substr(pos, part.Width())};
        pos += part.Width();
        break;
      }
      case TPatternPart::kList: {
        const size_t end = code.find(static_cast<char>(parts[k + 1].Fixed), pos);
        if (end == std::string_view::npos) return cutShort();
        m.Params[m.ParamCount++] = {part.Name, part.Kind, static_cast<double>(end - pos), code.substr(pos, end - pos)};
        pos = end;
        break;
      }
      case TPatternPart::kPclValue: return false;  // PCL commands are read by their structure
    }
  }
  m.Length = pos - at;
  m.Whole = true;
  return true;
}

// The command at code[at] among the set's candidates, when one matches or is cut short there,
// pushed onto items. Returns its length, 0 when there is none.
size_t Command(std::string_view code, size_t at, const TCommandSet& set, std::string_view completes,
               std::vector<TDecoded>& items) {
  // The longest whole match so far is kept in one of two matches, the other one tried next.
  std::array<TMatch, 2> matches;
  TMatch* trying = &matches[0];
  const TMatch* whole = nullptr;
  const TCommandDef* wholeDef = nullptr;
  const TCommandDef* cutDef = nullptr;
  TDecoded::TKind cutKind = TDecoded::kCutShort;
  size_t cutLength = 0;
  bool cutAtParameter = false;
  const TCommandSet::TCandidates candidates = set.Candidates(code.substr(at));
  for (const TCommandDef* def : candidates.Defs) {
    if (!Match(*def, code, at, candidates.Matched, *trying)) continue;
    if (trying->Whole) {
      if (whole == nullptr || trying->Length > whole->Length) {
        whole = trying;
        wholeDef = def;
        trying = trying == &matches[0] ? &matches[1] : &matches[0];
      }
    } else if (trying->AtFirstParameter && !completes.empty() && def->Completes == completes) {
      if (cutDef == nullptr || cutKind != TDecoded::kCompleted) {
        cutDef = def;
        cutKind = TDecoded::kCompleted;
        cutLength = trying->Length;
      }
    } else if (cutDef == nullptr || (cutKind == TDecoded::kCutShort && trying->AtFirstParameter && !cutAtParameter)) {
      // Of commands cut short, one whose fixed bytes are all there tells most.
      cutDef = def;
      cutLength = trying->Length;
      cutAtParameter = trying->AtFirstParameter;
    }
  }
  if (whole != nullptr) {
    TDecoded& d = items.emplace_back(TDecoded::kCommand, at, whole->Length, wholeDef);
    std::copy_n(whole->Params.begin(), whole->ParamCount, d.Params.begin());
    d.ParamCount = whole->ParamCount;
    return whole->Length;
  }
  if (cutDef != nullptr) items.emplace_back(cutKind, at, cutLength, cutDef);
  return cutDef != nullptr ? cutLength : 0;
}

// The PCL sequence at code[at] (ESC and a parameterized character of the set): one item per
// value and parameter character, the first with the sequence's start. Returns where it ends.
size_t PclSequence(std::string_view code, size_t at, const TCommandSet& set, std::string_view completes,
                   std::vector<TDecoded>& items) {
  const uint8_t parameterized = At(code, at + 1);
  size_t pos = at + 2;
  uint8_t group = 0;
  if (pos < code.size() && At(code, pos) >= 0x60 && At(code, pos) <= 0x7E) group = At(code, pos++);
  size_t start = at;
  if (pos == code.size()) {
    // Cut short before its first value: the general code the printing program completes.
    TDecoded d(TDecoded::kCutShort, at, pos - at, nullptr);
    for (const TCommandDef* def : set.PclGroup(parameterized, group)) {
      if (!completes.empty() && def->Completes == completes) d = TDecoded(TDecoded::kCompleted, at, pos - at, def);
    }
    items.push_back(std::move(d));
    return pos;
  }
  while (true) {
    const size_t valueAt = pos;
    if (pos < code.size() && (At(code, pos) == '+' || At(code, pos) == '-')) ++pos;
    while (pos < code.size() && (IsDigit(At(code, pos)) || At(code, pos) == '.')) ++pos;
    const std::string_view text = code.substr(valueAt, pos - valueAt);
    if (pos == code.size()) {
      items.emplace_back(TDecoded::kCutShort, start, pos - start, nullptr);
      return pos;
    }
    const uint8_t c = At(code, pos);
    const bool combined = c >= 0x60 && c <= 0x7E;
    if (!combined && !(c >= 0x40 && c <= 0x5E)) {
      // Not a parameter character: the sequence is broken off here.
      items.emplace_back(TDecoded::kUnknown, start, pos - start, nullptr);
      return pos;
    }
    ++pos;
    double number = 0;
    const char* digits = text.data() + (text.starts_with('+') ? 1 : 0);
    std::from_chars(digits, text.data() + text.size(), number);
    TDecoded d(TDecoded::kUnknown, start, pos - start);
    d.ParamCount = 1;
    d.Params[0] = {"#", TPatternPart::kPclValue, number, text};
    const uint8_t parameter = combined ? static_cast<uint8_t>(c - 0x20) : c;
    for (const TCommandDef* def : set.PclCommands(PclKey(parameterized, group, parameter))) {
      const TPatternPart& value = def->Pattern[def->Pattern.size() - 2];
      if (value.Accepts(number)) {
        d.Kind = TDecoded::kCommand;
        d.Command = def;
        break;
      }
    }
    // A combined sequence that ends before its closing (upper-case) parameter character.
    if (combined && pos == code.size()) d.Kind = TDecoded::kCutShort;
    items.push_back(std::move(d));
    if (!combined || pos == code.size()) return pos;
    start = pos;
  }
}

}  // namespace

const TParamValue* TDecoded::Value(std::string_view name) const {
  for (const TParamValue& v : Values()) {
    if (v.Name == name) return &v;
  }
  return nullptr;
}

std::vector<TDecoded> DecodeCode(std::string_view code, const TCommandSet& set, std::string_view completes) {
  std::vector<TDecoded> items;
  DecodeCode(code, set, completes, items);
  return items;
}

void DecodeCode(std::string_view code, const TCommandSet& set, std::string_view completes,
                std::vector<TDecoded>& items) {
  items.clear();
  size_t pos = 0;
  while (pos < code.size()) {
    const uint8_t b = At(code, pos);
    if (b == kEsc && pos + 1 < code.size() && set.PclIntroducer(At(code, pos + 1))) {
      pos = PclSequence(code, pos, set, completes, items);
      continue;
    }
    if (const size_t length = Command(code, pos, set, completes, items)) {
      pos += length;
      continue;
    }
    if (IsText(b)) {
      if (!items.empty() && items.back().Kind == TDecoded::kText) {
        ++items.back().Length;
      } else {
        items.emplace_back(TDecoded::kText, pos, 1, nullptr);
      }
      ++pos;
      continue;
    }
    // Control bytes after bytes no command explains belong to them (the parameters of an
    // unknown command).
    if (b != kEsc && !items.empty() && items.back().Kind == TDecoded::kUnknown &&
        items.back().At + items.back().Length == pos) {
      ++items.back().Length;
      ++pos;
      continue;
    }
    // ESC at the very end begins a command that never comes.
    const bool lastEscape = b == kEsc && pos + 1 == code.size();
    const size_t length = b == kEsc && !lastEscape ? 2 : 1;
    items.emplace_back(lastEscape ? TDecoded::kCutShort : TDecoded::kUnknown, pos, length, nullptr);
    pos += length;
  }
}

size_t DecodedBytes(const std::vector<TDecoded>& items) {
  size_t n = 0;
  for (const TDecoded& d : items) {
    if (d.Kind == TDecoded::kCommand || d.Kind == TDecoded::kCompleted) n += d.Length;
  }
  return n;
}
