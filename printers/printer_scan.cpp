// Bounded checks of stored printer records and printer databases.
#include "printers/printer_scan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <string_view>

#include "framework/objects/stream.h"
#include "printers/entry_classes.h"
#include "printers/prn_entry_list.h"
#include "printers/printer_lists.h"

namespace {

std::string Format(const char* format, auto... args) {
  char buf[320];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The largest printer record the layout allows: six lists of the most entries, each of the
// longest entry.
constexpr uint32_t kMaxRecordSize = 4 + kPrinterListCount * (6 + 32767 * kLongestStoredEntry + 1);

// The walk over one stored printer record, adding each finding with its file offset.
class TRecordWalk {
 public:
  TRecordWalk(std::span<const uint8_t> bytes, uint32_t base, std::string_view key,
              std::vector<platform::TError>& problems, std::vector<platform::TError>& warnings)
      : Begin(bytes.data()), End(bytes.data() + bytes.size()), Base(base), Key(key), Problems(problems),
        Warnings(warnings) {}

  // False when the walk found a problem.
  bool Run() {
    const size_t before = Problems.size();
    const uint8_t* p = Walk();
    if (p != nullptr && p != End) {
      Problem(Format("the record ends at %u, after %td of the %td bytes its index record gives", At(p), p - Begin,
                        End - Begin));
    }
    return Problems.size() == before;
  }

  // The end of the record that begins the bytes, or nullptr after a problem that ends the walk.
  const uint8_t* Walk() {
    const uint16_t type = End - Begin >= 2 ? Le16(Begin) : 0;
    if (type != idPrinter) {
      Problem(Format("the stored object at %u has type %u, not a printer record (%u)", Base, type, idPrinter));
      return nullptr;
    }
    const uint8_t* p = Begin + 2;
    if (End - p >= 2) p += 2;  // version, any value
    for (size_t list = 0; list < kPrinterListCount && p != nullptr; ++list) p = List(p, list);
    return p;
  }

 private:
  // Walks list number `list` from p: the end of the list, or nullptr after a problem that ends
  // the walk.
  const uint8_t* List(const uint8_t* p, size_t list) {
    const uint8_t* const end = End;
    const char* listName = kPrinterListNames[list];
    if (end - p < 6) {
      Problem(Format("the record ends at %u, inside the head of its %s list", At(end), listName));
      return nullptr;
    }
    const auto count = static_cast<int16_t>(Le16(p));
    const uint16_t capacity = Le16(p + 2);
    if (count < 0 || capacity < count) {
      Problem(count < 0 ? Format("the %s list count %d at %u is negative", listName, count, At(p))
                           : Format("the %s list count %d at %u exceeds its capacity %u", listName, count, At(p),
                                    capacity));
      return nullptr;
    }
    p += 6;  // count, capacity, growth step
    std::string_view previous;
    // The entries of a list are mostly of one class: the type is judged and its layout looked
    // up once per run of entries of one class.
    uint16_t lastType = 0;
    const TEntryLayout* layout = nullptr;
    bool holds = false;
    for (int i = 0; i < count; ++i) {
      const uint8_t* const at = p;
      if (end - p < 2) {
        Problem(Format("the record ends at %u, before entry %d of %d of its %s list", At(end), i + 1, count,
                           listName));
        return nullptr;
      }
      const uint16_t entryType = Le16(p);
      p += 2;
      if (layout == nullptr || entryType != lastType) {
        if (entryType == 0) {
          Problem(Format("entry %d of its %s list at %u is missing (type 0)", i + 1, listName, At(at)));
          return nullptr;
        }
        lastType = entryType;
        layout = FindEntryLayout(entryType);
        if (layout == nullptr) {
          Problem(Format("entry %d of its %s list at %u has type %u, which is no registered entry type", i + 1,
                             listName, At(at), entryType));
          return nullptr;
        }
        holds = ListHoldsType(list, entryType);
      }
      if (!holds) Problem(Format("its %s list holds a %s entry at %u", listName, layout->ClassName, At(at)));
      std::string_view name;
      p = Fields(p, *layout, name);
      if (p == nullptr) {
        Problem(Format("the record ends at %u, inside entry %d of its %s list", At(end), i + 1, listName));
        return nullptr;
      }
      if (i > 0) {
        if (const int order = CompareEntryNames(previous, name); order >= 0) {
          Problem(Format("entry %s of its %s list at %u %s", QuoteKey(name).c_str(), listName, At(at),
                             order == 0 ? "repeats a name" : "is out of order"));
        }
      }
      previous = name;
    }
    if (p == end) {
      Problem(Format("the record ends at %u, before the end of its %s list", At(end), listName));
      return nullptr;
    }
    if (*p != 0) Warning(Format("the duplicates byte of its %s list at %u is %u, not 0", listName, At(p), *p));
    return p + 1;
  }

  // Walks the fields of one entry from p: the end of the entry, or nullptr when the record ends
  // inside it. name receives the name field.
  const uint8_t* Fields(const uint8_t* p, const TEntryLayout& layout, std::string_view& name) {
    // The end in a local: the compiler need not load it again after every call.
    const uint8_t* const end = End;
    for (const TFieldKind kind : layout.Fields) {
      if (IsStoredString(kind)) {
        if (p == end || static_cast<size_t>(end - p) <= *p) return nullptr;
        if (kind == TFieldKind::Name) name = {reinterpret_cast<const char*>(p + 1), *p};
        p += 1 + size_t{*p};
        continue;
      }
      const size_t size = FixedStoredSize(kind);
      if (static_cast<size_t>(end - p) < size) return nullptr;
      if (kind == TFieldKind::Switch && *p > 1) {
        Warning(Format("a switch of its %s entry at %u is %u, neither 0 nor 1", layout.ClassName, At(p), *p));
      }
      p += size;
    }
    return p;
  }

  uint32_t At(const uint8_t* p) const { return Base + static_cast<uint32_t>(p - Begin); }

  void Problem(const std::string& text) {
    Problems.emplace_back(platform::TErrorCode::kDamaged, "", "printer " + QuoteKey(Key) + ": " + text);
  }
  void Warning(const std::string& text) {
    Warnings.emplace_back(platform::TErrorCode::kDamaged, "", "printer " + QuoteKey(Key) + ": " + text);
  }

  const uint8_t* const Begin;
  const uint8_t* const End;
  const uint32_t Base;
  const std::string_view Key;
  std::vector<platform::TError>& Problems;
  std::vector<platform::TError>& Warnings;
};

// False after adding the problem when item claims more bytes than a printer record can have.
bool RecordSizeFits(const TResourceItem& item, uint32_t start, std::vector<platform::TError>& problems) {
  if (item.Size <= kMaxRecordSize) return true;
  problems.emplace_back(platform::TErrorCode::kDamaged, "",
                        Format("printer %s: its record at %u claims %u bytes, more than a printer record can have (%u)",
                               QuoteKey(item.Key).c_str(), start + item.Pos, item.Size, kMaxRecordSize));
  return false;
}

void ReadFailed(TStream& s, uint32_t at, std::vector<platform::TError>& problems) {
  const int info = s.ErrorInfo;
  s.Reset();
  problems.emplace_back(platform::TErrorCode::kIo, "",
                        Format("the stored objects cannot be read at %u: %s", at, std::strerror(info != 0 ? info : EIO)));
}

}  // namespace

bool ScanPrinterRecord(std::span<const uint8_t> bytes, uint32_t base, std::string_view key,
                       std::vector<platform::TError>& problems, std::vector<platform::TError>& warnings) {
  return TRecordWalk(bytes, base, key, problems, warnings).Run();
}

bool ReadPrinterRecord(TStream& s, uint32_t start, const TResourceItem& item, std::vector<uint8_t>& bytes,
                       std::vector<platform::TError>& problems, std::vector<platform::TError>& warnings) {
  if (!RecordSizeFits(item, start, problems)) return false;
  bytes.resize(item.Size);
  s.Seek(static_cast<int32_t>(start + item.Pos));
  s.Read(bytes.data(), bytes.size());
  if (!s.Ok()) {
    ReadFailed(s, start + item.Pos, problems);
    return false;
  }
  return ScanPrinterRecord(bytes, start + item.Pos, item.Key, problems, warnings);
}

size_t PrinterRecordLength(std::span<const uint8_t> bytes) {
  std::vector<platform::TError> problems;
  std::vector<platform::TError> warnings;
  const uint8_t* end = TRecordWalk(bytes, 0, {}, problems, warnings).Walk();
  return end != nullptr && problems.empty() ? static_cast<size_t>(end - bytes.data()) : 0;
}

TContainer CheckPrinterDatabase(TStream& s) {
  TContainer c = ReadContainer(s, false);
  CheckPrinterRecords(s, c);
  return c;
}

void CheckPrinterRecords(TStream& s, TContainer& c) {
  if (!c.HeaderFound) return;
  // Records are read in file order through a window of whole records, so a large database is
  // read sequentially without being held in memory at once.
  const TResourceIndex& index = c.Index;
  std::vector<uint64_t> order;  // the position above the item's number
  order.reserve(static_cast<size_t>(index.Count()));
  for (int i = 0; i < index.Count(); ++i) order.push_back(uint64_t{index.At(i).Pos} << 32 | static_cast<uint32_t>(i));
  // A file written in one go lies in key order already.
  if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());
  constexpr uint32_t kWindow = 256 * 1024;
  std::vector<uint8_t> window;
  uint32_t windowStart = 0;
  for (const uint64_t entry : order) {
    const TResourceItem item = index.At(static_cast<int>(static_cast<uint32_t>(entry)));
    if (item.Pos < kContainerHeaderSize || item.Size > c.IndexPos || item.Pos > c.IndexPos - item.Size) {
      continue;  // already reported by the container read
    }
    if (!RecordSizeFits(item, c.Start, c.Problems)) continue;
    if (item.Pos < windowStart || item.Pos + item.Size > windowStart + window.size()) {
      windowStart = item.Pos;
      window.resize(std::min(c.IndexPos - item.Pos, std::max(kWindow, item.Size)));
      s.Seek(static_cast<int32_t>(c.Start + windowStart));
      s.Read(window.data(), window.size());
      if (!s.Ok()) {
        ReadFailed(s, c.Start + windowStart, c.Problems);
        return;
      }
    }
    const std::span<const uint8_t> bytes(window.data() + (item.Pos - windowStart), item.Size);
    ScanPrinterRecord(bytes, c.Start + item.Pos, item.Key, c.Problems, c.Warnings);
  }
}
