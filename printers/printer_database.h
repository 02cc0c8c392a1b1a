// TPrinterDatabase: the printer database file (PRINTER.RES), a resource-file container holding
// one TPrinter under each printer name (container layout: framework/objects/resource_container.h).
//
// Opening checks the structure of the file (header, index with its order, keys and positions,
// back link; bounded); a file that fails is never written to and the open reports the first
// problem, naming the file. A printer record is vetted when it is read (Get): one that is not
// sound is refused on its own, and the others stay usable. Only regular files open: a directory, a named pipe or a device is refused at once. A database
// open for writing holds an exclusive lock on the file (flock) until it is destroyed; a second
// writer is refused (kInUse) while readers open it unlocked.
//
// Every Put and every Delete writes the record, the index, the back link and the header into the
// file's stream (TDatabaseFile, database_file.h) and then commits them as one change: through a
// rollback journal, so that a kill, a power loss, a full disk or a write error at any instant
// leaves the database as it was before the change or as it is after it, and a change that failed
// is reported. The
// layout stays that of the container: a Put writes the record where the index was and the index
// behind it, old copies stay as dead space, nothing is compacted or truncated (bytes after the
// back link are ignored). Readers never see a change half written: a reader that a change
// overtook while it opened reads again, and the records it reads later are never overwritten.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/resource_file.h"
#include "platform/error.h"
#include "printers/file_ops.h"
#include "printers/printer.h"

class TDatabaseFile;
class TStream;

inline constexpr std::string_view kPrinterDatabaseName = "PRINTER.RES";

class TPrinterDatabase {
 public:
  // Opens fileName (for reading and writing when writable). On failure returns nullptr and fills
  // error: kNotFound (missing), kCannotOpen (not a regular file, no permission), kReadOnly
  // (writable asked of a write-protected file), kInUse (another writer holds it), kDamaged
  // (Message names the problem and its offset). error.File is always fileName.
  // ops carries every change to the files (tests record them or make them fail).
  static std::unique_ptr<TPrinterDatabase> Open(std::string_view fileName, bool writable,
                                                platform::TError& error, TFileOps& ops = TFileOps::System());
  ~TPrinterDatabase();

  // The record stored under name, vetted before it is built (printer_scan.h), or nullptr when the
  // name is missing (kNotFound) or its record cannot be read (kDamaged, kIo); error, when given,
  // says which and its Message names the problem.
  std::unique_ptr<TPrinter> Get(std::string_view name, platform::TError* error = nullptr);
  // Writes printer under name and makes the file consistent. On failure (kReadOnly, kIo, ...)
  // the Message says the cause and the database holds what the file holds.
  platform::TError Put(const TPrinter& printer, std::string_view name);
  // Removes name from the index and makes the file consistent; a missing name changes nothing.
  platform::TError Delete(std::string_view name);

  // The index as it stands on disk: position, size and key of every printer in key order.
  const TResourceIndex& Index() const;
  bool Contains(std::string_view name) const;
  const std::string& FileName() const { return Name; }
  // The stored bytes of the record at position i of Index() and the size of the file, both read
  // through the file this database holds open: by now its name may stand for another file.
  // ReadStored fails (kIo) when the bytes cannot be read.
  platform::TError ReadStored(int i, std::string& bytes);
  int64_t FileSize() const;

  // The findings of the whole file, every record vetted, read as Open reads it for reading but
  // without stopping at the first problem. When the file cannot be opened, error says why and
  // the result is empty.
  static TContainer Check(std::string_view fileName, platform::TError& error);
  // A stream that reads fileName as a reader of the database does: only a regular file, refused
  // at once otherwise, and showing the state before a change in flight. nullptr with error.
  static std::unique_ptr<TStream> OpenForReading(std::string_view fileName, platform::TError& error);

  // The stored form of an empty database: header, empty index (growth step 8) and back link,
  // 27 bytes.
  static void WriteEmpty(TStream& s);

 private:
  TPrinterDatabase(std::string name, bool writable, int lockFd, TFileOps& ops, std::unique_ptr<TResourceFile> file);
  // The stream File reads and writes through.
  TDatabaseFile& Stream() const;
  // Commits what a Put or Delete wrote into the stream; a failure goes through WriteFailed.
  platform::TError Commit();
  // The stream's status after a write into it failed.
  platform::TError StreamError() const;
  // Opens the file again as it now is on disk after a failed change; returns failure.
  platform::TError WriteFailed(platform::TError failure);

  std::string Name;
  bool Writable;
  int LockFd;  // holds the writer's lock (-1 for readers)
  TFileOps& Ops;
  std::unique_ptr<TResourceFile> File;  // empty once the file could not be opened again
};
