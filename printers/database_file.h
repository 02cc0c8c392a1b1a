// TDatabaseFile: the stream on the printer database's file. Writes wait in memory until Commit,
// which makes them one change through a rollback journal, so that no kill, power loss, full disk
// or write error at any instant leaves anything but the file as it was before the change or as it
// is after it. When nothing fails, the file receives exactly the bytes written, no others. Writes
// not committed are dropped with the stream: its destructor writes nothing to the file.
//
// The journal is the file NAME-journal beside the database (NAME being the database's path). A
// commit:
//   1. saves in the journal the file's present bytes under every range about to be written
//      (their "old" bytes), with the hash of each range's new bytes, and syncs it; the journal is
//      created on the first commit, exclusively and never through a symbolic link (a name that is
//      taken makes the commit fail), and the directory is synced once then, after the journal;
//   2. writes the ranges, the highest first, and syncs the file;
//   3. clears the journal (zeros over its first bytes; its size stays, so that the next commit
//      does not grow it), without a sync: a journal found later whose ranges all hold their new
//      bytes describes a finished change and is dropped.
// A write or sync that fails in step 2 is rolled back at once: the bytes of the ranges that now
// differ from their old ones are written back (a change that failed part way wrote only some of
// them, and the others may lie where nothing can be written, past a size limit), the file is cut
// to its old size when it grew, and synced; the journal is cleared and the commit reports the
// error. If even that fails, the journal is marked "undo" and stays: the next open rolls the
// change back whatever the file holds (a sync that failed says nothing of what reached the disk),
// and this stream writes nothing more. The journal of a writer lasts while it is open and is
// removed by its destructor once it holds nothing.
//
// Journal layout (integers little-endian):
//   0   "VXJ1" ("VXJU": undo, roll back even new bytes; four zero bytes: cleared)
//   4   length (8) of the journal, this hash included; older bytes may follow it
//   12  device, inode (8 + 8): where it was written, not judged (a copy of the file with its
//       journal, made after a crash, is the same file), and size (8) of the file before the change
//   36  witness: offset (8), length (4) and hash (8) of up to 4 KiB of the file just below the
//       highest range, bytes the change leaves alone
//   56  range count (4, at most kMaxRanges), then per range: offset (8), new length (4), hash of
//       the new bytes (8), old length (4: the part of the range inside the old file), the old bytes
//   length - 8: hash (8) of all bytes before it
// A journal belongs to the file beside it by what the file holds: it is whole (its hash matches),
// the file's size lies between its old size and the end of the highest range, the witness still
// matches, and every range small enough to be written in one disk sector (at most 512 bytes,
// inside one sector: the container header) holds its old or its new bytes. A journal is read no
// further than its length, and not at all when that length is more than a journal of the file can
// be (its old bytes come from the file: the file's size, plus the heads of kMaxRanges ranges).
// Any other journal (a stale or foreign one, a symbolic link, one too big) is never applied: a
// writer removes it, a reader ignores it.
//
// Opening: a writer (which must hold the database's lock) rolls back a journal that belongs and
// describes an unfinished change, then removes it. A reader that finds such a journal takes the
// writer's lock when it can (no writer is at work: one was killed) and rolls the change back as a
// writer would, so that programs that read the file without the journal find it whole; when a
// writer holds the lock, or the file is write-protected or on a read-only file system, the reader
// writes nothing and shows the file as the journal says it stood before the unfinished change.
// Readers hold no lock while they read; Unchanged() tells them whether a writer began or ended a
// change while they read (the journal is always written before the file, and every change
// rewrites the header), in which case they read again. A reader copies the header and the file's
// end (where the index lies) when it is made, while no change begins or ends, and shows them
// from that copy: reads that stay within it are never overtaken.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/objects/stream.h"
#include "platform/error.h"
#include "printers/file_ops.h"

class TDatabaseFile : public TStream {
 public:
  // Takes over fd, a regular file open for reading (and writing when writable), named path. A
  // failed recovery leaves Status stInitError with errno in ErrorInfo and InitProblem saying why.
  TDatabaseFile(int fd, std::string path, bool writable, TFileOps& ops);
  ~TDatabaseFile() override;

  // Makes the writes since the last commit one change (see above). A failure (kIo, naming the file
  // by path as given) leaves the file as it was, or, when even the roll-back failed, marked to be
  // rolled back at the next open; the stream is then in error and writes nothing more.
  platform::TError Commit();
  int32_t GetPos() override { return Position; }
  int32_t GetSize() override;
  void Read(void* buf, size_t count) override;
  void Seek(int32_t pos) override;
  void Write(const void* buf, size_t count) override;

  // For readers: true when no change began or ended since the stream was made, when every read
  // so far came from its copy of the header and the file's end, or when the stream shows the file
  // as it stood before an unfinished change (which stays as it is).
  bool Unchanged();
  // The size of the file itself (beyond what GetSize can tell).
  int64_t FileSize() const { return FileBytes; }

  // Why the stream could not be made (Status stInitError), for the user.
  const std::string& InitProblem() const { return Problem; }

  static std::string JournalPath(const std::string& path) { return path + "-journal"; }
  // The most ranges one change may write (the database writes two: its header, and a record
  // with the index and back link behind it); a change of more fails.
  static constexpr size_t kMaxRanges = 64;

 private:
  struct TRange {
    int64_t At;
    std::string Bytes;
    int64_t End() const { return At + static_cast<int64_t>(Bytes.size()); }
  };
  // Bytes of the file at At, kept elsewhere.
  struct TSpan {
    int64_t At;
    std::string_view Bytes;
  };
  static std::vector<TSpan> Spans(const std::vector<TRange>& ranges);
  // What a journal on disk says, and a fingerprint of it to see whether it changed.
  struct TJournalState {
    enum TKind { kNone, kEmpty, kForeign, kFinished, kUnfinished } Kind = kNone;
    uint64_t Print = 0;
    mode_t Mode = 0;  // of what bears the journal's name
    int64_t OldSize = 0;
    std::vector<TRange> Old;  // for kUnfinished: the old bytes of every range
  };

  void Recover();
  void RecoverFailed(std::string problem);
  TJournalState ReadJournal();
  // Builds in JournalBytes the journal of a change to ranges, and gives the old bytes it saves
  // (in JournalBytes); false (errno set) when the file cannot be read.
  bool BuildJournal(const std::vector<TRange>& ranges, std::vector<TSpan>& old);
  // Fills in a journal's length and its hash.
  static void Seal(std::string& journal);
  // Puts the stream in error after a failed commit, and the error for its caller.
  platform::TError CommitFailed(int code);
  // Writes the old bytes back and cuts the file to oldSize, synced; false with errno.
  bool RollBack(const std::vector<TSpan>& old, int64_t oldSize);
  // Up to count bytes of the file itself at pos, as they are on disk now (fewer at its end).
  std::string ReadRaw(int64_t pos, size_t count) const;
  // The same into out: the number of bytes read.
  size_t ReadInto(int64_t pos, void* out, size_t count) const;
  // count bytes of the file at pos through the read-ahead block, zeros past its end; false after
  // a read error.
  bool ReadFile(int64_t pos, uint8_t* out, size_t count);
  void AddPending(int64_t at, const uint8_t* p, size_t count);
  void Fail(int16_t status, int code);

  int Fd;
  std::string Name;  // as the owner named the file
  std::string Path;  // absolute: the journal beside it
  bool Writable;
  TFileOps& Ops;
  int JournalFd = -1;
  bool JournalHolds = false;  // the journal holds a change that could not be rolled back
  std::string Problem;
  int64_t FileBytes = 0;      // the size of the file itself
  int64_t Size = 0;           // the size this stream shows: the file's, with the writes waiting
  int32_t Position = 0;
  std::vector<TRange> Pending;  // writes waiting for Commit, sorted, not touching each other
  // Kept from one change for the next, which is about as large: the last journal built, and the
  // largest buffer of the last change's writes (empty, its room kept).
  std::string JournalBytes;
  std::string Spare;
  std::vector<TRange> Before;   // a reader's view of an unfinished change: its old bytes
  std::vector<TRange> Held;     // a reader's copy of the header and the file's end, made at once
  bool ReadElsewhere = false;   // a reader read bytes outside Held
  // True when the journal and the header are as they were when the stream was made.
  bool Stable();
  uint64_t JournalPrint = 0;
  std::string Header;  // the first bytes of the file when the stream was made
  // One block of the file, read ahead: small for a look-up, larger while reads go on through it.
  std::vector<uint8_t> Cache;
  int64_t CacheAt = 0;
};
