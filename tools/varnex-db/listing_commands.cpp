// The commands that read and list: list, show, dump, check, keys. Names and codes are written as
// UTF-8 (the CP437 glyphs).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "printers/printer_database.h"
#include "printers/printer_scan.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/report_text.h"
#include "tools/varnex-db/stored_records.h"

namespace {

// An entry name in a column of 20 characters (the longest name), then two blanks.
std::string Column(std::string_view name) {
  std::string out = Utf8(name);
  // The padding goes by the CP437 length, one byte a glyph, since the UTF-8 in out can be longer
  // than what is seen. A name of 5 gets 17 blanks, 22 columns in all.
  for (size_t n = name.size(); n < kMaxEntryName + 2; ++n) out += ' ';
  return out;
}

std::string Cpi(const Real48& cpi) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", cpi.ToDouble());
  return buf;
}

// The entry's dynamic type picks the fields to write; an entry of none of the four types gives its
// padded name alone.
std::string EntryLine(const TPrnEntry& e) {
  std::string line = "  " + Column(e.Name);
  if (const auto* font = dynamic_cast<const TPrnFont*>(&e)) {
    return line + "cpi " + Cpi(font->Cpi) + "  code " + QuotedCode(font->Code) + "  proportional " +
           QuotedCode(font->PropCode);
  }
  if (const auto* code = dynamic_cast<const TPrnCode*>(&e)) return line + QuotedCode(code->Code);
  if (const auto* mode = dynamic_cast<const TPrnMode*>(&e)) {
    return line + "on " + QuotedCode(mode->OnCode) + "  off " + QuotedCode(mode->OffCode);
  }
  if (const auto* option = dynamic_cast<const TPrnOption*>(&e)) {
    return line + "line value " + std::to_string(option->Value) + ", reposition on font change " +
           (option->Reposition ? "on" : "off") + ", tabs relative to the left margin " +
           (option->TabsRelative ? "on" : "off");
  }
  return line;
}

// The same i picks the list and its heading, so kPrinterListNames must keep the order of
// TPrinter::List. An empty list still gets its heading, with (0).
void WritePrinter(std::FILE* out, std::string_view name, const TPrinter& printer) {
  std::fprintf(out, "Printer \"%s\" (version %u)\n", Utf8(name).c_str(), printer.Version);
  for (size_t i = 0; i < kPrinterListCount; ++i) {
    const TPrnEntryList& list = printer.List(i);
    std::fprintf(out, "%s (%d)\n", kPrinterListNames[i], list.Count());
    list.ForEach([&](const TPrnEntry& e) { std::fprintf(out, "%s\n", EntryLine(e).c_str()); });
  }
}

// A read-only stream on file, or nullptr after the message.
std::unique_ptr<TStream> OpenStream(const std::string& file, std::FILE* err) {
  platform::TError error;
  auto s = TPrinterDatabase::OpenForReading(file, error);
  if (!s) Fail(err, error);
  return s;
}

// Problems come first and bare; only warnings carry a prefix, which tells the two apart in the
// output.
void WriteFindings(std::FILE* out, const TContainer& c) {
  for (const platform::TError& p : c.Problems) std::fprintf(out, "%s\n", Utf8(p.Message).c_str());
  for (const platform::TError& w : c.Warnings) std::fprintf(out, "warning: %s\n", Utf8(w.Message).c_str());
}

}  // namespace

// Returns the exit status as well, so that a command can report and leave in one statement.
int Fail(std::FILE* err, const std::string& text) {
  std::fprintf(err, "varnex-db: %s\n", text.c_str());
  return kDamaged;
}

int Fail(std::FILE* err, const platform::TError& error) { return Fail(err, error.Text()); }

// The message is already on err when nullptr comes back, so callers add none of their own.
// failure, when given, is assigned on success too; import reads its code to tell a file in use
// from one that is no database.
std::unique_ptr<TPrinterDatabase> OpenDatabase(const std::string& file, bool writable, std::FILE* err,
                                               platform::TError* failure) {
  platform::TError error;
  auto db = TPrinterDatabase::Open(file, writable, error);
  if (!db) Fail(err, error);
  if (failure != nullptr) *failure = error;
  return db;
}

// Printer is null after either failure, to open or to read, with the message written; Name is
// filled in all cases. The database is closed on return, so the caller holds only the printer.
TNamedPrinter ReadPrinter(const std::string& file, const std::string& name, std::FILE* err) {
  // The key holds the name's CP437 bytes.
  TNamedPrinter named{platform::Utf8ToCp437(name), nullptr};
  const auto db = OpenDatabase(file, false, err);
  if (!db) return named;
  platform::TError error;
  named.Printer = db->Get(named.Name, &error);
  if (!named.Printer) Fail(err, file + ": " + Utf8(error.Message));
  return named;
}

// Expects the records in index order, one for each index entry, because i also looks up the
// record's position. Unreadable ones are dropped and named on err; with one bad record of three,
// two remain and the result is false.
bool KeepReadable(const TPrinterDatabase& db, std::vector<TStoredRecord>& records, std::FILE* err) {
  std::vector<TStoredRecord> readable;
  readable.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    std::vector<platform::TError> problems;
    std::vector<platform::TError> warnings;
    const std::span bytes(reinterpret_cast<const uint8_t*>(records[i].Bytes.data()), records[i].Bytes.size());
    // The scan comes before the move, since bytes only views the record's own storage.
    if (ScanPrinterRecord(bytes, db.Index().At(static_cast<int>(i)).Pos, records[i].Key, problems, warnings)) {
      readable.push_back(std::move(records[i]));
    } else {
      // Only the first problem is told for a record; front() relies on a failed scan having left
      // at least one.
      Fail(err, db.FileName() + ": " + Utf8(problems.front().Message));
    }
  }
  // Moved-from records still count in records.size(), so the comparison must stand before the
  // assignment below.
  const bool all = readable.size() == records.size();
  records = std::move(readable);
  return all;
}

// Every name, the unreadable printers' too, as the editor lists them; those are named on err.
int RunList(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  auto db = OpenDatabase(file, false, err);
  if (!db) return kDamaged;
  // Names come from the index alone, so no record has to be decoded to be listed.
  for (int i = 0; i < db->Index().Count(); ++i) std::fprintf(out, "%s\n", Utf8(db->Index().At(i).Key).c_str());
  // Flushed so that the names stand before the messages on err when both streams go to one place.
  std::fflush(out);
  std::vector<TStoredRecord> records;
  if (const platform::TError error = ReadStoredRecords(*db, records); !error.Ok()) return Fail(err, error);
  // The result is not used: an unreadable printer is named, but the status stays kOk.
  KeepReadable(*db, records, err);
  return kOk;
}

int RunShow(TOperands operands, std::FILE* out, std::FILE* err) {
  const TNamedPrinter named = ReadPrinter(operands[0], operands[1], err);
  if (!named.Printer) return kDamaged;
  WritePrinter(out, named.Name, *named.Printer);
  return kOk;
}

int RunDump(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  auto db = OpenDatabase(file, false, err);
  if (!db) return kDamaged;
  const int count = db->Index().Count();
  std::fprintf(out, "Printer database %s: %d printer%s\n", file.c_str(), count, count == 1 ? "" : "s");
  for (int i = 0; i < count; ++i) {
    const std::string name(db->Index().At(i).Key);
    platform::TError error;
    const auto printer = db->Get(name, &error);
    // The first unreadable printer ends the dump; those written before it stay in the output.
    if (!printer) return Fail(err, file + ": " + Utf8(error.Message));
    std::fprintf(out, "\n");
    WritePrinter(out, name, *printer);
  }
  return kOk;
}

int RunCheck(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  platform::TError error;
  const TContainer c = TPrinterDatabase::Check(file, error);
  // An error here means the check itself could not be done; damage that it found is in c and goes
  // to out instead.
  if (!error.Ok()) return Fail(err, error);
  WriteFindings(out, c);
  // Warnings alone leave the file ok: they are written above, and the status is still kOk.
  if (!c.Ok()) {
    std::fprintf(out, "%s: damaged, %zu problem%s\n", file.c_str(), c.Problems.size(),
                 c.Problems.size() == 1 ? "" : "s");
    return kDamaged;
  }
  std::fprintf(out, "%s: ok, %d printer%s, %u bytes\n", file.c_str(), c.Index.Count(), c.Index.Count() == 1 ? "" : "s",
               c.ContainerSize + 8);
  return kOk;
}

// Reads the container straight from the stream instead of opening a database, so that the index
// entries that were read are listed even when there are problems; these follow the table and
// decide the status.
int RunKeys(TOperands operands, std::FILE* out, std::FILE* err) {
  auto s = OpenStream(operands[0], err);
  if (!s) return kDamaged;
  const TContainer c = ReadContainer(*s, true);
  // Without a header there are no positions or keys to show, and only the findings are written.
  if (c.HeaderFound) {
    std::fprintf(out, "container at offset %u: size %u, index at %u, %d keys (capacity %u, growth step %d)\n",
                 c.Start, c.ContainerSize, c.IndexPos, c.Index.Count(), c.Index.Limit, c.Index.Delta);
    std::fprintf(out, "%10s %10s  %s\n", "position", "size", "key");
    for (int i = 0; i < c.Index.Count(); ++i) {
      const TResourceItem item = c.Index.At(i);
      std::fprintf(out, "%10u %10u  %s\n", item.Pos, item.Size, Utf8(item.Key).c_str());
    }
  }
  WriteFindings(out, c);
  return c.Ok() ? kOk : kDamaged;
}
