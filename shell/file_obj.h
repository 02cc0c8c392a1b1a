// TFileObj: one file by name, with name handling, existence and attribute queries and the basic
// byte-file operations. Every operation that can fail records its outcome in ErrorCode (0 for
// success) and never reports it otherwise.
//
// Names: "/" separates directories. The directory part is everything up to and including the
// last "/"; of the rest, the name part runs up to the first dot and the extension part is that
// dot with everything after it ("/opt/A.B.C" gives "/opt/", "A" and ".B.C"). Names and parts
// are cut to the platform's limits: a path to PATH_MAX - 1 bytes, a name or extension part to
// NAME_MAX bytes.
//
// Error codes: the errno of the failed call; ioShortRead (100) for a read that got fewer bytes
// than asked, ioShortWrite (101) for a write that wrote fewer, ioNotOpen (103) for an operation
// that needs an open file. A missing file gives 2 (ENOENT), as on DOS. Error() gives the code of
// the last operation as the error value of the layers above the streams, naming the file.
//
// Attributes (GetAttr, SetAttr) are the DOS bits: faReadOnly is the owner's write bit clear and
// is honoured even for root, so a read-only file does not open for writing; faDirectory marks a
// directory; faArchive marks every other file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "framework/objects/object.h"
#include "platform/error.h"

enum : uint16_t {
  ioShortRead = 100,
  ioShortWrite = 101,
  ioNotOpen = 103,
};

enum : uint16_t {
  faReadOnly = 0x01,
  faDirectory = 0x10,
  faArchive = 0x20,
};

class TFileObj : public TObject {
 public:
  explicit TFileObj(std::string_view name);
  ~TFileObj() override;

  // Gives the object a new name; an open file is closed first. ErrorCode becomes 0.
  void Init(std::string_view name);

  // ErrorCode := code; true when code is not 0.
  virtual bool SetError(uint16_t code);
  // Opens the existing file for reading and writing.
  virtual bool Open();
  // Creates the file, or empties an existing one, open for reading and writing.
  virtual bool Create();
  virtual void Close();
  // True for an existing file of any kind except a directory.
  virtual bool Exists();
  // True for an existing regular file (not a directory, a named pipe or a device), which can be
  // opened and read without waiting for anyone.
  virtual bool IsRegular();
  // Closes, makes the file writable and deletes it (also a read-only one).
  virtual void Erase();
  virtual void Seek(int32_t pos);
  virtual void Write(const void* buf, size_t count);
  virtual void Read(void* buf, size_t count);
  // Name unchanged when force is false and the name has an extension; otherwise
  // GetPathNoExt() followed by ext.
  virtual std::string NameWithExt(std::string_view ext, bool force);
  // Renames the closed file; an existing file of the new name is never replaced.
  virtual void Rename(std::string_view newName);
  // Cuts the file at pos, opening it for the time of the operation when it is closed.
  virtual void TruncateAt(int32_t pos);
  virtual bool IsOpen();
  // True when the open file is a terminal.
  virtual bool IsConsole();
  // The DOS attribute bits; 0 on failure.
  virtual uint16_t GetAttr();
  virtual void SetAttr(uint16_t attr);
  // The file descriptor; -1 while closed.
  virtual int GetHandle();
  // Last modification as a packed DOS date and time in local time (bits 0-4 seconds / 2,
  // 5-10 minutes, 11-15 hours, 16-20 day, 21-24 month, 25-31 years since 1980); 0 on failure.
  virtual int32_t GetTime();
  // The size in bytes; 0 on failure.
  virtual int32_t GetSize();
  virtual std::string GetDir();
  virtual std::string GetNameOnly();
  virtual std::string GetExt();
  virtual std::string GetFileName();
  virtual std::string GetPathNoExt();
  virtual const std::string& GetName();

  uint16_t ErrorCode = 0;
  // ErrorCode as an error value: success for 0, else its kind, the file's name and the reason.
  platform::TError Error() const;

 private:
  // Status of the open file, or of the file of that name while closed; false (with ErrorCode
  // set) when it cannot be had or names a directory.
  bool StatFile(struct stat& st);
  // The last "/" plus one, and the first dot after it (or the end of Name).
  size_t NameStart() const;
  size_t ExtStart() const;

  std::string Name;
  int fd = -1;
};
