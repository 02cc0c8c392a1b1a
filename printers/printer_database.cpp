// TPrinterDatabase: opening (kind of file, lock, vetting) and writing every change through at once.
#include "printers/printer_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "framework/objects/memory_stream.h"
#include "printers/database_file.h"
#include "printers/database_lock.h"
#include "printers/file_kind.h"
#include "printers/printer_scan.h"

namespace {

using platform::TError;
using platform::TErrorCode;

std::string Quoted(std::string_view name) { return "printer \"" + std::string(name) + "\""; }

// What a stream status says, for the user.
std::string StatusText(int16_t status, int16_t info) {
  switch (status) {
    case stReadError: return "read beyond the end of the file";
    case stWriteError: return info != 0 ? std::strerror(info) : "the file cannot grow";
    case stGetError: return "stored object of unknown type " + std::to_string(static_cast<uint16_t>(info));
    case stPutError: return "object of unregistered type " + std::to_string(static_cast<uint16_t>(info));
    case stError: return info != 0 ? std::strerror(info) : "access error";
    default: return "stream error " + std::to_string(status);
  }
}

std::string StreamErrorText(const TStream& s) { return StatusText(s.Status, s.ErrorInfo); }

// What a write-protected file is, for the user.
constexpr const char* kReadOnlyFile = "it is read-only";

// Opens the file itself: only a regular file, without ever waiting on it (a named pipe would
// block an open or a read), for writing only when it is not write-protected, and locked for a
// writer (opened again when the name was given to a new file before the lock was taken). Returns
// the descriptor, or -1 with error filled; the Message of a file that is there but cannot be
// used says why ("it is read-only", "it is a directory", "Permission denied").
int OpenFileDescriptor(const std::string& name, bool writable, TError& error) {
  int lock = ESTALE;
  for (;;) {
    const int flags = (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = name.find('\0') == std::string::npos ? ::open(name.c_str(), flags) : -1;
    if (fd < 0) {
      const int code = name.find('\0') == std::string::npos ? errno : ENOENT;
      if (code == ENOENT || code == ENOTDIR) {
        error = TError(TErrorCode::kNotFound, name, std::strerror(code));
      } else if (code == EISDIR) {
        error = TError(TErrorCode::kCannotOpen, name, NotAFileText(S_IFDIR));
      } else if (writable && (code == EACCES || code == EPERM || code == EROFS) &&
                 ::access(name.c_str(), R_OK) == 0) {
        // Write-protected means the owner's write bit is clear; else the cause is the system's.
        struct stat st {};
        const bool writeProtected = code != EROFS && ::stat(name.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
        error = TError(TErrorCode::kReadOnly, name, writeProtected ? kReadOnlyFile : std::strerror(code));
      } else {
        error = TError(TErrorCode::kCannotOpen, name, std::strerror(code));
      }
      return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      error = TError(TErrorCode::kCannotOpen, name, std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
      error = TError(TErrorCode::kCannotOpen, name, NotAFileText(st.st_mode));
    } else if (writable && (st.st_mode & S_IWUSR) == 0) {
      error = TError(TErrorCode::kReadOnly, name, kReadOnlyFile);  // honoured for root too
    } else if (writable && (lock = LockDatabaseFile(fd, name)) != 0) {
      if (lock == ESTALE) {
        ::close(fd);
        continue;
      }
      error = lock == EWOULDBLOCK ? TError(TErrorCode::kInUse, name, "another program has it open for writing")
                                  : TError(TErrorCode::kCannotOpen, name, std::strerror(lock));
    } else {
      return fd;
    }
    ::close(fd);
    return -1;
  }
}

bool JournalBeside(const std::string& name) {
  struct stat st {};
  return ::lstat(TDatabaseFile::JournalPath(name).c_str(), &st) == 0;
}

// The database stream on a copy of fd and the container read through it; a reader that a
// writer's change overtook reads again. The records lie below the index, where no change writes:
// only header and index must be read again. False with error when the stream cannot be made.
//
// A reader overtaken by a change reads again for as long as the writer goes on: every overtaking
// is a change begun or ended, so the writer is making progress, and the reader waits for it
// rather than give up (a reader that starts while a change is in flight reads the state before it
// and is never overtaken). Only damage seen with no change begun or ended meanwhile counts
// towards giving up: with a writer's journal beside the file it may be a change caught half way
// that the header and journal did not yet show, so it is read again, up to kDamagedReads times;
// damage with no writer beside it, or still there then, is the file's own.
bool ReadStable(const std::string& name, int fd, bool writable, TFileOps& ops,
                std::unique_ptr<TDatabaseFile>& stream, TContainer& container, TError& error) {
  constexpr int kDamagedReads = 200;
  for (int attempt = 1, damaged = 0;; ++attempt) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
      error = TError(TErrorCode::kCannotOpen, name, std::strerror(errno));
      return false;
    }
    stream = std::make_unique<TDatabaseFile>(copy, name, writable, ops);
    if (!stream->Ok()) {
      error = TError(TErrorCode::kIo, name, stream->InitProblem());
      return false;
    }
    container = ReadContainer(*stream, false);
    if (writable) return true;
    if (stream->Unchanged()) {
      if (container.Ok() || !JournalBeside(name) || ++damaged == kDamagedReads) return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100 * std::min(attempt, 20)));
  }
}

// Opens the database stream on a copy of fd and checks its structure: header, index (its keys
// included) and back link; the records are vetted as they are read. nullptr with error on
// failure.
std::unique_ptr<TResourceFile> OpenFile(const std::string& name, int fd, bool writable, TFileOps& ops, TError& error) {
  std::unique_ptr<TDatabaseFile> stream;
  TContainer container;
  if (!ReadStable(name, fd, writable, ops, stream, container, error)) return nullptr;
  if (!container.Ok()) {
    error = container.Problems[0];
    error.File = name;
    return nullptr;
  }
  error = TError();
  return std::make_unique<TResourceFile>(std::move(stream), std::move(container));
}

}  // namespace

std::unique_ptr<TPrinterDatabase> TPrinterDatabase::Open(std::string_view fileName, bool writable, TError& error,
                                                         TFileOps& ops) {
  const std::string name(fileName);
  const int fd = OpenFileDescriptor(name, writable, error);
  if (fd < 0) return nullptr;
  std::unique_ptr<TResourceFile> file = OpenFile(name, fd, writable, ops, error);
  if (!file || !writable) ::close(fd);
  if (!file) return nullptr;
  return std::unique_ptr<TPrinterDatabase>(
      new TPrinterDatabase(name, writable, writable ? fd : -1, ops, std::move(file)));
}

TPrinterDatabase::TPrinterDatabase(std::string name, bool writable, int lockFd, TFileOps& ops,
                                   std::unique_ptr<TResourceFile> file)
    : Name(std::move(name)), Writable(writable), LockFd(lockFd), Ops(ops), File(std::move(file)) {}

TPrinterDatabase::~TPrinterDatabase() {
  File.reset();
  if (LockFd >= 0) ::close(LockFd);
}

const TResourceIndex& TPrinterDatabase::Index() const {
  static const TResourceIndex kNone;
  return File ? File->Items() : kNone;
}

bool TPrinterDatabase::Contains(std::string_view name) const {
  int index = 0;
  return Index().Search(name, index);
}

TError TPrinterDatabase::ReadStored(int i, std::string& bytes) {
  if (!File) return TError(TErrorCode::kIo, Name, "the file cannot be used any more");
  const TResourceItem item = Index().At(i);
  TStream& s = *File->Stream();
  bytes.assign(item.Size, '\0');
  s.Seek(static_cast<int32_t>(item.Pos));
  s.Read(bytes.data(), bytes.size());
  if (s.Ok()) return TError();
  return TError(TErrorCode::kIo, Name, "cannot read the records: " + StreamErrorText(s));
}

int64_t TPrinterDatabase::FileSize() const {
  return File ? Stream().FileSize() : 0;
}

std::unique_ptr<TPrinter> TPrinterDatabase::Get(std::string_view name, TError* error) {
  auto fail = [&](TErrorCode code, std::string message) {
    if (error != nullptr) *error = TError(code, Name, std::move(message));
    return nullptr;
  };
  if (!File) return fail(TErrorCode::kIo, "the file cannot be used any more");
  int at = 0;
  if (!Index().Search(name, at)) return fail(TErrorCode::kNotFound, Quoted(name) + " not found");
  std::vector<uint8_t> bytes;
  std::vector<TError> problems;
  std::vector<TError> warnings;
  if (!ReadPrinterRecord(*File->Stream(), static_cast<uint32_t>(File->BasePos()), File->ItemAt(at), bytes, problems,
                         warnings)) {
    return fail(problems.front().Code, problems.front().Message);
  }
  // Loaded from the bytes just vetted, so what was judged is what is built.
  TMemoryStream s(static_cast<int32_t>(bytes.size()));
  s.Write(bytes.data(), bytes.size());
  s.Seek(0);
  std::unique_ptr<TPrinter> printer = GetAs<TPrinter>(s);
  if (!s.Ok() || !printer) {
    return fail(TErrorCode::kDamaged, Quoted(name) + " cannot be read: " + StreamErrorText(s));
  }
  if (error != nullptr) *error = TError();
  return printer;
}

TError TPrinterDatabase::Put(const TPrinter& printer, std::string_view name) {
  if (!Writable) return TError(TErrorCode::kReadOnly, Name, "the database was opened read-only");
  if (!File) return TError(TErrorCode::kIo, Name, "the file cannot be used any more");
  if (!Contains(name) && File->Items().Full()) {
    return TError(TErrorCode::kUnsupported, Name, "the database holds as many printers as it can");
  }
  if (!File->Put(&printer, name) || !File->WriteIndex()) return WriteFailed(StreamError());
  return Commit();
}

TError TPrinterDatabase::Delete(std::string_view name) {
  if (!Writable) return TError(TErrorCode::kReadOnly, Name, "the database was opened read-only");
  if (!File) return TError(TErrorCode::kIo, Name, "the file cannot be used any more");
  if (!Contains(name)) return TError();
  File->Delete(name);
  if (!File->WriteIndex()) return WriteFailed(StreamError());
  return Commit();
}

TError TPrinterDatabase::Commit() {
  TError error = Stream().Commit();
  return error.Ok() ? error : WriteFailed(std::move(error));
}

TError TPrinterDatabase::StreamError() const {
  return TError(TErrorCode::kIo, Name, StreamErrorText(*File->Stream()));
}

TDatabaseFile& TPrinterDatabase::Stream() const { return static_cast<TDatabaseFile&>(*File->Stream()); }

TError TPrinterDatabase::WriteFailed(TError failure) {
  // The index in memory may now differ from the file: take the file as it is on disk. The
  // failed stream keeps the old resource file from writing anything more.
  TStream& s = *File->Stream();
  if (s.Ok()) s.Error(stError, 0);
  File.reset();
  TError error;
  File = OpenFile(Name, LockFd, Writable, Ops, error);
  if (!File) failure.Message += "; the file cannot be used any more: " + error.Message;
  return failure;
}

TContainer TPrinterDatabase::Check(std::string_view fileName, TError& error) {
  const std::string name(fileName);
  TContainer container;
  const int fd = OpenFileDescriptor(name, false, error);
  if (fd < 0) return container;
  std::unique_ptr<TDatabaseFile> stream;
  if (ReadStable(name, fd, false, TFileOps::System(), stream, container, error)) {
    CheckPrinterRecords(*stream, container);
    error = TError();
  }
  ::close(fd);
  return container;
}

std::unique_ptr<TStream> TPrinterDatabase::OpenForReading(std::string_view fileName, TError& error) {
  const std::string name(fileName);
  const int fd = OpenFileDescriptor(name, false, error);
  if (fd < 0) return nullptr;
  auto stream = std::make_unique<TDatabaseFile>(fd, name, false, TFileOps::System());
  if (stream->Ok()) return stream;
  error = TError(TErrorCode::kIo, name, stream->InitProblem());
  return nullptr;
}

void TPrinterDatabase::WriteEmpty(TStream& s) {
  const std::string empty = EmptyContainer();
  s.Write(empty.data(), empty.size());
}
