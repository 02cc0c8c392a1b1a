// Printer records as the database stores them: a key and the record's bytes, read from an open
// database, built into the bytes of a whole new database, and turned into printer objects.
//
// A database made by BuildDatabase has no dead space: the records one after another from offset
// 12 in the given order, then the index (growth step 8) and the back link.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/objects/resource_file.h"
#include "framework/objects/stream.h"
#include "platform/error.h"
#include "printers/printer.h"

class TPrinterDatabase;

struct TStoredRecord {
  std::string Key;    // the printer name, code page 437
  std::string Bytes;  // the stored record, its type id first
};

// Every record the database's index names, in index order, read through the file it holds open.
platform::TError ReadStoredRecords(TPrinterDatabase& db, std::vector<TStoredRecord>& records);
// The same given to take one at a time, in one record that each next one reuses, so that they
// need not stand in memory at once; an error of take ends the reading and is returned as it is.
platform::TError ReadStoredRecords(TPrinterDatabase& db, const std::function<platform::TError(const TStoredRecord&)>& take);

// A database written record by record onto a stream that starts empty: each record goes out as it
// is put, and only the index (keys, positions, sizes) stays in memory. The records must have
// unique keys and be checked before as opening a database checks a record; the printer types
// must be registered. Errors name no file.
class TDatabaseWriter {
 public:
  explicit TDatabaseWriter(std::unique_ptr<TStream> stream);
  // A writer onto fd, the new file that WriteNewFile (new_file.h) gives its fill, buffered; empty
  // when the file cannot be written, with error saying why.
  static std::unique_ptr<TDatabaseWriter> OnNewFile(int fd, platform::TError& error);

  platform::TError Put(const TStoredRecord& record);
  // Writes index, back link and header, and flushes the stream (a file stream syncs).
  platform::TError Finish();

  int Count() const { return File.Count(); }
  TStream& Stream() const { return *File.Stream(); }

 private:
  TResourceFile File;
};

// The container holding records under their keys, as TDatabaseWriter writes it, in memory.
platform::TError BuildDatabase(std::span<const TStoredRecord> records, std::string& bytes);

// The printer that bytes hold, when they are exactly one stored printer record.
std::unique_ptr<TPrinter> LoadRecord(const std::string& bytes);
// The stored form of printer, type id first.
std::string StoreRecord(const TPrinter& printer);
