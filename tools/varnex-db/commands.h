// The commands of varnex-db, each a function of its operands (the arguments after the command's
// name, already counted against what the command takes) that writes its results to out and
// its messages, "varnex-db: " first, to err. A command that takes options gets its operands
// filled up to the most it takes with empty ones, then the value of each of its options in
// the order the command table lists them: empty when not given, the option's long name for one
// without a value.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/error.h"

class TPrinter;
class TPrinterDatabase;

inline constexpr int kOk = 0;
inline constexpr int kDamaged = 1;  // damaged, refused, not found, or a failed write
inline constexpr int kUsage = 2;

using TOperands = std::span<const std::string>;

int RunList(TOperands operands, std::FILE* out, std::FILE* err);
int RunShow(TOperands operands, std::FILE* out, std::FILE* err);
int RunDump(TOperands operands, std::FILE* out, std::FILE* err);
int RunCheck(TOperands operands, std::FILE* out, std::FILE* err);
int RunKeys(TOperands operands, std::FILE* out, std::FILE* err);
int RunNew(TOperands operands, std::FILE* out, std::FILE* err);
int RunExport(TOperands operands, std::FILE* out, std::FILE* err);
int RunImport(TOperands operands, std::FILE* out, std::FILE* err);
int RunCompact(TOperands operands, std::FILE* out, std::FILE* err);
int RunRepair(TOperands operands, std::FILE* out, std::FILE* err);
int RunExplain(TOperands operands, std::FILE* out, std::FILE* err);
int RunLint(TOperands operands, std::FILE* out, std::FILE* err);
int RunTestPage(TOperands operands, std::FILE* out, std::FILE* err);
int RunDiff(TOperands operands, std::FILE* out, std::FILE* err);
int RunDeleted(TOperands operands, std::FILE* out, std::FILE* err);
int RunUndelete(TOperands operands, std::FILE* out, std::FILE* err);

// Writes "varnex-db: text" to err; returns kDamaged.
int Fail(std::FILE* err, const std::string& text);
int Fail(std::FILE* err, const platform::TError& error);

// Removes from records (read from db by ReadStoredRecords, in index order) every printer whose
// record is not sound, as varnex refuses to open it, writing "varnex-db: FILE: problem" (with
// the file offset) to err for each; true when none was removed.
struct TStoredRecord;
bool KeepReadable(const TPrinterDatabase& db, std::vector<TStoredRecord>& records, std::FILE* err);

// The database in file, opened for reading or, holding it against every other writer, for
// writing; nullptr after the message (and failure, when given, says why).
std::unique_ptr<TPrinterDatabase> OpenDatabase(const std::string& file, bool writable, std::FILE* err,
                                               platform::TError* failure = nullptr);

// The printer of file that name, an operand (UTF-8, as list writes names), calls, read from the
// database opened for reading, with its name in CP437; an empty Printer after the message.
struct TNamedPrinter {
  std::string Name;
  std::unique_ptr<TPrinter> Printer;
};
TNamedPrinter ReadPrinter(const std::string& file, const std::string& name, std::FILE* err);
