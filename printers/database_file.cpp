// TDatabaseFile: the journal (building, reading, judging), commit and roll-back, and the reads
// that show the writes waiting in front of the file.
#include "printers/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "framework/objects/resource_container.h"
#include "printers/database_lock.h"
#include "printers/file_kind.h"

namespace {

constexpr char kMagic[4] = {'V', 'X', 'J', '1'};
constexpr char kUndoMagic[4] = {'V', 'X', 'J', 'U'};
constexpr size_t kMagicSize = sizeof kMagic;
constexpr size_t kLengthAt = kMagicSize;
constexpr size_t kHeadSize = 60;  // magic, length, identity, old size, witness, range count
constexpr char kCleared[4] = {0, 0, 0, 0};
constexpr size_t kRangeHead = 24;
constexpr size_t kHashSize = 8;
constexpr int64_t kWitness = 4096;
constexpr int64_t kSector = 512;
// The smallest and largest block read ahead.
constexpr size_t kBlock = 4096;
constexpr size_t kMaxBlock = 256 * 1024;
// The bytes of the file that tell whether a change began or ended: the container header.
constexpr size_t kHeaderBytes = kContainerHeaderSize;
// The most of the file's end, from the index on, that a reader copies when it is made.
constexpr int64_t kHeldEnd = TResourceIndex::kMaxStoredSize + kContainerBackLinkSize;

// A fast 64-bit hash: enough to tell torn, stale or foreign bytes from the ones written.
uint64_t Hash(const void* data, size_t n, uint64_t seed = 0) {
  const auto* p = static_cast<const uint8_t*>(data);
  // The length goes into the start value, so inputs that differ only in trailing zero bytes start
  // from different states.
  uint64_t h = seed ^ 0x9E3779B97F4A7C15ull ^ (n * 0xC2B2AE3D27D4EB4Full);
  auto mix = [&](uint64_t w) {
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  };
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    mix(w);
  }
  // The last 0 to 7 bytes are packed low byte first: 11 bytes give one full word and a tail of
  // three.
  uint64_t tail = 0;
  for (size_t i = 0; i < n; ++i) tail |= uint64_t{p[i]} << (8 * i);
  mix(tail ^ n);
  h ^= h >> 32;
  return h * 0xC4CEB9FE1A85EC53ull;
}
uint64_t Hash(const std::string& s) { return Hash(s.data(), s.size()); }

// Writes v in `bytes` little-endian bytes at p; the place behind them.
char* PutLe(char* p, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) *p++ = static_cast<char>(v >> (8 * i));
  return p;
}

// Bounded little-endian reading of a journal.
class TReader {
 public:
  explicit TReader(const std::string& bytes, size_t end) : Bytes(bytes), End(end) {}
  uint64_t Get(int bytes) {
    // Pos never passes End here, so the subtraction cannot wrap, whereas Pos plus a huge length
    // could. Failed sticks, so a caller may read several fields in a row and check once.
    if (Failed || End - Pos < static_cast<size_t>(bytes)) {
      Failed = true;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<uint8_t>(Bytes[Pos + i])} << (8 * i);
    Pos += static_cast<size_t>(bytes);
    return v;
  }
  std::string Take(uint64_t n) {
    if (Failed || End - Pos < n) {
      Failed = true;
      return {};
    }
    Pos += n;
    return Bytes.substr(Pos - n, n);
  }
  bool Failed = false;
  size_t Pos = 0;

 private:
  const std::string& Bytes;
  const size_t End;
};

// Up to count bytes of fd at pos (fewer at its end or after a read error): the number read.
size_t ReadFully(int fd, int64_t pos, void* out, size_t count) {
  auto* p = static_cast<char*>(out);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, p + done, count - done, static_cast<off_t>(pos + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

std::string ReadAt(int fd, int64_t pos, size_t count) {
  std::string out(count, '\0');
  out.resize(ReadFully(fd, pos, out.data(), count));
  return out;
}

// path made absolute against the current directory, so that the journal beside the file is found
// by the same name after the program changes its directory.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// The largest journal a file of fileSize bytes can have: its old bytes come from the file, at
// most kMaxRanges ranges each add their head.
int64_t JournalLimit(int64_t fileSize) {
  return static_cast<int64_t>(kHeadSize + kHashSize + kRangeHead * TDatabaseFile::kMaxRanges) + fileSize;
}

// The descriptor of path opened again for writing when it is this very file (same device and
// inode as fd), not write-protected, and its writer's lock could be taken; else -1.
int OpenLockedForWriting(int fd, const std::string& path) {
  struct stat self {};
  if (::fstat(fd, &self) != 0 || (self.st_mode & S_IWUSR) == 0) return -1;
  const int rw = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (rw < 0) return -1;
  struct stat st {};
  if (::fstat(rw, &st) == 0 && st.st_dev == self.st_dev && st.st_ino == self.st_ino &&
      LockDatabaseFile(rw, path) == 0) {
    return rw;
  }
  ::close(rw);
  return -1;
}

}  // namespace

TDatabaseFile::TDatabaseFile(int fd, std::string path, bool writable, TFileOps& ops)
    : Fd(fd), Name(std::move(path)), Path(Absolute(Name)), Writable(writable), Ops(ops) {
  Recover();
}

TDatabaseFile::~TDatabaseFile() {
  if (JournalFd >= 0) {
    ::close(JournalFd);
    if (!JournalHolds) Ops.Remove(JournalPath(Path));
  }
  ::close(Fd);
}

void TDatabaseFile::Recover() {
  // The journal first, then the header, then the size: a change that a reader's look at the
  // journal missed shows in the header by the time Unchanged looks again.
  TJournalState journal = ReadJournal();
  if (!Writable && journal.Kind == TJournalState::kUnfinished) {
    // A change no writer is at work on (its lock is free): rolled back here as a writer would.
    const int rw = OpenLockedForWriting(Fd, Path);
    if (rw >= 0) {
      { const TDatabaseFile writer(rw, Path, true, Ops); }
      journal = ReadJournal();
    }
  }
  JournalPrint = journal.Print;
  Header = ReadRaw(0, kHeaderBytes);
  struct stat st {};
  if (::fstat(Fd, &st) != 0) {
    RecoverFailed(std::strerror(errno));
    return;
  }
  FileBytes = st.st_size;
  Size = FileBytes;
  if (Writable) {
    if (journal.Kind == TJournalState::kUnfinished && !RollBack(Spans(journal.Old), journal.OldSize)) {
      RecoverFailed("the change its journal holds cannot be rolled back yet (" + std::string(std::strerror(errno)) +
                    "): open the file again before trusting it");
      return;
    }
    if (journal.Kind != TJournalState::kNone && Ops.Remove(JournalPath(Path)) != 0 && errno != ENOENT) {
      const int code = errno;
      RecoverFailed("the name of its journal, " + JournalPath(Path) + ", is taken: " +
                    (journal.Mode != 0 && !S_ISREG(journal.Mode) ? NotAFileText(journal.Mode) : std::strerror(code)));
      return;
    }
  } else if (journal.Kind == TJournalState::kUnfinished) {
    Before = std::move(journal.Old);
    Size = journal.OldSize;
  } else {
    // The header and the end of the file from the index on, where every change writes, copied
    // while no change began or ended: a reader that reads nothing else needs no quiet moment
    // longer than these two reads, however closely a writer's changes follow one another.
    const int64_t at = Header.size() == kHeaderBytes
                           ? HeaderIndexPos(reinterpret_cast<const uint8_t*>(Header.data()))
                           : FileBytes;
    if (at >= static_cast<int64_t>(kHeaderBytes) && at < FileBytes && FileBytes - at <= kHeldEnd) {
      std::vector<TRange> held{{0, Header}, {at, ReadRaw(at, static_cast<size_t>(FileBytes - at))}};
      if (Stable()) Held = std::move(held);
    }
  }
}

std::vector<TDatabaseFile::TSpan> TDatabaseFile::Spans(const std::vector<TRange>& ranges) {
  std::vector<TSpan> spans;
  for (const TRange& r : ranges) spans.push_back({r.At, r.Bytes});
  return spans;
}

void TDatabaseFile::RecoverFailed(std::string problem) {
  Problem = std::move(problem);
  Error(stInitError, static_cast<int16_t>(errno));
}

bool TDatabaseFile::Unchanged() {
  return !Before.empty() || (!Held.empty() && !ReadElsewhere) || Stable();
}

bool TDatabaseFile::Stable() {
  const uint64_t print = ReadJournal().Print;
  return print == JournalPrint && ReadRaw(0, kHeaderBytes) == Header;
}

TDatabaseFile::TJournalState TDatabaseFile::ReadJournal() {
  TJournalState state;
  const int jfd = ::open(JournalPath(Path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (jfd < 0) {
    state.Kind = errno == ENOENT ? TJournalState::kNone : TJournalState::kForeign;
    state.Print = static_cast<uint64_t>(errno);
    return state;
  }
  struct stat st {};
  struct stat self {};
  const bool regular = ::fstat(jfd, &st) == 0 && S_ISREG(st.st_mode) && ::fstat(Fd, &self) == 0;
  state.Mode = st.st_mode;
  // The head, then as much as the journal's length says, when that is no more than a journal of
  // this file can be: a journal is never read further.
  std::string bytes;
  if (regular) {
    bytes = ReadAt(jfd, 0, kHeadSize);
    if (bytes.size() == kHeadSize && std::memcmp(bytes.data(), kCleared, kMagicSize) != 0) {
      TReader head(bytes, bytes.size());
      head.Pos = kLengthAt;
      const uint64_t length = head.Get(8);
      if (length > kHeadSize && length <= static_cast<uint64_t>(JournalLimit(self.st_size))) {
        bytes += ReadAt(jfd, kHeadSize, static_cast<size_t>(length) - kHeadSize);
      }
    }
  }
  ::close(jfd);
  state.Print = Hash(bytes.data(), bytes.size(), st.st_ino) ^ static_cast<uint64_t>(st.st_size) ^
                static_cast<uint64_t>(st.st_mtim.tv_nsec) ^ static_cast<uint64_t>(st.st_mtim.tv_sec) << 30;
  state.Kind = TJournalState::kForeign;
  if (!regular) return state;
  if (bytes.size() < kMagicSize || std::memcmp(bytes.data(), kCleared, kMagicSize) == 0) {
    state.Kind = TJournalState::kEmpty;
    return state;
  }
  // Whole, and about this file as it now is?
  const bool undo = std::memcmp(bytes.data(), kUndoMagic, kMagicSize) == 0;
  if (bytes.size() < kHeadSize + kHashSize || (!undo && std::memcmp(bytes.data(), kMagic, kMagicSize) != 0)) {
    return state;
  }
  const size_t length = bytes.size();
  TReader end(bytes, length);
  end.Pos = length - kHashSize;
  if (end.Get(8) != Hash(bytes.data(), length - kHashSize)) return state;
  TReader in(bytes, length - kHashSize);
  in.Pos = kLengthAt + 8;
  in.Get(8);  // device and inode where the journal was written: a copy of the file has others
  in.Get(8);
  const auto oldSize = static_cast<int64_t>(in.Get(8));
  const auto witnessAt = static_cast<int64_t>(in.Get(8));
  const auto witnessLength = static_cast<size_t>(in.Get(4));
  const uint64_t witnessHash = in.Get(8);
  const uint64_t count = in.Get(4);
  if (oldSize < 0 || self.st_size < oldSize) return state;
  const std::string witness = ReadRaw(witnessAt, witnessLength);
  if (witness.size() != witnessLength || Hash(witness) != witnessHash) return state;
  bool finished = true;
  int64_t newEnd = oldSize;
  std::vector<TRange> old;
  for (uint64_t i = 0; i < count && !in.Failed; ++i) {
    const auto at = static_cast<int64_t>(in.Get(8));
    const auto newLength = static_cast<size_t>(in.Get(4));
    const uint64_t newHash = in.Get(8);
    std::string oldBytes = in.Take(in.Get(4));
    if (in.Failed || at < 0 || oldBytes.size() > newLength) return state;
    const std::string now = ReadRaw(at, newLength);
    const bool isNew = now.size() == newLength && Hash(now) == newHash;
    finished = finished && isNew;
    const bool oneSector = newLength <= kSector && at / kSector == (at + static_cast<int64_t>(newLength) - 1) / kSector;
    if (oneSector && !isNew && now.compare(0, oldBytes.size(), oldBytes) != 0) return state;
    newEnd = std::max(newEnd, at + static_cast<int64_t>(newLength));
    old.push_back({at, std::move(oldBytes)});
  }
  // The change writes nothing past its ranges: a file longer than that is another file.
  if (in.Failed || in.Pos != length - kHashSize || self.st_size > newEnd) return state;
  state.Kind = finished && !undo ? TJournalState::kFinished : TJournalState::kUnfinished;
  state.OldSize = oldSize;
  state.Old = std::move(old);
  return state;
}

bool TDatabaseFile::BuildJournal(const std::vector<TRange>& ranges, std::vector<TSpan>& old) {
  struct stat self {};
  if (::fstat(Fd, &self) != 0) return false;
  const auto oldLength = [&](const TRange& r) {
    return static_cast<size_t>(std::max<int64_t>(std::min(r.End(), FileBytes) - r.At, 0));
  };
  size_t length = kHeadSize + kHashSize;
  for (const TRange& r : ranges) length += kRangeHead + oldLength(r);
  JournalBytes.resize(length);
  char* p = JournalBytes.data();
  p = std::copy_n(kMagic, kMagicSize, p);
  p = PutLe(p, 0, 8);  // the length, filled in by Seal
  p = PutLe(p, static_cast<uint64_t>(self.st_dev), 8);
  p = PutLe(p, static_cast<uint64_t>(self.st_ino), 8);
  p = PutLe(p, static_cast<uint64_t>(FileBytes), 8);
  const TRange& top = ranges.back();
  const int64_t below = ranges.size() > 1 ? ranges[ranges.size() - 2].End() : 0;
  const int64_t witnessAt = std::max(below, top.At - kWitness);
  const int64_t witnessEnd = std::min(top.At, FileBytes);
  char witness[kWitness];
  const size_t witnessLength =
      witnessEnd > witnessAt ? ReadInto(witnessAt, witness, static_cast<size_t>(witnessEnd - witnessAt)) : 0;
  p = PutLe(p, static_cast<uint64_t>(witnessAt), 8);
  p = PutLe(p, witnessLength, 4);
  p = PutLe(p, Hash(witness, witnessLength), 8);
  p = PutLe(p, ranges.size(), 4);
  old.clear();
  for (const TRange& r : ranges) {
    const size_t count = oldLength(r);
    p = PutLe(p, static_cast<uint64_t>(r.At), 8);
    p = PutLe(p, r.Bytes.size(), 4);
    p = PutLe(p, Hash(r.Bytes), 8);
    p = PutLe(p, count, 4);
    // The old bytes go straight from the file into their place in the journal.
    if (ReadInto(r.At, p, count) != count) {
      errno = EIO;
      return false;
    }
    old.push_back({r.At, std::string_view(p, count)});
    p += count;
  }
  Seal(JournalBytes);
  return true;
}

void TDatabaseFile::Seal(std::string& journal) {
  const size_t length = journal.size();
  PutLe(journal.data() + kLengthAt, length, 8);
  PutLe(journal.data() + length - kHashSize, Hash(journal.data(), length - kHashSize), kHashSize);
}

platform::TError TDatabaseFile::Commit() {
  // Writes made since the stream went into error were never taken: the commit reports that error.
  if (!Ok()) return {platform::TErrorCode::kIo, Name, std::strerror(ErrorInfo != 0 ? ErrorInfo : EIO)};
  std::vector<TRange> ranges = std::move(Pending);
  Pending.clear();
  Cache.clear();
  if (ranges.empty()) return {};
  if (ranges.size() > kMaxRanges) return CommitFailed(E2BIG);
  std::vector<TSpan> old;
  if (!BuildJournal(ranges, old)) return CommitFailed(errno);
  std::string& journal = JournalBytes;
  const std::string journalPath = JournalPath(Path);
  const bool created = JournalFd < 0;
  if (created) {
    JournalFd = Ops.Create(journalPath);
    if (JournalFd < 0) return CommitFailed(errno);
  }
  // A new journal's name is made durable after its bytes: most file systems write the name with
  // the journal's own sync, and the directory's sync then finds nothing left to write.
  if (Ops.Write(JournalFd, journal.data(), journal.size(), 0) != 0 || Ops.Sync(JournalFd) != 0 ||
      (created && Ops.SyncDirectoryOf(journalPath) != 0)) {
    const int code = errno;
    Ops.Write(JournalFd, kCleared, sizeof kCleared, 0);
    return CommitFailed(code);
  }
  const int64_t oldSize = FileBytes;
  bool written = true;
  for (auto r = ranges.rbegin(); r != ranges.rend() && written; ++r) {
    written = Ops.Write(Fd, r->Bytes.data(), r->Bytes.size(), static_cast<off_t>(r->At)) == 0;
  }
  written = written && Ops.Sync(Fd) == 0;
  if (!written) {
    const int code = errno;
    if (RollBack(old, oldSize)) {
      Ops.Write(JournalFd, kCleared, sizeof kCleared, 0);
    } else {
      // The old bytes are not durably back: the journal now says to roll back whatever the file
      // holds, even every new byte (a sync that failed tells nothing of what reached the disk).
      JournalHolds = true;
      std::memcpy(journal.data(), kUndoMagic, kMagicSize);
      Seal(journal);
      Ops.Write(JournalFd, journal.data(), journal.size(), 0);
      Ops.Sync(JournalFd);
    }
    Size = FileBytes;
    return CommitFailed(code);
  }
  FileBytes = std::max(FileBytes, ranges.back().End());
  Size = FileBytes;
  Ops.Write(JournalFd, kCleared, sizeof kCleared, 0);
  // The largest buffer serves the next change's writes, which are about as large.
  for (TRange& r : ranges) {
    if (r.Bytes.capacity() > Spare.capacity()) Spare = std::move(r.Bytes);
  }
  return {};
}

platform::TError TDatabaseFile::CommitFailed(int code) {
  Fail(code == ENOSPC || code == EFBIG ? stWriteError : stError, code);
  return {platform::TErrorCode::kIo, Name, std::strerror(code)};
}

bool TDatabaseFile::RollBack(const std::vector<TSpan>& old, int64_t oldSize) {
  // Only what differs from the old bytes is written: a change that failed part way wrote only
  // some of its ranges, and the others may lie where nothing can be written (past a size limit).
  Cache.clear();
  for (const TSpan& r : old) {
    const std::string now = ReadRaw(r.At, r.Bytes.size());
    size_t first = 0;
    while (first < r.Bytes.size() && first < now.size() && now[first] == r.Bytes[first]) ++first;
    if (first == r.Bytes.size()) continue;
    size_t last = r.Bytes.size();
    while (last > first && last <= now.size() && now[last - 1] == r.Bytes[last - 1]) --last;
    if (Ops.Write(Fd, r.Bytes.data() + first, last - first, static_cast<off_t>(r.At + static_cast<int64_t>(first))) !=
        0) {
      return false;
    }
  }
  struct stat st {};
  if (::fstat(Fd, &st) != 0) return false;
  if (st.st_size != oldSize && Ops.Truncate(Fd, static_cast<off_t>(oldSize)) != 0) return false;
  if (Ops.Sync(Fd) != 0) return false;
  FileBytes = oldSize;
  Size = oldSize;
  return true;
}

void TDatabaseFile::Fail(int16_t status, int code) {
  Pending.clear();
  Cache.clear();
  Error(status, static_cast<int16_t>(code));
}

int32_t TDatabaseFile::GetSize() {
  if (!Ok()) return 0;
  // Sizes are 64-bit inside but 32-bit in the interface, so larger ones are reported as the
  // maximum.
  return static_cast<int32_t>(std::min<int64_t>(Size, std::numeric_limits<int32_t>::max()));
}

void TDatabaseFile::Seek(int32_t pos) {
  if (!Ok()) return;
  if (pos < 0) {
    Error(stError, EINVAL);
    return;
  }
  // A position past the end is accepted here; the next Read reports it.
  Position = pos;
}

std::string TDatabaseFile::ReadRaw(int64_t pos, size_t count) const {
  std::string out(count, '\0');
  out.resize(ReadInto(pos, out.data(), count));
  return out;
}

size_t TDatabaseFile::ReadInto(int64_t pos, void* out, size_t count) const { return ReadFully(Fd, pos, out, count); }

bool TDatabaseFile::ReadFile(int64_t pos, uint8_t* out, size_t count) {
  const auto cacheEnd = CacheAt + static_cast<int64_t>(Cache.size());
  // A read that goes on from the block read ahead reads the next one twice as large: a walk
  // through the records reads the file in large pieces, a look-up by name in small ones.
  const bool goesOn = !Cache.empty() && pos >= CacheAt && pos <= cacheEnd;
  const size_t block = goesOn ? std::clamp(2 * Cache.size(), kBlock, kMaxBlock) : kBlock;
  if (count < block && !(pos >= CacheAt && pos + static_cast<int64_t>(count) <= cacheEnd)) {
    Cache.resize(block);
    CacheAt = pos;
    size_t done = 0;
    while (done < block) {
      const ssize_t n = ::pread(Fd, Cache.data() + done, block - done, static_cast<off_t>(pos + static_cast<int64_t>(done)));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        Cache.clear();
        Fail(stError, errno);
        return false;
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    Cache.resize(done);
  }
  if (pos >= CacheAt && pos + static_cast<int64_t>(count) <= CacheAt + static_cast<int64_t>(Cache.size())) {
    std::memcpy(out, Cache.data() + (pos - CacheAt), count);
    return true;
  }
  const size_t got = ReadInto(pos, out, count);
  std::memset(out + got, 0, count - got);
  return true;
}

void TDatabaseFile::Read(void* buf, size_t count) {
  if (count == 0) return;
  auto* out = static_cast<uint8_t*>(buf);
  if (!Ok() || static_cast<int64_t>(count) > Size - Position) {
    std::memset(buf, 0, count);
    if (Ok()) Error(stReadError, 0);
    return;
  }
  const int64_t from = Position;
  const int64_t to = Position + static_cast<int64_t>(count);
  const auto held = std::find_if(Held.begin(), Held.end(), [&](const TRange& r) { return r.At <= from && to <= r.End(); });
  if (held != Held.end()) {
    std::memcpy(out, held->Bytes.data() + (from - held->At), count);
    Position += static_cast<int32_t>(count);
    return;
  }
  ReadElsewhere = !Held.empty();
  if (!ReadFile(Position, out, count)) {
    std::memset(buf, 0, count);
    return;
  }
  // The ranges in front of the file: a writer's waiting writes, a reader's old bytes.
  for (const TRange& r : Writable ? Pending : Before) {
    const int64_t a = std::max(from, r.At);
    const int64_t b = std::min(to, r.End());
    if (a < b) std::memcpy(out + (a - from), r.Bytes.data() + (a - r.At), static_cast<size_t>(b - a));
  }
  Position += static_cast<int32_t>(count);
}

void TDatabaseFile::Write(const void* buf, size_t count) {
  if (count == 0 || !Ok()) return;
  if (!Writable) {
    Error(stError, EBADF);
    return;
  }
  // Positions are 32-bit, so the end of a write has to fit as well.
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - Position)) {
    Error(stWriteError, EFBIG);
    return;
  }
  AddPending(Position, static_cast<const uint8_t*>(buf), count);
  Position += static_cast<int32_t>(count);
  // Size grows at once, so the new bytes can be read back before they are committed.
  Size = std::max<int64_t>(Size, Position);
}

void TDatabaseFile::AddPending(int64_t at, const uint8_t* p, size_t count) {
  const int64_t end = at + static_cast<int64_t>(count);
  // The first range that ends at or after at: it touches the write or lies behind it.
  auto first = std::lower_bound(Pending.begin(), Pending.end(), at, [](const TRange& r, int64_t a) { return r.End() < a; });
  auto last = first;
  while (last != Pending.end() && last->At <= end) ++last;
  if (first == last) {
    std::string bytes = std::move(Spare);
    bytes.assign(reinterpret_cast<const char*>(p), count);
    Pending.insert(first, TRange{at, std::move(bytes)});
    return;
  }
  if (std::next(first) == last && at >= first->At) {
    // Over one range, from inside it or its end on: the new bytes in their place, one copy.
    std::string& bytes = first->Bytes;
    const auto from = static_cast<size_t>(at - first->At);
    bytes.replace(from, std::min(count, bytes.size() - from), reinterpret_cast<const char*>(p), count);
    return;
  }
  // One range from the first touched to the last, the new bytes over them.
  const int64_t start = std::min(at, first->At);
  const int64_t stop = std::max(end, std::prev(last)->End());
  TRange& merged = *first;
  if (merged.At != start) merged.Bytes.insert(0, static_cast<size_t>(merged.At - start), '\0');
  merged.At = start;
  merged.Bytes.resize(static_cast<size_t>(stop - start));
  for (auto r = std::next(first); r != last; ++r) {
    std::memcpy(merged.Bytes.data() + (r->At - start), r->Bytes.data(), r->Bytes.size());
  }
  std::memcpy(merged.Bytes.data() + (at - start), p, count);
  Pending.erase(std::next(first), last);
}
