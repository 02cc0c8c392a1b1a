// LintPrinter: the findings of one printer's codes.
#include "tools/varnex-db/code_lint.h"

#include <cmath>
#include <cstdio>

#include "tools/varnex-db/report_text.h"

namespace {

// Turns a printer's codes into findings, in the order of the codes. LintPrinter decodes each
// non-empty code and reports its flagged items, then compares an off code with its on code, and a
// font's code with the font's pitch and with the fonts before it. PitchInForce works out that
// pitch from the same decoded items, so nothing is decoded twice. The findings keep pointers into
// codes, so that vector must outlive them unchanged.
constexpr double kPitchTolerance = 0.01;  // relative

std::string Cpi(double cpi) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", cpi);
  return text;
}

// The code that must not be empty: a font's code, a mode's on code, every plain code.
bool IsMainCode(const TPrinterCode& c) { return c.Field == "code" || c.Field == "on"; }

}  // namespace

std::optional<TPitchInForce> PitchInForce(const std::vector<TDecoded>& items, const TCommandSet& set) {
  std::optional<double> pitch;
  const TCondensedRule* condensed = nullptr;
  std::optional<size_t> at;
  for (const TDecoded& item : items) {
    // A cut-short command lacks part of its bytes and a completed one gets its value only at print
    // time, so neither can decide a pitch.
    if (item.Kind != TDecoded::kCommand) continue;
    const TCommandDef& def = *item.Command;
    const TPitchRule& rule = def.Pitch;
    if (rule.Kind == TPitchRule::kFixed) pitch = rule.Number;
    if (rule.Kind == TPitchRule::kValue && item.ParamCount > 0) pitch = item.Params[0].Number;
    if (rule.Kind == TPitchRule::kDivided) {
      const TParamValue* divisor = item.Value(rule.Param);
      // With 360/m and m = 36 this gives 10 cpi; m = 0 leaves the earlier pitch standing and
      // avoids a division by zero.
      if (divisor != nullptr && divisor->Number > 0) pitch = rule.Number / divisor->Number;
    }
    if (def.Condensed.Kind == TCondensedRule::kOn) condensed = &def.Condensed;
    if (def.Condensed.Kind == TCondensedRule::kOff) condensed = nullptr;
    if (rule.Kind != TPitchRule::kNone || def.Condensed.Kind != TCondensedRule::kNone) at = item.At;
  }
  if (!at) return std::nullopt;
  const double base = pitch.value_or(set.PowerOnPitch);
  if (condensed == nullptr) return TPitchInForce{base, *at};
  // For ESC M SI under escp the base is 12 and the matching entry gives 20. A base that no entry
  // matches ends in nullopt, and LintPrinter then skips the pitch check.
  for (const auto& [from, to] : condensed->From) {
    if (std::fabs(from - base) < kPitchTolerance * from) return TPitchInForce{to, *at};
  }
  return std::nullopt;
}

std::vector<TLintFinding> LintPrinter(const std::vector<TPrinterCode>& codes, const TCommandSet& set) {
  std::vector<TLintFinding> findings;
  std::vector<const TPrinterCode*> fontCodes;
  for (const TPrinterCode& c : codes) {
    if (c.Bytes.empty()) {
      if (IsMainCode(c)) findings.push_back({&c, std::nullopt, "the code is empty"});
      if (c.Field == "off") findings.push_back({&c, std::nullopt, "the mode has no off code"});
      continue;
    }
    const std::vector<TDecoded> items = DecodeCode(c.Bytes, set, c.Completes);
    const bool textAllowed = c.List == kCharsList;
    for (const TDecoded& item : items) {
      if (IsFlagged(item, textAllowed)) {
        std::string what = ItemBytes(c.Bytes, item) + ": ";
        AppendItemMeaning(what, item, set, textAllowed);
        findings.push_back({&c, item.At, std::move(what)});
      }
    }
    // The cast relies on the field "off" occurring only with mode entries; an empty off code has
    // already left the loop body above.
    if (c.Field == "off" && static_cast<const TPrnMode*>(c.Entry)->OnCode == c.Bytes) {
      findings.push_back({&c, std::nullopt, "the off code is the on code " + QuotedCode(c.Bytes)});
    }
    if (c.List != kFontsList || c.Field != "code") continue;
    const auto* font = static_cast<const TPrnFont*>(c.Entry);
    if (const std::optional<TPitchInForce> p = PitchInForce(items, set)) {
      const double cpi = font->Cpi.ToDouble();
      if (std::fabs(p->Cpi - cpi) > kPitchTolerance * p->Cpi) {
        findings.push_back({&c, p->At, "the code selects " + Cpi(p->Cpi) + " cpi, the font's pitch is " + Cpi(cpi)});
      }
    }
    // The search stops at the first match, so a third copy still gives one finding, which names
    // the earliest font.
    for (const TPrinterCode* earlier : fontCodes) {
      if (earlier->Bytes == c.Bytes) {
        findings.push_back({&c, std::nullopt, "the same code as font " + QuotedName(earlier->Entry->Name)});
        break;
      }
    }
    fontCodes.push_back(&c);
  }
  return findings;
}
