// TPrinterDatabase: the printer database file (PRINTER.RES), a resource-file container holding
// one TPrinter under each printer name (container layout: container_scan.h).
//
// Opening vets the whole file first (header, index, back link and every record, bounded); a
// file that fails is never written to and the open reports the first problem, naming the file.
// After every Put and every Delete the index, back link and header are written and the file is
// flushed, so the file is a valid database holding each change as soon as the call returns. The
// layout stays that of the container: a Put writes the record where the index was and the index
// behind it, old copies stay as dead space, nothing is compacted or truncated (bytes after the
// back link are ignored).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/objects/resource_file.h"
#include "printers/printer.h"

class TStream;

inline constexpr std::string_view kPrinterDatabaseName = "PRINTER.RES";

class TPrinterDatabase {
 public:
  enum TOpenError { oeNone, oeMissing, oeCannotOpen, oeDamaged };

  // Opens fileName (for reading and writing when writable). On failure returns nullptr and
  // fills error and errorText ("PRINTER.RES: no "FBPR" header at the start (offset 0)").
  static std::unique_ptr<TPrinterDatabase> Open(std::string_view fileName, bool writable,
                                                TOpenError& error, std::string& errorText);
  ~TPrinterDatabase();

  // The record stored under name, or nullptr when the name is missing or its record cannot be
  // read (LastError tells which).
  std::unique_ptr<TPrinter> Get(std::string_view name);
  // Writes printer under name and makes the file consistent; false, with LastError, when the
  // file could not take it. After a failed write the database holds what the file holds.
  bool Put(const TPrinter& printer, std::string_view name);
  // Removes name from the index and makes the file consistent; a missing name changes nothing.
  // False, with LastError, when the file could not take it.
  bool Delete(std::string_view name);

  // The index as it stands on disk: position, size and key of every printer in key order.
  const TResourceIndex& Index() const;
  bool Contains(std::string_view name) const;
  const std::string& FileName() const { return Name; }
  const std::string& LastError() const { return Error; }

  // The stored form of an empty database: header, empty index (growth step 8) and back link,
  // 27 bytes.
  static void WriteEmpty(TStream& s);

 private:
  TPrinterDatabase(std::string name, bool writable, std::unique_ptr<TResourceFile> file);
  // Records the failure and opens the file again as it now is on disk; returns false.
  bool WriteFailed(const std::string& what);

  std::string Name;
  bool Writable;
  std::unique_ptr<TResourceFile> File;  // empty once the file could not be opened again
  std::string Error;
};
