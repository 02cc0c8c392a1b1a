// varnex-db: the table of commands, the command line and the help texts.
#include "tools/varnex-db/db_commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "printers/printer.h"
#include "tools/varnex-db/commands.h"

namespace {

struct TCommand {
  std::string_view Name;
  std::string_view Operands;  // as the usage line shows them
  size_t MinOperands;
  size_t MaxOperands;
  std::string_view Summary;
  std::string_view Help;  // what `varnex-db NAME --help` says below the usage line
  int (*Run)(TOperands operands, std::FILE* out, std::FILE* err);
};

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
};

constexpr std::string_view kExitText = "Exit status: 0 ok, 1 damaged, refused or not found, 2 usage error.\n";

std::string UsageLine(const TCommand& c) {
  return "varnex-db " + std::string(c.Name) + " " + std::string(c.Operands);
}

void WriteUsage(std::FILE* to) {
  std::fputs("usage: varnex-db COMMAND ARGUMENTS     (varnex-db COMMAND --help tells more)\n", to);
  for (const TCommand& c : kCommands) {
    std::fprintf(to, "       %-32s %s\n", UsageLine(c).c_str(), std::string(c.Summary).c_str());
  }
  std::fputs("       varnex-db --help | --version\n", to);
}

void WriteHelp(std::FILE* out) {
  std::fputs("varnex-db: the command-line companion of the Varnex printer database editor.\n\n", out);
  WriteUsage(out);
  std::fprintf(out, "\n%s", std::string(kExitText).c_str());
}

void WriteCommandHelp(const TCommand& c, std::FILE* out) {
  std::fprintf(out, "usage: %s\n\n%s\n%s", UsageLine(c).c_str(), std::string(c.Help).c_str(),
               std::string(kExitText).c_str());
}

int UsageError(std::FILE* err, const std::string& text) {
  std::fprintf(err, "varnex-db: %s\n", text.c_str());
  WriteUsage(err);
  return kUsage;
}

}  // namespace

int RunVarnexDb(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  RegisterPrinters();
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

  // Operands; --help anywhere asks for the command's help, -- ends the options.
  std::vector<std::string> operands;
  bool options = true;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      WriteCommandHelp(*command, out);
      return kOk;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return UsageError(err, "unknown option " + std::string(arg) + " for " + std::string(name));
    } else {
      operands.emplace_back(arg);
    }
  }
  if (operands.size() < command->MinOperands || operands.size() > command->MaxOperands) {
    return UsageError(err, "wrong number of arguments for " + std::string(name) + ": " + UsageLine(*command));
  }
  return command->Run(operands, out, err);
}
