// TFileObj on POSIX files.
#include "shell/file_obj.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// PATH_MAX counts the terminating zero and NAME_MAX does not, so only the first is reduced by one.
constexpr size_t kMaxPath = PATH_MAX - 1;
constexpr size_t kMaxPart = NAME_MAX;

// To be called right after the failing call, before another one can change errno.
uint16_t LastError() { return static_cast<uint16_t>(errno); }

std::string Cut(std::string_view s, size_t max) { return std::string(s.substr(0, std::min(s.size(), max))); }

// Looks at the file's mode, not at what this process may do, so the answer is the same for root.
bool OwnerCanWrite(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

// Moves count bytes through call (::read or ::write) on fd, again after an interruption;
// gives the error code for the whole transfer: shortCode when the file ends or takes no more.
template <typename Byte, typename Call>
uint16_t Transfer(int fd, Byte* p, size_t count, Call call, uint16_t shortCode) {
  // Comes first, so a closed file gives ioNotOpen even when no bytes are asked for.
  if (fd < 0) return ioNotOpen;
  size_t done = 0;
  while (done < count) {
    // One call may move fewer bytes than asked: of 10 it may move 6, and the next round asks for
    // the remaining 4 behind them.
    const ssize_t n = call(fd, p + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done == count ? 0 : shortCode;
}

}  // namespace

TFileObj::TFileObj(std::string_view name) { Init(name); }

TFileObj::~TFileObj() { Close(); }

void TFileObj::Init(std::string_view name) {
  // Without this, fd would still belong to the file of the old name.
  Close();
  Name = Cut(name, kMaxPath);
  ErrorCode = 0;
}

platform::TError TFileObj::Error() const {
  using platform::TErrorCode;
  // ErrorCode holds either an errno value or one of the class's own io codes; the own codes get
  // their texts here, as strerror knows only the system's.
  switch (ErrorCode) {
    case 0:
      return {};
    case ioShortRead:
      return {TErrorCode::kIo, Name, "fewer bytes could be read than asked for"};
    case ioShortWrite:
      return {TErrorCode::kIo, Name, "fewer bytes could be written than asked for"};
    case ioNotOpen:
      return {TErrorCode::kIo, Name, "the file is not open"};
    case ENOENT:
      return {TErrorCode::kNotFound, Name, std::strerror(ErrorCode)};
    case EROFS:
      return {TErrorCode::kReadOnly, Name, std::strerror(ErrorCode)};
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTDIR:
      return {TErrorCode::kCannotOpen, Name, std::strerror(ErrorCode)};
    default:
      return {TErrorCode::kIo, Name, std::strerror(ErrorCode)};
  }
}

// Gives true for a failure, so callers return !SetError(...) as their success. Code 0 clears an
// earlier error.
bool TFileObj::SetError(uint16_t code) {
  ErrorCode = code;
  return code != 0;
}

bool TFileObj::Open() {
  Close();
  const int f = ::open(Name.c_str(), O_RDWR | O_CLOEXEC);
  if (f < 0) return !SetError(LastError());
  // Root may open anything for writing; a file whose owner may not write stays read-only.
  struct stat st;
  // Asks the open descriptor, not the name, so the file checked is the file opened. The code is
  // stored before the close below, which may change errno.
  const uint16_t code = ::fstat(f, &st) != 0 ? LastError() : OwnerCanWrite(st) ? 0 : EACCES;
  if (code != 0) {
    ::close(f);
    return !SetError(code);
  }
  fd = f;
  return !SetError(0);
}

bool TFileObj::Create() {
  Close();
  struct stat st;
  // Checked before opening, because O_TRUNC would already have emptied the file. A directory is
  // let through, and the open then reports the error.
  if (::stat(Name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && !OwnerCanWrite(st)) {
    return !SetError(EACCES);
  }
  const int f = ::open(Name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (f < 0) return !SetError(LastError());
  fd = f;
  return !SetError(0);
}

void TFileObj::Close() {
  // A second Close does nothing, and ErrorCode is left alone either way; TruncateAt relies on
  // that.
  if (!IsOpen()) return;
  ::close(fd);
  fd = -1;
}

bool TFileObj::Exists() {
  struct stat st;
  // Anything but a directory counts, a pipe included, which IsRegular turns down. Links are
  // followed, so a link to nothing does not exist. ErrorCode is not touched.
  return ::stat(Name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool TFileObj::IsRegular() {
  struct stat st;
  return ::stat(Name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void TFileObj::Erase() {
  Close();
  // Whatever error this sets is replaced by the result of the unlink.
  SetAttr(0);
  SetError(::unlink(Name.c_str()) == 0 ? 0 : LastError());
}

void TFileObj::Seek(int32_t pos) {
  if (!IsOpen()) {
    SetError(ioNotOpen);
    return;
  }
  SetError(::lseek(fd, pos, SEEK_SET) < 0 ? LastError() : 0);
}

void TFileObj::Write(const void* buf, size_t count) {
  SetError(Transfer(fd, static_cast<const char*>(buf), count, ::write, ioShortWrite));
}

void TFileObj::Read(void* buf, size_t count) {
  SetError(Transfer(fd, static_cast<char*>(buf), count, ::read, ioShortRead));
}

std::string TFileObj::NameWithExt(std::string_view ext, bool force) {
  // For "a.txt" and ".bak" the result is "a.txt", or "a.bak" with force. The dot has to be part of
  // ext.
  if (!force && !GetExt().empty()) return Name;
  return Cut(GetPathNoExt() + std::string(ext), kMaxPath);
}

void TFileObj::Rename(std::string_view newName) {
  Close();
  const std::string target = Cut(newName, kMaxPath);
  // RENAME_NOREPLACE makes the call fail when the target exists, in one step with the rename
  // itself. After a failure Name stays the old one.
  if (::renameat2(AT_FDCWD, Name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    SetError(LastError());
    return;
  }
  Name = target;
  SetError(0);
}

void TFileObj::TruncateAt(int32_t pos) {
  const bool wasOpen = IsOpen();
  if (!wasOpen && !Open()) return;
  Seek(pos);
  // Runs only after a good seek, so a seek error is not overwritten. A file that was open stays
  // open, positioned at its new end.
  if (ErrorCode == 0) SetError(::ftruncate(fd, pos) == 0 ? 0 : LastError());
  if (!wasOpen) Close();
}

bool TFileObj::IsOpen() { return fd >= 0; }

bool TFileObj::IsConsole() { return IsOpen() && ::isatty(fd) == 1; }

uint16_t TFileObj::GetAttr() {
  struct stat st;
  if (::stat(Name.c_str(), &st) != 0) {
    SetError(LastError());
    return 0;
  }
  SetError(0);
  // Everything that is no directory gets faArchive, so 0 comes back only for an error.
  uint16_t attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
  if (!OwnerCanWrite(st)) attr |= faReadOnly;
  return attr;
}

void TFileObj::SetAttr(uint16_t attr) {
  struct stat st;
  if (::stat(Name.c_str(), &st) != 0) {
    SetError(LastError());
    return;
  }
  mode_t mode = st.st_mode & 07777;
  // Read-only takes the write bit from everyone, but clearing it gives the bit back to the owner
  // alone: 0664 becomes 0444 and then 0644. Other bits of attr have no effect.
  mode = (attr & faReadOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  SetError(::chmod(Name.c_str(), mode) == 0 ? 0 : LastError());
}

int TFileObj::GetHandle() { return fd; }

// The queries look at the open file, or at the file of that name while it is closed; a
// directory is no file for them.
bool TFileObj::StatFile(struct stat& st) {
  if ((IsOpen() ? ::fstat(fd, &st) : ::stat(Name.c_str(), &st)) != 0) {
    SetError(LastError());
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    SetError(EISDIR);
    return false;
  }
  return true;
}

int32_t TFileObj::GetTime() {
  struct stat st;
  if (!StatFile(st)) return 0;
  struct tm local;
  if (::localtime_r(&st.st_mtime, &local) == nullptr) {
    SetError(EOVERFLOW);
    return 0;
  }
  SetError(0);
  // Day 1 at bit 16 and month 1 at bit 21, with year and time 0.
  if (local.tm_year < 80) return (1 << 16) | (1 << 21);  // before 1980: the first DOS date
  // tm_year counts from 1900 and the field has 7 bits, so years after 2107 are held at 127.
  const uint32_t year = std::min(local.tm_year - 80, 127);
  // 15 March 2024 gives (44 << 9) | (3 << 5) | 15 = 22639.
  const uint32_t date = (year << 9) | (static_cast<uint32_t>(local.tm_mon + 1) << 5) |
                        static_cast<uint32_t>(local.tm_mday);
  // Seconds are kept in steps of two: 13:30:45 gives 26624 + 960 + 22 = 27606. A leap second
  // counts as 59.
  const uint32_t time = (static_cast<uint32_t>(local.tm_hour) << 11) |
                        (static_cast<uint32_t>(local.tm_min) << 5) |
                        static_cast<uint32_t>(std::min(local.tm_sec, 59) / 2);
  // From 2044 on the year reaches the top bit and the result is negative.
  return static_cast<int32_t>((date << 16) | time);
}

int32_t TFileObj::GetSize() {
  struct stat st;
  if (!StatFile(st)) return 0;
  // A size that does not fit gives 0 like an empty file; ErrorCode tells them apart.
  if (st.st_size > INT32_MAX) {
    SetError(EFBIG);
    return 0;
  }
  SetError(0);
  return static_cast<int32_t>(st.st_size);
}

size_t TFileObj::NameStart() const {
  const size_t slash = Name.rfind('/');
  // Without a slash the name starts at 0; after a trailing slash the name part is empty.
  return slash == std::string::npos ? 0 : slash + 1;
}

size_t TFileObj::ExtStart() const {
  // The first dot of the name counts, not the last: "a.tar.gz" has the extension ".tar.gz", and
  // ".profile" is all extension. Starting at the name keeps dots in directories out.
  const size_t dot = Name.find('.', NameStart());
  return dot == std::string::npos ? Name.size() : dot;
}

// Keeps the final slash, so GetPathNoExt can append the name directly; empty when Name has no
// directory.
std::string TFileObj::GetDir() { return Name.substr(0, NameStart()); }

std::string TFileObj::GetNameOnly() {
  const size_t start = NameStart();
  return Cut(std::string_view(Name).substr(start, ExtStart() - start), kMaxPart);
}

std::string TFileObj::GetExt() { return Cut(std::string_view(Name).substr(ExtStart()), kMaxPart); }

std::string TFileObj::GetFileName() { return GetNameOnly() + GetExt(); }

std::string TFileObj::GetPathNoExt() { return GetDir() + GetNameOnly(); }

const std::string& TFileObj::GetName() { return Name; }
