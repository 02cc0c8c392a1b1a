// Decoding a printer code under a command set: the code split into commands (each with its
// parameter values), printed text, commands cut short and bytes that no command explains.
//
// At each byte the longest whole command of the set wins, the set's own before an included
// one; a PCL sequence (ESC and a parameterized character of the set) is read by its structure,
// one command per value and parameter character. Bytes from 20h up (but DEL) that begin no
// command are text; a control byte that begins none is unknown, with the byte after it when it
// is ESC and with the control bytes (but ESC) that follow. A command that the code ends inside of is cut short, unless the code is the general
// code the command completes (its `completes` key) and ends right where the command's first
// parameter would begin: the printing program adds the value then.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/varnex-db/command_set.h"

struct TParamValue {
  std::string_view Name;  // as the table writes it
  TPatternPart::TKind Kind;
  double Number;         // the value; for a list, the number of its bytes
  std::string_view Raw;  // its bytes in the code
};

struct TDecoded {
  enum TKind { kCommand, kCompleted, kCutShort, kText, kUnknown };

  // Only the first ParamCount of Params are set: items are made by the million.
  TDecoded(TKind kind, size_t at, size_t length, const TCommandDef* command = nullptr)
      : Kind(kind), At(at), Length(length), Command(command) {}

  TKind Kind;
  size_t At;
  size_t Length;
  const TCommandDef* Command;  // kCommand, kCompleted; kCutShort when one was begun
  std::array<TParamValue, kMaxPatternParams> Params;
  size_t ParamCount = 0;

  std::span<const TParamValue> Values() const { return {Params.data(), ParamCount}; }
  // The value of the parameter called name, or nullptr.
  const TParamValue* Value(std::string_view name) const;
};

// completes: the key of the general code that code is ("FormLen"), or empty.
std::vector<TDecoded> DecodeCode(std::string_view code, const TCommandSet& set, std::string_view completes = {});
// The same into items, which keep their room from one call to the next.
void DecodeCode(std::string_view code, const TCommandSet& set, std::string_view completes,
                std::vector<TDecoded>& items);

// The bytes of items that a command explains (commands, and those the printing program completes).
size_t DecodedBytes(const std::vector<TDecoded>& items);
