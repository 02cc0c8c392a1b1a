// The command-set tables read into TCommandSet: the line format is described in
// command_sets/ascii.txt.
#include "tools/varnex-db/command_set.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "printers/notation.h"
#include "tools/varnex-db/command_set_texts.h"

namespace {

// Turns command-set tables into sets of byte patterns that can be looked up by their first bytes.
// TCommandSets::Read runs a TTableReader over each table, which checks the lines one by one and
// appends the commands to a list shared by all tables. It then merges included sets depth first
// and files the commands of a set under its lookup indexes. Sets hold plain pointers into the
// shared list, so both live in one TCommandSets. The first problem found stops the reading and
// gives nullptr with a message; Get does this once for the embedded tables.
bool IsParameterized(uint8_t c) { return c >= 0x21 && c <= 0x2F; }
bool IsGroup(uint8_t c) { return c >= 0x60 && c <= 0x7E; }
bool IsTerminator(uint8_t c) { return c >= 0x40 && c <= 0x5E; }

// A carriage return is dropped at the end only, so tables with CRLF line ends read like those with
// LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Gives at least one part, even for empty text, so callers may take parts[0] unchecked.
// Neighbouring separators give empty parts: "a||b" becomes "a", "" and "b". The parts are views
// into s.
std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    const size_t next = s.find(by, at);
    parts.push_back(Trim(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at)));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

// The number must fill the whole text: from_chars stops at the first character it cannot use, so
// "10x" fails the test of end.
std::optional<double> Number(std::string_view s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Reads one table into defs and set; false with why.
class TTableReader {
 public:
  // Keeps a view and a reference, so the table's name and defs must outlive the reader.
  TTableReader(std::string_view table, std::vector<std::unique_ptr<TCommandDef>>& defs)
      : Table(table), Defs(defs) {}

  // Blank and comment lines are counted too, so that a message gives the line's true place in the
  // table. On failure, commands already read stay in Defs; the caller then discards everything.
  bool Read(std::string_view text, TCommandSet& set, std::vector<std::string>& includes, std::string& why) {
    size_t lineNo = 0;
    bool header = false;
    for (std::string_view line : Split(text, '\n')) {
      ++lineNo;
      if (line.empty() || line.front() == '#') continue;
      std::string problem;
      if (!header) {
        header = ReadHeader(line, set, problem);
      } else if (line.starts_with("include ")) {
        // Only the name is kept here. It is looked up once all tables are read, so a table may
        // include one that comes after it.
        includes.emplace_back(Trim(line.substr(8)));
      } else {
        ReadCommand(line, set.Name, problem);
      }
      // A header line that is not one at all leaves problem empty and header false, which gives
      // the general message; a bad value inside a header brings its own.
      if (!problem.empty() || !header) {
        why = std::string(Table) + ".txt:" + std::to_string(lineNo) + ": " +
              (problem.empty() ? "the first line must be: set NAME | TITLE | pitch=P" : problem);
        return false;
      }
    }
    // Reached without a header only when the table holds nothing but blank lines and comments.
    if (!header) why = std::string(Table) + ".txt: no set line";
    return header;
  }

 private:
  // False means the line does not have the form of a header. True can still come with problem set,
  // when the form is right but a value is not.
  bool ReadHeader(std::string_view line, TCommandSet& set, std::string& problem) {
    if (!line.starts_with("set ")) return false;
    const std::vector<std::string_view> columns = Split(line.substr(4), '|');
    if (columns.size() != 3 || !columns[2].starts_with("pitch=")) return false;
    set.Name = columns[0];
    set.Title = columns[1];
    // Includes are looked up by this name and later messages build the file name from it, so the
    // two have to agree.
    if (set.Name != Table) problem = "the set must be named as its file";
    const std::optional<double> pitch = Number(columns[2].substr(6));
    if (!pitch || *pitch <= 0) problem = "pitch=P needs a number";
    set.PowerOnPitch = pitch.value_or(10);
    return true;
  }

  void ReadCommand(std::string_view line, const std::string& setName, std::string& problem) {
    const std::vector<std::string_view> columns = Split(line, '|');
    if (columns.size() < 2 || columns.size() > 3 || columns[1].empty()) {
      problem = "a command line is PATTERN | MEANING [| ATTRIBUTES]";
      return;
    }
    auto def = std::make_unique<TCommandDef>();
    def->Set = setName;
    def->Meaning = columns[1];
    // The pattern comes before the attributes, as pitch=N/P looks up its parameter there; the
    // shape check needs both.
    if (!ReadPattern(columns[0], def->Pattern, problem)) return;
    if (columns.size() == 3 && !ReadAttributes(columns[2], *def, problem)) return;
    if (!CheckShape(*def, problem)) return;
    Defs.push_back(std::move(def));
  }

  // Each item becomes an inclusive range: "0-3,7" gives 0 to 3 and 7 to 7. An empty item, as after
  // a trailing comma, is refused.
  static bool ReadAllowed(std::string_view list, TPatternPart& part, std::string& problem) {
    for (std::string_view item : Split(list, ',')) {
      // A range lo-hi; a leading minus belongs to the number.
      const size_t dash = item.find('-', 1);
      const std::optional<double> lo = Number(item.substr(0, dash));
      const std::optional<double> hi = dash == std::string_view::npos ? lo : Number(item.substr(dash + 1));
      if (!lo || !hi || *hi < *lo) {
        problem = "cannot read the values \"" + std::string(item) + "\"";
        return false;
      }
      part.Allowed.emplace_back(*lo, *hi);
    }
    return true;
  }

  // The words before the = choose the kind: <n> is a byte, <n...> a list, <n ddd> three digits and
  // <nL nH> a word named "nL nH".
  static bool ReadParameter(std::string_view inside, TPatternPart& part, std::string& problem) {
    const size_t eq = inside.find('=');
    if (eq != std::string_view::npos && !ReadAllowed(inside.substr(eq + 1), part, problem)) return false;
    const std::vector<std::string_view> names = Split(inside.substr(0, eq), ' ');
    part.Name = names[0];
    if (names.size() == 1 && part.Name.ends_with("...")) {
      part.Kind = TPatternPart::kList;
      part.Name.resize(part.Name.size() - 3);
    } else if (names.size() == 1) {
      part.Kind = TPatternPart::kByte;
    } else if (names.size() == 2 && names[1].find_first_not_of('d') == std::string_view::npos) {
      part.Kind = TPatternPart::kDigits;
      part.Digits = static_cast<uint8_t>(names[1].size());
    } else if (names.size() == 2) {
      part.Kind = TPatternPart::kWord;
      part.Name += " " + std::string(names[1]);
    } else {
      problem = "cannot read the parameter <" + std::string(inside) + ">";
      return false;
    }
    // Both <> and <...> get here with nothing left as a name.
    if (part.Name.empty()) problem = "a parameter needs a name";
    return problem.empty();
  }

  static bool ReadPattern(std::string_view text, std::vector<TPatternPart>& pattern, std::string& problem) {
    size_t at = 0;
    while (at < text.size()) {
      if (text[at] == ' ') {
        ++at;
      } else if (text[at] == '<') {
        const size_t close = text.find('>', at);
        if (close == std::string_view::npos) {
          problem = "a parameter without its closing >";
          return false;
        }
        TPatternPart& part = pattern.emplace_back();
        if (!ReadParameter(text.substr(at + 1, close - at - 1), part, problem)) return false;
        at = close + 1;
      } else {
        // A token runs to the next space, not to a <, so a parameter after fixed bytes needs a
        // space before it. At the end of the text find gives npos, which min turns into the size.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end;
        if (token.front() == '#') {
          TPatternPart& part = pattern.emplace_back();
          part.Kind = TPatternPart::kPclValue;
          // Under this name a divided pitch such as 120/# can refer to the value.
          part.Name.assign(1, '#');
          if (token.size() > 1 && (token[1] != '=' || !ReadAllowed(token.substr(2), part, problem))) {
            // A problem that ReadAllowed has described is kept, as it names the faulty item.
            if (problem.empty()) problem = "a PCL value is # or #=VALUES";
            return false;
          }
          continue;
        }
        // A byte after the token keeps a space byte at its end (TextToCode drops trailing ones).
        std::string bytes = TextToCode(std::string(token) + "!");
        bytes.pop_back();
        if (bytes.empty()) {
          problem = "\"" + std::string(token) + "\" gives no byte";
          return false;
        }
        // One token may give several bytes, and each becomes a part of its own, so that patterns
        // are matched and indexed byte by byte.
        for (const char b : bytes) {
          TPatternPart& part = pattern.emplace_back();
          part.Fixed = static_cast<uint8_t>(b);
        }
      }
    }
    return true;
  }

  static bool ReadAttributes(std::string_view text, TCommandDef& def, std::string& problem) {
    for (std::string_view attribute : Split(text, ' ')) {
      if (attribute.empty()) continue;
      const size_t eq = attribute.find('=');
      const std::string_view key = attribute.substr(0, eq);
      // A key without = and one with nothing after it both give an empty value, so a bare
      // "completes" ends as an unknown attribute.
      const std::string_view value = eq == std::string_view::npos ? "" : attribute.substr(eq + 1);
      if (key == "completes" && !value.empty()) {
        def.Completes = value;
      } else if (key == "pitch" && value == "#") {
        def.Pitch.Kind = TPitchRule::kValue;
      } else if (key == "pitch" && value.find('/') != std::string_view::npos) {
        const size_t slash = value.find('/');
        def.Pitch.Kind = TPitchRule::kDivided;
        // An unreadable dividend becomes 0 and so fails the same test below as one that is not
        // positive. For 120/n the number is 120 and the parameter n.
        def.Pitch.Number = Number(value.substr(0, slash)).value_or(0);
        def.Pitch.Param = value.substr(slash + 1);
        const bool known = std::any_of(def.Pattern.begin(), def.Pattern.end(), [&](const TPatternPart& p) {
          return p.Kind != TPatternPart::kFixed && p.Name == def.Pitch.Param;
        });
        if (def.Pitch.Number <= 0 || !known) problem = "pitch=N/P needs a number and a parameter of the pattern";
      } else if (key == "pitch" && Number(value)) {
        def.Pitch.Kind = TPitchRule::kFixed;
        def.Pitch.Number = *Number(value);
      } else if (key == "condensed" && value == "off") {
        def.Condensed.Kind = TCondensedRule::kOff;
      } else if (key == "condensed") {
        def.Condensed.Kind = TCondensedRule::kOn;
        // For example, 10:17.1,12:20 turns pitch 10 into 17.1 and pitch 12 into 20. A pair without
        // a colon has no second number and is refused.
        for (std::string_view pair : Split(value, ',')) {
          const size_t colon = pair.find(':');
          const std::optional<double> from = Number(pair.substr(0, colon));
          const std::optional<double> to =
              colon == std::string_view::npos ? std::nullopt : Number(pair.substr(colon + 1));
          if (!from || !to) {
            problem = "condensed= needs pairs FROM:TO";
            return false;
          }
          def.Condensed.From.emplace_back(*from, *to);
        }
      } else {
        problem = "unknown attribute \"" + std::string(attribute) + "\"";
      }
      if (!problem.empty()) return false;
    }
    return true;
  }

  // Read files commands by Pattern[0].Fixed and, after ESC, by Pattern[1].Fixed without looking
  // again; the first two tests here make sure those parts exist and are fixed.
  static bool CheckShape(const TCommandDef& def, std::string& problem) {
    const std::vector<TPatternPart>& p = def.Pattern;
    if (p.empty() || p[0].Kind != TPatternPart::kFixed) {
      problem = "a pattern starts with a fixed byte";
    } else if (p[0].Fixed == kEsc && (p.size() < 2 || p[1].Kind != TPatternPart::kFixed)) {
      problem = "ESC is followed by a fixed byte";
    }
    for (size_t i = 0; i < p.size() && problem.empty(); ++i) {
      // Nothing in a list tells its length, so only the fixed byte after it can show where it
      // stops.
      if (p[i].Kind == TPatternPart::kList && (i + 1 == p.size() || p[i + 1].Kind != TPatternPart::kFixed)) {
        problem = "a list <n...> is followed by the fixed byte that ends it";
      }
      if (p[i].Kind == TPatternPart::kPclValue && !def.IsPcl()) {
        problem = "a PCL command is ESC, a character 21h-2Fh, a group character 60h-7Eh or none, #, and a "
                  "parameter character 40h-5Eh";
      }
    }
    if (def.Pitch.Kind == TPitchRule::kValue && !def.IsPcl()) problem = "pitch=# needs a PCL value";
    const auto params = std::count_if(p.begin(), p.end(), [](const TPatternPart& part) {
      return part.Kind != TPatternPart::kFixed;
    });
    // A PCL value counts as a parameter here, like the other parts that are not fixed.
    if (static_cast<size_t>(params) > kMaxPatternParams) {
      problem = "a pattern has at most " + std::to_string(kMaxPatternParams) + " parameters";
    }
    return problem.empty();
  }

  std::string_view Table;
  std::vector<std::unique_ptr<TCommandDef>>& Defs;
};

}  // namespace

// The whole pattern must have this shape, with nothing after the closing character. ESC 26h 6Ch #
// 44h passes with its value at index 3, and ESC 26h # 44h with its value at index 2.
bool TCommandDef::IsPcl() const {
  const std::vector<TPatternPart>& p = Pattern;
  const auto fixed = [&](size_t i) { return i < p.size() && p[i].Kind == TPatternPart::kFixed; };
  if (!fixed(0) || p[0].Fixed != kEsc || !fixed(1) || !IsParameterized(p[1].Fixed)) return false;
  const size_t value = fixed(2) && IsGroup(p[2].Fixed) ? 3 : 2;
  return p.size() == value + 2 && p[value].Kind == TPatternPart::kPclValue && fixed(value + 1) &&
         IsTerminator(p[value + 1].Fixed);
}

// Call it only when IsPcl holds: the length of 5 or 4 then tells whether there is a group
// character. Without one the group byte is 0, which no group character equals. 26h, 6Ch and 44h
// give 266C44h.
uint32_t TCommandDef::PclKey() const {
  const bool group = Pattern.size() == 5;
  return ::PclKey(Pattern[1].Fixed, group ? Pattern[2].Fixed : 0, Pattern.back().Fixed);
}

size_t TCommandDef::FixedPrefix() const {
  size_t n = 0;
  while (n < Pattern.size() && Pattern[n].Kind == TPatternPart::kFixed) ++n;
  return n;
}

// The span points into the set's own index, so it is good only while the set lives. An unknown key
// gives an empty span.
std::span<const TCommandDef* const> TCommandSet::PclCommands(uint32_t key) const {
  const auto found = Pcl.find(key);
  if (found == Pcl.end()) return {};
  return found->second;
}

std::span<const TCommandDef* const> TCommandSet::PclGroup(uint8_t parameterized, uint8_t group) const {
  // The shift drops the parameter character, so 0 stands in for it; Read must store under the same
  // shifted key. 26h and 6Ch give 266Ch.
  const auto found = PclGroups.find(::PclKey(parameterized, group, 0) >> 8);
  if (found == PclGroups.end()) return {};
  return found->second;
}

std::unique_ptr<TCommandSets> TCommandSets::Read(
    std::span<const std::pair<std::string_view, std::string_view>> tables, platform::TError& error) {
  auto sets = std::make_unique<TCommandSets>();
  std::vector<std::vector<std::string>> includes;
  std::vector<std::vector<const TCommandDef*>> own;
  for (const auto& [name, text] : tables) {
    auto set = std::make_unique<TCommandSet>();
    std::string why;
    // All tables append to the same Defs, so the commands from this index on are those of the
    // current table.
    const size_t before = sets->Defs.size();
    if (!TTableReader(name, sets->Defs).Read(text, *set, includes.emplace_back(), why)) {
      error = {platform::TErrorCode::kDamaged, "", why};
      return nullptr;
    }
    auto& mine = own.emplace_back();
    // These pointers stay good while Defs grows, as each command is allocated on its own and only
    // its owner moves.
    for (size_t i = before; i < sets->Defs.size(); ++i) mine.push_back(sets->Defs[i].get());
    sets->All.push_back(std::move(set));
  }
  // Each set's commands: its own, then its includes' (resolved first), each command once.
  std::vector<int> state(sets->All.size(), 0);  // 0 not yet, 1 in progress, 2 done
  std::function<bool(size_t)> resolve = [&](size_t i) {
    if (state[i] == 2) return true;
    // Meeting a set still in progress means a cycle: if a includes b and b includes a, the second
    // visit to a stops here instead of recursing without end.
    if (state[i] == 1) {
      error = {platform::TErrorCode::kDamaged, "", sets->All[i]->Name + ".txt: includes itself"};
      return false;
    }
    state[i] = 1;
    TCommandSet& set = *sets->All[i];
    set.Commands = own[i];
    for (const std::string& name : includes[i]) {
      const auto found = std::find_if(sets->All.begin(), sets->All.end(), [&](const auto& s) { return s->Name == name; });
      if (found == sets->All.end()) {
        error = {platform::TErrorCode::kDamaged, "", set.Name + ".txt: includes the unknown set " + name};
        return false;
      }
      const size_t j = static_cast<size_t>(found - sets->All.begin());
      // Set j must be complete first, as its Commands then already hold what it includes itself.
      if (!resolve(j)) return false;
      for (const TCommandDef* def : sets->All[j]->Commands) {
        // Commands are compared by address, so one reached through two includes is added once,
        // while equal lines of two tables both stay, the set's own first.
        if (std::find(set.Commands.begin(), set.Commands.end(), def) == set.Commands.end()) set.Commands.push_back(def);
      }
    }
    for (const TCommandDef* def : set.Commands) {
      // PCL is tested first because such a command also starts with ESC and would otherwise land
      // in AfterEscape. Filing in the order of Commands keeps own commands ahead of included ones
      // in the indexes.
      if (def->IsPcl()) {
        set.Pcl[def->PclKey()].push_back(def);
        set.PclGroups[def->PclKey() >> 8].push_back(def);
        set.PclIntroducers[def->Pattern[1].Fixed] = true;
      } else if (def->Pattern[0].Fixed == kEsc) {
        set.AfterEscape[def->Pattern[1].Fixed].push_back(def);
      } else {
        set.ByFirst[def->Pattern[0].Fixed].push_back(def);
      }
    }
    state[i] = 2;
    return true;
  };
  for (size_t i = 0; i < sets->All.size(); ++i) {
    if (!resolve(i)) return nullptr;
  }
  // Sorting has to wait until here: own, includes and state are matched to All by position.
  std::sort(sets->All.begin(), sets->All.end(), [](const auto& a, const auto& b) { return a->Name < b->Name; });
  for (const auto& set : sets->All) sets->Ascending.push_back(set.get());
  // A stable sort keeps the name order among sets of equal size.
  std::stable_sort(sets->Ascending.begin(), sets->Ascending.end(),
                   [](const TCommandSet* a, const TCommandSet* b) { return a->Commands.size() < b->Commands.size(); });
  return sets;
}

// The statics are filled on the first call, readError before sets because the reading writes to
// it. After a failure the sets are empty rather than null, so the reference stays valid, and later
// calls report the same error.
const TCommandSets& TCommandSets::Get(platform::TError& error) {
  static platform::TError readError;
  static const std::unique_ptr<TCommandSets> sets = [] {
    std::vector<std::pair<std::string_view, std::string_view>> tables;
    for (const TCommandSetText& t : CommandSetTexts()) tables.emplace_back(t.Name, t.Text);
    auto read = Read(tables, readError);
    return read ? std::move(read) : std::make_unique<TCommandSets>();
  }();
  error = readError;
  return *sets;
}

const TCommandSet* TCommandSets::Find(std::string_view name) const {
  for (const auto& set : All) {
    if (set->Name == name) return set.get();
  }
  return nullptr;
}

std::string TCommandSets::Names() const {
  std::string names;
  for (const auto& set : All) names += (names.empty() ? "" : ", ") + set->Name;
  return names;
}
