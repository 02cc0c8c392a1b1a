// varnex-db: the commands and their listings.
#include "tools/varnex-db/db_commands.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/objects/buf_stream.h"
#include "platform/cp437.h"
#include "printers/notation.h"
#include "printers/printer_database.h"
#include "printers/printer_scan.h"

namespace {

constexpr int kOk = 0;
constexpr int kDamaged = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: varnex-db list  FILE        printer names in index order\n"
    "       varnex-db show  FILE NAME   one printer, every entry\n"
    "       varnex-db dump  FILE        every printer\n"
    "       varnex-db check FILE        validate header, index, back link and records\n"
    "       varnex-db keys  FILE        key, position and size of every object of a container\n";

std::string Text(std::string_view cp437) { return platform::Cp437ToUtf8(cp437); }

std::string Quote(std::string_view code) { return "\"" + Text(CodeToText(code)) + "\""; }

// An entry name in a column of 20 characters (the longest name), then two blanks.
std::string Column(std::string_view name) {
  std::string out = Text(name);
  for (size_t n = name.size(); n < kMaxEntryName + 2; ++n) out += ' ';
  return out;
}

std::string Cpi(const Real48& cpi) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", cpi.ToDouble());
  return buf;
}

std::string EntryLine(const TPrnEntry& e) {
  std::string line = "  " + Column(e.Name);
  if (const auto* font = dynamic_cast<const TPrnFont*>(&e)) {
    return line + "cpi " + Cpi(font->Cpi) + "  code " + Quote(font->Code) + "  proportional " + Quote(font->PropCode);
  }
  if (const auto* code = dynamic_cast<const TPrnCode*>(&e)) return line + Quote(code->Code);
  if (const auto* mode = dynamic_cast<const TPrnMode*>(&e)) {
    return line + "on " + Quote(mode->OnCode) + "  off " + Quote(mode->OffCode);
  }
  if (const auto* option = dynamic_cast<const TPrnOption*>(&e)) {
    return line + "line value " + std::to_string(option->Value) + ", reposition on font change " +
           (option->Reposition ? "on" : "off") + ", tabs relative to the left margin " +
           (option->TabsRelative ? "on" : "off");
  }
  return line;
}

void WritePrinter(std::FILE* out, std::string_view name, const TPrinter& printer) {
  std::fprintf(out, "Printer \"%s\" (version %u)\n", Text(name).c_str(), printer.Version);
  for (size_t i = 0; i < kPrinterListCount; ++i) {
    const TPrnEntryList& list = printer.List(i);
    std::fprintf(out, "%s (%d)\n", kPrinterListNames[i], list.Count());
    list.ForEach([&](const TPrnEntry& e) { std::fprintf(out, "%s\n", EntryLine(e).c_str()); });
  }
}

std::unique_ptr<TPrinterDatabase> OpenDatabase(const char* file, std::FILE* err) {
  platform::TError error;
  auto db = TPrinterDatabase::Open(file, false, error);
  if (!db) std::fprintf(err, "varnex-db: %s\n", error.Text().c_str());
  return db;
}

int List(const char* file, std::FILE* out, std::FILE* err) {
  auto db = OpenDatabase(file, err);
  if (!db) return kDamaged;
  for (int i = 0; i < db->Index().Count(); ++i) std::fprintf(out, "%s\n", Text(db->Index().At(i).Key).c_str());
  return kOk;
}

int Show(const char* file, const char* typedName, std::FILE* out, std::FILE* err) {
  auto db = OpenDatabase(file, err);
  if (!db) return kDamaged;
  // The name as list writes it, in UTF-8; the key holds its CP437 bytes.
  const std::string name = platform::Utf8ToCp437(typedName);
  platform::TError error;
  const auto printer = db->Get(name, &error);
  if (!printer) {
    std::fprintf(err, "varnex-db: %s: %s\n", file, Text(error.Message).c_str());
    return kDamaged;
  }
  WritePrinter(out, name, *printer);
  return kOk;
}

int Dump(const char* file, std::FILE* out, std::FILE* err) {
  auto db = OpenDatabase(file, err);
  if (!db) return kDamaged;
  const int count = db->Index().Count();
  std::fprintf(out, "Printer database %s: %d printer%s\n", file, count, count == 1 ? "" : "s");
  for (int i = 0; i < count; ++i) {
    const std::string name(db->Index().At(i).Key);
    platform::TError error;
    const auto printer = db->Get(name, &error);
    if (!printer) {
      std::fprintf(err, "varnex-db: %s: %s\n", file, Text(error.Message).c_str());
      return kDamaged;
    }
    std::fprintf(out, "\n");
    WritePrinter(out, name, *printer);
  }
  return kOk;
}

// A read-only stream on file, or nullptr after the message.
std::unique_ptr<TStream> OpenStream(const char* file, std::FILE* err) {
  auto s = std::make_unique<TBufStream>(file, stOpenRead, 16384);
  if (s->Ok()) return s;
  std::fprintf(err, "varnex-db: %s: %s\n", file, std::strerror(s->ErrorInfo != 0 ? s->ErrorInfo : EIO));
  return nullptr;
}

void WriteFindings(std::FILE* out, const TContainer& c) {
  for (const platform::TError& p : c.Problems) std::fprintf(out, "%s\n", Text(p.Message).c_str());
  for (const platform::TError& w : c.Warnings) std::fprintf(out, "warning: %s\n", Text(w.Message).c_str());
}

int Check(const char* file, std::FILE* out, std::FILE* err) {
  auto s = OpenStream(file, err);
  if (!s) return kDamaged;
  const TContainer c = CheckPrinterDatabase(*s, false);
  WriteFindings(out, c);
  if (!c.Ok()) {
    std::fprintf(out, "%s: damaged, %zu problem%s\n", file, c.Problems.size(), c.Problems.size() == 1 ? "" : "s");
    return kDamaged;
  }
  std::fprintf(out, "%s: ok, %d printer%s, %u bytes\n", file, c.Index.Count(), c.Index.Count() == 1 ? "" : "s",
               c.ContainerSize + 8);
  return kOk;
}

int Keys(const char* file, std::FILE* out, std::FILE* err) {
  auto s = OpenStream(file, err);
  if (!s) return kDamaged;
  const TContainer c = ReadContainer(*s, true);
  if (c.HeaderFound) {
    std::fprintf(out, "container at offset %u: size %u, index at %u, %d keys (capacity %u, growth step %d)\n",
                 c.Start, c.ContainerSize, c.IndexPos, c.Index.Count(), c.Index.Limit, c.Index.Delta);
    std::fprintf(out, "%10s %10s  %s\n", "position", "size", "key");
    for (int i = 0; i < c.Index.Count(); ++i) {
      const TResourceItem item = c.Index.At(i);
      std::fprintf(out, "%10u %10u  %s\n", item.Pos, item.Size, Text(item.Key).c_str());
    }
  }
  WriteFindings(out, c);
  return c.Ok() ? kOk : kDamaged;
}

// Each command with the number of operands after its name (FILE, and NAME for show).
struct TCommand {
  std::string_view Name;
  int Operands;
  int (*Run)(const char* const* operands, std::FILE* out, std::FILE* err);
};

constexpr TCommand kCommands[] = {
    {"list", 1, [](const char* const* a, std::FILE* out, std::FILE* err) { return List(a[0], out, err); }},
    {"show", 2, [](const char* const* a, std::FILE* out, std::FILE* err) { return Show(a[0], a[1], out, err); }},
    {"dump", 1, [](const char* const* a, std::FILE* out, std::FILE* err) { return Dump(a[0], out, err); }},
    {"check", 1, [](const char* const* a, std::FILE* out, std::FILE* err) { return Check(a[0], out, err); }},
    {"keys", 1, [](const char* const* a, std::FILE* out, std::FILE* err) { return Keys(a[0], out, err); }},
};

}  // namespace

int RunVarnexDb(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  RegisterPrinters();
  const std::string_view name = argc >= 2 ? argv[1] : "";
  const TCommand* command = nullptr;
  for (const TCommand& c : kCommands) {
    if (c.Name == name) command = &c;
  }
  if (command != nullptr && argc - 2 == command->Operands) return command->Run(argv + 2, out, err);
  if (name.empty()) {
    std::fprintf(err, "varnex-db: no command given\n");
  } else if (command != nullptr) {
    std::fprintf(err, "varnex-db: wrong number of arguments for %s\n", argv[1]);
  } else {
    std::fprintf(err, "varnex-db: unknown command \"%s\"\n", argv[1]);
  }
  std::fputs(kUsageText, err);
  return kUsage;
}
