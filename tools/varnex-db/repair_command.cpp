// varnex-db repair FILE OUT: the newest consistent state that a refused database still holds,
// written as a new database OUT; FILE is only read.
//
// A change writes its record where the index was and a new index behind it, then the header; a
// change cut short leaves the header naming a place that no longer holds an index, or an index
// cut off. The search therefore looks at every offset of the file, from its end backwards, for
// bytes that read as a whole index whose records lie before it, in key order, each loading as
// a printer record. The first (newest) such index followed by its back link wins, else the
// newest such index at all. An empty index counts only with its back link behind it: the bytes
// of an empty entry list inside a record read as one too. When no index has every record
// loading, the newest index with at least one loading record is taken, and the records that do
// not load are reported as lost.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "framework/objects/collection.h"
#include "framework/objects/resource_container.h"
#include "framework/objects/resource_index.h"
#include "platform/cp437.h"
#include "printers/printer_database.h"
#include "printers/printer_scan.h"
#include "tools/varnex-db/commands.h"
#include "tools/varnex-db/new_file.h"
#include "tools/varnex-db/stored_records.h"

namespace {

// The bytes of a file, mapped read-only.
class TMappedFile {
 public:
  explicit TMappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      Error = errno;
      return;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      Error = S_ISREG(st.st_mode) ? errno : EINVAL;
    } else if (st.st_size > 0 && st.st_size <= INT32_MAX) {
      void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p == MAP_FAILED) {
        Error = errno;
      } else {
        Data = static_cast<const uint8_t*>(p);
        Size = static_cast<size_t>(st.st_size);
      }
    } else if (st.st_size > INT32_MAX) {
      Error = EFBIG;
    }
    ::close(fd);
  }
  ~TMappedFile() {
    if (Data != nullptr) ::munmap(const_cast<uint8_t*>(Data), Size);
  }
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  std::string_view Bytes(size_t at, size_t count) const {
    return {reinterpret_cast<const char*>(Data) + at, count};
  }

  const uint8_t* Data = nullptr;
  size_t Size = 0;
  int Error = 0;
};

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

constexpr size_t kIndexHead = 6;  // count, capacity, growth step
constexpr size_t kIndexRecordHead = 9;  // position, size, key length

struct TCandidate {
  size_t At = 0;   // offset of the index
  size_t End = 0;  // offset after it
  TResourceIndex Index;
  std::vector<bool> Loads;  // per record
  size_t Loading = 0;
  bool BackLink = false;
};

// The length of the index at offset `at` as its count and key lengths give it, when it ends
// inside the file and every record it names lies between the header and the index; 0 otherwise.
// This quick walk passes over nearly every offset before the index is read in full.
size_t IndexLength(const TMappedFile& file, size_t at) {
  const uint8_t* p = file.Data + at;
  const size_t room = file.Size - at;
  if (room < kIndexHead + 1) return 0;
  const size_t count = p[0] | p[1] << 8;
  if (count > static_cast<size_t>(kMaxCollectionSize) || (p[2] | p[3] << 8) < static_cast<int>(count)) return 0;
  size_t length = kIndexHead;
  for (size_t i = 0; i < count; ++i) {
    if (room - 1 - length < kIndexRecordHead) return 0;
    const uint32_t pos = Le32(p + length);
    const uint32_t size = Le32(p + length + 4);
    if (pos < kContainerHeaderSize || size < 2 || size > at || pos > at - size) return 0;
    length += kIndexRecordHead + p[length + 8];
    if (length >= room) return 0;
  }
  return length + 1;
}

// The index at offset `at` when its bytes read as a sound one whose records lie between the
// header and the index; empty otherwise.
std::optional<TCandidate> IndexAt(const TMappedFile& file, size_t at) {
  const size_t length = IndexLength(file, at);
  if (length == 0) return std::nullopt;
  TCandidate c;
  c.At = at;
  c.End = at + length;
  std::vector<platform::TError> problems;
  c.Index.Read(std::string(file.Bytes(at, length)), static_cast<uint32_t>(at), static_cast<uint32_t>(at), problems);
  if (!problems.empty() || c.Index.Duplicates != 0) return std::nullopt;
  c.BackLink = file.Size - c.End >= 8 && std::memcmp(file.Data + c.End, kBackLinkMagic, 4) == 0 &&
               Le32(file.Data + c.End + 4) == c.End + 8;
  for (int i = 0; i < c.Index.Count(); ++i) {
    const TResourceItem item = c.Index.At(i);
    std::vector<platform::TError> warnings;
    const bool loads =
        ScanPrinterRecord(std::span(file.Data + item.Pos, item.Size), item.Pos, item.Key, problems, warnings);
    c.Loads.push_back(loads);
    c.Loading += loads ? 1 : 0;
  }
  return c;
}

// The best index of the file: see the top of this file.
std::optional<TCandidate> FindIndex(const TMappedFile& file) {
  std::optional<TCandidate> whole;
  std::optional<TCandidate> empty;
  std::optional<TCandidate> partial;
  for (size_t at = file.Size; at-- > kContainerHeaderSize;) {
    std::optional<TCandidate> c = IndexAt(file, at);
    if (!c) continue;
    const bool complete = c->Loading == static_cast<size_t>(c->Index.Count());
    if (complete && c->Index.Count() > 0) {
      if (c->BackLink) return c;
      if (!whole) whole = std::move(c);
    } else if (complete) {
      if (c->BackLink && !empty) empty = std::move(c);
    } else if (c->Loading > 0 && !partial) {
      partial = std::move(c);
    }
  }
  if (whole) return whole;
  if (empty) return empty;
  return partial;
}

std::string Name(std::string_view key) {
  std::string out(1, '"');
  out += platform::Cp437ToUtf8(key);
  out += '"';
  return out;
}

int WriteOut(const std::string& out, std::span<const TStoredRecord> records, std::FILE* err, size_t& size) {
  std::string bytes;
  platform::TError error = BuildDatabase(records, bytes);
  if (error.Ok()) error = WriteNewFile(out, bytes, TNewFileMode::kCreate);
  if (!error.Ok()) {
    if (error.File.empty()) error.File = out;
    return Fail(err, error);
  }
  size = bytes.size();
  return kOk;
}

}  // namespace

int RunRepair(TOperands operands, std::FILE* out, std::FILE* err) {
  const std::string& file = operands[0];
  const std::string& target = operands[1];
  if (PathExists(target)) return Fail(err, target + ": already exists; repair writes only a new file");

  // A file whose records all vet is copied as it is; one that check finds damaged is searched.
  platform::TError refusal;
  const TContainer checked = TPrinterDatabase::Check(file, refusal);
  if (refusal.Ok() && !checked.Ok()) refusal = platform::TError(checked.Problems[0].Code, file, checked.Problems[0].Message);
  if (const auto db = refusal.Ok() ? TPrinterDatabase::Open(file, false, refusal) : nullptr) {
    std::vector<TStoredRecord> records;
    if (const platform::TError error = ReadStoredRecords(*db, records); !error.Ok()) return Fail(err, error);
    size_t size = 0;
    if (WriteOut(target, records, err, size) != kOk) return kDamaged;
    std::fprintf(out, "%s: not damaged; %s: all %zu printer%s, %zu bytes\n", file.c_str(), target.c_str(),
                 records.size(), records.size() == 1 ? "" : "s", size);
    return kOk;
  }
  if (refusal.Code != platform::TErrorCode::kDamaged) return Fail(err, refusal);
  std::fprintf(out, "%s\n", refusal.Text().c_str());

  const TMappedFile mapped(file);
  if (mapped.Error != 0) return Fail(err, file + ": " + std::strerror(mapped.Error));
  const std::optional<TCandidate> found = FindIndex(mapped);
  if (!found) return Fail(err, file + ": no index whose records load was found; nothing can be recovered");

  std::fprintf(out, "kept the index at offset %zu%s, %d printer%s\n", found->At,
               found->BackLink ? " with its back link" : "", found->Index.Count(),
               found->Index.Count() == 1 ? "" : "s");
  std::vector<TStoredRecord> records;
  for (int i = 0; i < found->Index.Count(); ++i) {
    const TResourceItem item = found->Index.At(i);
    if (found->Loads[static_cast<size_t>(i)]) {
      records.push_back({std::string(item.Key), std::string(mapped.Bytes(item.Pos, item.Size))});
    } else {
      std::fprintf(out, "lost printer %s: its record at offset %u (%u bytes) does not load\n", Name(item.Key).c_str(),
                   item.Pos, item.Size);
    }
  }
  if (found->End < mapped.Size && !found->BackLink) {
    std::fprintf(out, "ignored %zu bytes after the index: no whole index names them\n", mapped.Size - found->End);
  }
  size_t size = 0;
  if (WriteOut(target, records, err, size) != kOk) return kDamaged;
  std::fprintf(out, "%s: %zu printer%s, %zu bytes\n", target.c_str(), records.size(), records.size() == 1 ? "" : "s",
               size);
  return records.size() == static_cast<size_t>(found->Index.Count()) ? kOk : kDamaged;
}
