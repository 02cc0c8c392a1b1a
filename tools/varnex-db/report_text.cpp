// The texts of varnex-db.
#include "tools/varnex-db/report_text.h"

#include "platform/cp437.h"
#include "printers/notation.h"

// Turns CP437 names, raw codes and decoded items into UTF-8 wording for reports. Codes pass
// through CodeToText first, and its result is then converted like any CP437 name.
// AppendItemMeaning adds to the caller's string and takes parameter values from ValueText.
// IsFlagged sorts the same item kinds into findings and harmless ones, so a caller should give
// both the same textAllowed.
std::string Utf8(std::string_view cp437) { return platform::Cp437ToUtf8(cp437); }

// Built piece by piece: GCC 12 warns falsely (-Wrestrict) about "\"" + s + "\"" when optimising.
std::string QuotedName(std::string_view cp437) {
  std::string out(1, '"');
  out += Utf8(cp437);
  out += '"';
  return out;
}

std::string QuotedCode(std::string_view code) { return QuotedName(CodeToText(code)); }

std::string ValueText(const TParamValue& v) {
  if (v.Kind == TPatternPart::kPclValue) return v.Raw.empty() ? "none" : std::string(v.Raw);
  if (v.Kind != TPatternPart::kList) return std::to_string(static_cast<long>(v.Number));
  std::string text;
  for (const char b : v.Raw) {
    if (!text.empty()) text += ' ';
    // The cast keeps bytes from 0x80 up positive where char is signed: 0xFF reads 255, not -1. The
    // bytes 1B 00 give "27 0", and an empty list gives an empty text.
    text += std::to_string(static_cast<uint8_t>(b));
  }
  return text;
}

bool IsFlagged(const TDecoded& item, bool textAllowed) {
  switch (item.Kind) {
    case TDecoded::kCommand:
    case TDecoded::kCompleted: return false;
    case TDecoded::kText: return !textAllowed;
    // Cut-short and unknown items land here, as would a kind added later without a case of its
    // own.
    default: return true;
  }
}

std::string ItemBytes(std::string_view code, const TDecoded& item) {
  return Utf8(CodeToText(code.substr(item.At, item.Length)));
}

void AppendItemMeaning(std::string& text, const TDecoded& item, const TCommandSet& set, bool textAllowed) {
  switch (item.Kind) {
    case TDecoded::kCommand: {
      text += item.Command->Meaning;
      bool first = true;
      for (const TParamValue& v : item.Values()) {
        text += first ? " (" : ", ";
        first = false;
        text += v.Kind == TPatternPart::kPclValue ? std::string_view("value") : v.Name;
        text += " = ";
        text += ValueText(v);
      }
      // The loop's first pass writes the opening bracket, so this relies on ParamCount being
      // nonzero exactly when Values() yields something.
      if (item.ParamCount != 0) text += ')';
      return;
    }
    case TDecoded::kCompleted:
      text += item.Command->Meaning;
      text += "; the printing program adds the value";
      return;
    case TDecoded::kCutShort:
      // Command can be null for a cut-short item, so this must come before Meaning is read.
      if (item.Command == nullptr) {
        text += "cut short: the command is missing its last bytes";
        return;
      }
      text += "cut short: ";
      text += item.Command->Meaning;
      text += " needs more bytes";
      return;
    case TDecoded::kText:
      text += "text";
      if (!textAllowed) {
        text += ", which no command of ";
        text += set.Name;
        text += " explains";
      }
      return;
    // The other cases return; this one leaves the switch for the wording below.
    case TDecoded::kUnknown: break;
  }
  text += "no command of ";
  text += set.Name;
  text += " explains these bytes";
}
