// varnex-db: the table of commands, the command line and the help texts.
#include "tools/varnex-db/db_commands.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printers/printer.h"
#include "tools/varnex-db/commands.h"

namespace {

// Turns a command line into one call of a command's Run function. RunVarnexDb finds the row of
// kCommands that the first argument names, sorts the remaining arguments into operands and option
// values by that row's options, checks the operand count and hands everything to Run as one flat
// list of strings. The usage and help texts are written from the same rows. A mistake on the
// command line ends with a message and the usage on err and with kUsage, before Run is reached.
struct TOption {
  std::string_view Long;   // "--set"
  // An empty Short matches no argument, because the parser compares it only with arguments longer
  // than one character.
  std::string_view Short;  // "-o", or empty
  // When true, the next argument is used up as the value; when false, the parser stores Long as
  // the value, so that Run can tell a given flag from an absent one.
  bool TakesValue;
};

struct TCommand {
  std::string_view Name;
  // Shown to the user but not parsed: the two limits and Options decide what is accepted, so a
  // change to one of them has to be repeated here by hand.
  std::string_view Operands;  // as the usage line shows them, options included
  // Both limits count operands only, not options or their values: lint takes FILE and perhaps
  // NAME, hence 1 and 2.
  size_t MinOperands;
  size_t MaxOperands;
  std::string_view Summary;
  std::string_view Help;  // what `varnex-db NAME --help` says below the usage line
  int (*Run)(TOperands operands, std::FILE* out, std::FILE* err);
  // The order matters to Run: option k arrives at index MaxOperands + k. Without options Run gets
  // just the operands given, so the list can be shorter than MaxOperands; RunDiff tells from its
  // size whether NAME was given.
  std::span<const TOption> Options = {};  // given to Run as commands.h says
};

constexpr TOption kExplainOptions[] = {{"--set", "", true}};
// As lint has MaxOperands 2, --set arrives at index 2 and --quiet at index 3; swapping the two
// would swap what RunLint receives.
constexpr TOption kLintOptions[] = {{"--set", "", true}, {"--quiet", "-q", false}};
constexpr TOption kTestPageOptions[] = {{"--output", "-o", true}};
// RunUndelete reads this value as operands[2], where an empty string makes it use the record's old
// name.
constexpr TOption kUndeleteOptions[] = {{"--as", "", true}};

// The usage text lists the rows in this order. Names must stay distinct: the lookup goes through
// the whole table, so a later duplicate would win.
constexpr TCommand kCommands[] = {
    {"list", "FILE", 1, 1, "printer names in index order",
     "Writes the name of every printer of the database FILE, one a line, in index order. A printer\n"
     "whose record cannot be read is listed too and named on standard error with its problem.\n",
     RunList},
    {"show", "FILE NAME", 2, 2, "one printer, every entry",
     "Writes the printer NAME of FILE with every entry of its lists, codes in the printable\n"
     "notation. NAME is written as list writes it; case counts.\n",
     RunShow},
    {"dump", "FILE", 1, 1, "every printer", "Writes every printer of FILE as show writes one.\n", RunDump},
    {"check", "FILE", 1, 1, "validate header, index, back link and records",
     "Checks the container and every printer record of FILE and writes each problem with its\n"
     "offset; exit status 1 when there is one.\n",
     RunCheck},
    {"keys", "FILE", 1, 1, "key, position and size of every object of a container",
     "Lists the objects of any resource-file container, also one appended to a program.\n", RunKeys},
    {"new", "FILE", 1, 1, "create an empty database",
     "Creates FILE as a printer database without printers (27 bytes). An existing FILE is never\n"
     "overwritten.\n",
     RunNew},
    {"export", "FILE [OUT]", 1, 2, "every printer as text",
     "Writes every printer of FILE as TOML text, one table per printer, codes in the printable\n"
     "notation, to OUT (replaced as a whole once it is complete) or to standard output. import\n"
     "reads it back byte for byte; varnex-db(1) describes the format. A printer whose record\n"
     "cannot be read is named on standard error and left out; the exit status is then 1.\n",
     RunExport},
    {"import", "TEXT FILE", 2, 2, "build a database from an export text",
     "Reads the export text TEXT (- for standard input) and writes its printers as the database\n"
     "FILE, through a new file put in place once it is complete. An existing FILE must be a\n"
     "printer database that no editor has open; it is replaced. A text with a mistake is\n"
     "reported as TEXT:LINE:COLUMN: what, and no file is written.\n",
     RunImport},
    {"compact", "FILE", 1, 1, "rewrite the database without dead space",
     "Rewrites FILE with only the records its index names (every edit leaves the old copy of a\n"
     "record behind), through a new file put in place once it is complete; records and keys stay\n"
     "as they are. Writes the sizes before and after. Refused while an editor has FILE open.\n",
     RunCompact},
    {"repair", "FILE OUT", 2, 2, "recover what a damaged database still holds",
     "Looks through FILE, which may be refused as damaged, for its newest index whose records all\n"
     "load, and writes that state as a new database OUT (never in place; OUT must not exist).\n"
     "Reports what it kept and what it could not.\n",
     RunRepair},
    {"explain", "FILE NAME [--set SET]", 2, 2, "what each code of a printer does",
     "Splits every code of the printer NAME of FILE (fonts, modes on and off, feeders, character\n"
     "conversions, general codes) into the commands of a printer command set, one a line with its\n"
     "offset, bytes, meaning and parameter values. Lines that begin with ! are bytes no command\n"
     "explains and commands cut short. Without --set the set under which the most bytes decode is\n"
     "taken and named. The sets: ascii (the ASCII controls), escp (Epson ESC/P, 9-pin), escp2\n"
     "(ESC/P 2, 24-pin), star (Star standard mode), proprinter (IBM Proprinter), okidata (Okidata\n"
     "Microline standard), pcl3 and pcl5 (HP PCL).\n",
     RunExplain, kExplainOptions},
    {"lint", "FILE [NAME] [--set SET] [--quiet]", 1, 2, "find mistakes in the codes",
     "Checks the codes of every printer of FILE (or of NAME only) and writes each finding with the\n"
     "printer, the entry and the byte offset: a command cut short, bytes no command explains, a\n"
     "mode whose on code equals its off code or whose off code is empty, a font whose pitch command\n"
     "disagrees with its pitch, two fonts with the same code, an entry with an empty code. A\n"
     "general code that ends where the printing program adds a value (page length, left margin,\n"
     "tabs, line spacing) is no finding. Each printer's command set is chosen as explain chooses\n"
     "it, or given by --set. --quiet (-q) writes only the number of findings. Exit status 1 when\n"
     "there is a finding.\n",
     RunLint, kLintOptions},
    {"testpage", "FILE NAME [-o OUT]", 2, 2, "the bytes of a test page for a printer",
     "Writes a test page for the printer NAME of FILE, to send to the printer as it is\n"
     "(varnex-db testpage FILE NAME | lp -o raw): its reset code, then each font's name printed in\n"
     "that font with its pitch, each mode's name between its on and off codes, every converted\n"
     "character through its replacement, and its form feed. To OUT (-o, --output) or standard\n"
     "output.\n",
     RunTestPage, kTestPageOptions},
    {"diff", "A B [NAME]", 2, 3, "the printers that differ between two databases",
     "Compares the databases A and B (or only their printer NAME): the printers only in A, only in\n"
     "B, and for each changed printer every changed entry with its old and new codes in the\n"
     "printable notation. Exit status as diff(1): 0 the same, 1 different, 2 trouble.\n",
     RunDiff},
    {"deleted", "FILE", 1, 1, "the deleted printers that compact has not yet removed",
     "Lists the records in the dead space of FILE (what edits and deletions leave until compact)\n"
     "that load as printers and that the index does not name: position, size and the name an\n"
     "older index left for it, or @POSITION when none is left.\n",
     RunDeleted},
    {"undelete", "FILE NAME [--as NEW]", 2, 2, "put a deleted printer back",
     "Writes the deleted printer that deleted lists as NAME (its old name, or @POSITION) back into\n"
     "FILE under its old name or under NEW, as any change is written. Of several records with the\n"
     "same old name the newest is taken. Refused while an editor has FILE open, and when the name\n"
     "is taken.\n",
     RunUndelete, kUndeleteOptions},
};

constexpr std::string_view kExitText = "Exit status: 0 ok, 1 damaged, refused or not found, 2 usage error.\n";

std::string UsageLine(const TCommand& c) {
  return "varnex-db " + std::string(c.Name) + " " + std::string(c.Operands);
}

void WriteUsage(std::FILE* to) {
  std::fputs("usage: varnex-db COMMAND ARGUMENTS     (varnex-db COMMAND --help tells more)\n", to);
  for (const TCommand& c : kCommands) {
    // The width pads but does not cut: the 48 characters of the lint line just push its summary to
    // the right. The string copy gives %s the terminating zero that a string_view does not
    // promise.
    std::fprintf(to, "       %-32s %s\n", UsageLine(c).c_str(), std::string(c.Summary).c_str());
  }
  std::fputs("       varnex-db --help | --version\n", to);
}

void WriteHelp(std::FILE* out) {
  std::fputs("varnex-db: the command-line companion of the Varnex printer database editor.\n\n", out);
  WriteUsage(out);
  std::fprintf(out, "\n%s", std::string(kExitText).c_str());
}

// Each Help ends with its own newline, so the exit status line can follow it directly.
void WriteCommandHelp(const TCommand& c, std::FILE* out) {
  std::fprintf(out, "usage: %s\n\n%s\n%s", UsageLine(c).c_str(), std::string(c.Help).c_str(),
               std::string(kExitText).c_str());
}

// Returns kUsage so that a caller can report and leave in one return statement.
int UsageError(std::FILE* err, const std::string& text) {
  std::fprintf(err, "varnex-db: %s\n", text.c_str());
  WriteUsage(err);
  return kUsage;
}

}  // namespace

int RunVarnexDb(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  RegisterPrinters();
  // A missing argument and an empty first one both give an empty name and are reported below as no
  // command.
  const std::string_view name = argc >= 2 ? argv[1] : "";
  if (name == "--help" || name == "-h") {
    WriteHelp(out);
    return kOk;
  }
  if (name == "--version") {
    std::fprintf(out, "varnex-db %s\n", VARNEX_VERSION);
    return kOk;
  }
  if (name.empty()) return UsageError(err, "no command given");
  const TCommand* command = nullptr;
  for (const TCommand& c : kCommands) {
    if (c.Name == name) command = &c;
  }
  if (command == nullptr) return UsageError(err, "unknown command \"" + std::string(name) + "\"");

  // Operands and options; --help anywhere asks for the command's help, -- ends the options.
  std::vector<std::string> operands;
  // One slot per option of the command, in table order; a slot still empty after the loop means
  // the option was not given.
  std::vector<std::string> values(command->Options.size());
  bool options = true;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      // From here on arguments that begin with a dash are operands, and so is a second --.
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      // Returns before the operands are counted, so the help of a command can be asked for without
      // any.
      WriteCommandHelp(*command, out);
      return kOk;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // Only whole arguments match, so --set=escp is an unknown option. A lone - does not get
      // here: it becomes an operand, which import takes as standard input.
      size_t k = 0;
      while (k < command->Options.size() && arg != command->Options[k].Long && arg != command->Options[k].Short) ++k;
      if (k == command->Options.size()) {
        return UsageError(err, "unknown option " + std::string(arg) + " for " + std::string(name));
      }
      if (!command->Options[k].TakesValue) {
        // Storing Long makes -q and --quiet look the same to Run.
        values[k] = command->Options[k].Long;
      } else if (i + 1 < argc && argv[i + 1][0] != '\0') {
        // Stepping i keeps the value from being read again as an operand. An option given twice
        // keeps its last value, and an empty value is refused because it would look like an option
        // not given.
        values[k] = argv[++i];
      } else {
        return UsageError(err, "option " + std::string(arg) + " of " + std::string(name) + " needs a value");
      }
    } else {
      operands.emplace_back(arg);
    }
  }
  // Has to come before the padding below, which would hide how many operands were really given.
  if (operands.size() < command->MinOperands || operands.size() > command->MaxOperands) {
    return UsageError(err, "wrong number of arguments for " + std::string(name) + ": " + UsageLine(*command));
  }
  if (!command->Options.empty()) {
    // Fills absent optional operands with empty strings so that option values have fixed places:
    // lint F -q becomes F, empty, empty, --quiet.
    operands.resize(command->MaxOperands);
    operands.insert(operands.end(), values.begin(), values.end());
  }
  return command->Run(operands, out, err);
}
