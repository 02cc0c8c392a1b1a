// TCommandSet: one printer command set as its table (command_sets/*.txt, whose format
// command_sets/ascii.txt describes) gives it: each command's byte pattern with its parameters,
// its meaning, the pitch it fixes and the general code it completes.
//
// A set's commands are its own in table order, then those of the sets it includes, so its own
// line for a pattern comes before an included one. A pattern starts with a fixed byte. PCL
// commands (ESC, a parameterized character 21h-2Fh, an optional group character 60h-7Eh, the
// value #, a parameter character 40h-5Eh) are kept apart, found by their three characters, as a
// PCL sequence may combine several of them after one ESC.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/error.h"

inline constexpr uint8_t kEsc = 27;

// The most parameters one pattern has.
inline constexpr size_t kMaxPatternParams = 4;

// One element of a pattern.
struct TPatternPart {
  enum TKind : uint8_t {
    kFixed,   // the byte Fixed
    kByte,    // a one-byte parameter
    kWord,    // a two-byte parameter, low byte first
    kDigits,  // a parameter in Digits ASCII digits
    kList,    // any number of bytes up to the fixed byte after it
    kPclValue,
  };
  TKind Kind = kFixed;
  uint8_t Fixed = 0;
  uint8_t Digits = 0;
  std::string Name;                              // of a parameter, as the table writes it
  std::vector<std::pair<double, double>> Allowed;  // inclusive ranges; empty: any value

  // Inline, as the decoder asks them at every byte it reads.
  bool Accepts(double value) const {
    for (const auto& [lo, hi] : Allowed) {
      if (value >= lo && value <= hi) return true;
    }
    return Allowed.empty();
  }
  // Bytes of a fixed-width element (kFixed, kByte, kWord, kDigits).
  size_t Width() const {
    switch (Kind) {
      case kFixed:
      case kByte: return 1;
      case kWord: return 2;
      case kDigits: return Digits;
      default: return 0;
    }
  }
};

// The pitch a command gives: a number, the PCL value, or a number divided by a parameter.
struct TPitchRule {
  enum TKind : uint8_t { kNone, kFixed, kValue, kDivided } Kind = kNone;
  double Number = 0;  // the pitch (kFixed) or the dividend (kDivided)
  std::string Param;  // the divisor's parameter name (kDivided)
};

// What a command does to condensed type: nothing, on (with the pitch it gives from each
// pitch), or off.
struct TCondensedRule {
  enum TKind : uint8_t { kNone, kOn, kOff } Kind = kNone;
  std::vector<std::pair<double, double>> From;  // pitch -> condensed pitch
};

struct TCommandDef {
  std::string Set;  // the name of the set whose table holds it
  std::vector<TPatternPart> Pattern;
  std::string Meaning;
  TPitchRule Pitch;
  TCondensedRule Condensed;
  std::string Completes;  // the general code's key, or empty

  // The PCL key (parameterized, group and parameter character) of a PCL command.
  bool IsPcl() const;
  uint32_t PclKey() const;
  // The number of bytes before the first parameter.
  size_t FixedPrefix() const;
};

inline uint32_t PclKey(uint8_t parameterized, uint8_t group, uint8_t parameter) {
  return static_cast<uint32_t>(parameterized) << 16 | static_cast<uint32_t>(group) << 8 | parameter;
}

class TCommandSet {
 public:
  std::string Name;
  std::string Title;
  double PowerOnPitch = 10;
  std::vector<const TCommandDef*> Commands;  // own first, then the included sets'

  // The candidates for a command at the start of bytes: those beginning with its first byte
  // (after ESC: with its first two bytes). Matched says how many of their first pattern parts
  // bytes is thereby known to match.
  struct TCandidates {
    std::span<const TCommandDef* const> Defs;
    size_t Matched = 0;
  };
  TCandidates Candidates(std::string_view bytes) const {
    if (bytes.empty()) return {};
    const auto first = static_cast<uint8_t>(bytes[0]);
    if (first != kEsc) return {ByFirst[first], 1};
    if (bytes.size() < 2) return {};
    return {AfterEscape[static_cast<uint8_t>(bytes[1])], 2};
  }
  // The PCL commands of a key, in table order, and whether ch begins PCL sequences after ESC.
  std::span<const TCommandDef* const> PclCommands(uint32_t key) const;
  bool PclIntroducer(uint8_t ch) const { return PclIntroducers[ch]; }
  // The PCL commands of a parameterized and group character, for a sequence cut short there.
  std::span<const TCommandDef* const> PclGroup(uint8_t parameterized, uint8_t group) const;

 private:
  friend class TCommandSets;
  std::array<std::vector<const TCommandDef*>, 256> ByFirst;
  std::array<std::vector<const TCommandDef*>, 256> AfterEscape;
  std::unordered_map<uint32_t, std::vector<const TCommandDef*>> Pcl;
  std::unordered_map<uint32_t, std::vector<const TCommandDef*>> PclGroups;  // by PclKey >> 8
  std::array<bool, 256> PclIntroducers{};
};

// Every command set of the embedded tables, read once.
class TCommandSets {
 public:
  // The sets, or the first problem of a table ("escp.txt:12: ...").
  static const TCommandSets& Get(platform::TError& error);
  // Reads the tables given as (name, text) pairs; for the embedded ones, use Get.
  static std::unique_ptr<TCommandSets> Read(std::span<const std::pair<std::string_view, std::string_view>> tables,
                                            platform::TError& error);

  // In name order.
  const std::vector<std::unique_ptr<TCommandSet>>& Sets() const { return All; }
  const TCommandSet* Find(std::string_view name) const;
  // Fewest commands first; of sets of one size, in name order.
  const std::vector<const TCommandSet*>& BySize() const { return Ascending; }
  // "ascii, escp, ...".
  std::string Names() const;

 private:
  std::vector<std::unique_ptr<TCommandDef>> Defs;
  std::vector<std::unique_ptr<TCommandSet>> All;
  std::vector<const TCommandSet*> Ascending;
};
