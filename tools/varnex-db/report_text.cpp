// The texts of explain, lint and diff.
#include "tools/varnex-db/report_text.h"

#include "platform/cp437.h"
#include "printers/notation.h"

std::string Utf8(std::string_view cp437) { return platform::Cp437ToUtf8(cp437); }

std::string QuotedName(std::string_view cp437) {
  std::string out(1, '"');
  out += Utf8(cp437);
  out += '"';
  return out;
}

std::string QuotedCode(std::string_view code) { return QuotedName(CodeToText(code)); }

bool IsFlagged(const TDecoded& item, bool textAllowed) {
  switch (item.Kind) {
    case TDecoded::kCommand:
    case TDecoded::kCompleted: return false;
    case TDecoded::kText: return !textAllowed;
    default: return true;
  }
}

std::string ItemBytes(std::string_view code, const TDecoded& item) {
  return Utf8(CodeToText(code.substr(item.At, item.Length)));
}

std::string ItemMeaning(const TDecoded& item, const TCommandSet& set, bool textAllowed) {
  switch (item.Kind) {
    case TDecoded::kCommand: {
      std::string text = item.Command->Meaning;
      for (size_t i = 0; i < item.Values.size(); ++i) {
        const TParamValue& v = item.Values[i];
        text += (i == 0 ? " (" : ", ") + (v.Name == "#" ? std::string("value") : v.Name) + " = " +
                (v.Text.empty() ? "none" : v.Text);
      }
      return item.Values.empty() ? text : text + ")";
    }
    case TDecoded::kCompleted:
      return item.Command->Meaning + "; the printing program adds the value";
    case TDecoded::kCutShort:
      return item.Command != nullptr ? "cut short: " + item.Command->Meaning + " needs more bytes"
                                     : "cut short: the command is missing its last bytes";
    case TDecoded::kText: return textAllowed ? "text" : "text, which no command of " + set.Name + " explains";
    case TDecoded::kUnknown: break;
  }
  return "no command of " + set.Name + " explains these bytes";
}
