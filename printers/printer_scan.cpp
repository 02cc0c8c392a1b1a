// Bounded checks of stored printer records and printer databases.
#include "printers/printer_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <string_view>

#include "framework/objects/stream.h"
#include "printers/printer_lists.h"

namespace {

std::string Format(const char* format, auto... args) {
  char buf[320];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

std::string_view NameKey(std::string_view name) { return name.substr(0, std::min(name.size(), kMaxEntryName)); }

// Plain byte order of two entry names (unsigned, a prefix first), as TPrnEntryList::Compare.
int CompareNames(std::string_view a, std::string_view b) {
  a = NameKey(a);
  b = NameKey(b);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The first eight bytes of a name as a big-endian number, the bytes beyond the name as 0. Names
// with different prefixes are in the order of their prefixes (a name sorts before its
// extensions, and 0 before any byte); only names that agree in them need CompareNames. The name
// lies in a buffer that ends at end.
uint64_t NamePrefix(std::string_view name, const uint8_t* end) {
  const size_t n = std::min(name.size(), size_t{8});
  if (n == 0) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(name.data());
  uint64_t v = 0;
  if (end - p >= 8) {
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v & ~uint64_t{0} << (64 - 8 * n);
  }
  for (size_t i = 0; i < 8; ++i) v = v << 8 | (i < n ? p[i] : 0);
  return v;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr size_t FixedSize(TStoredField field) {
  switch (field) {
    case TStoredField::Word: return 2;
    case TStoredField::Byte: return 1;
    case TStoredField::Real: return 6;
    case TStoredField::String: break;
  }
  return 0;
}

// Walks the fields of one entry from p up to end: the end of the entry, or nullptr when the
// bytes end inside it. name receives the first field when that is a string.
const uint8_t* SkipFields(const uint8_t* p, const uint8_t* end, const TEntryLayout& layout, std::string_view& name) {
  for (size_t i = 0; i < layout.Fields.size(); ++i) {
    const TStoredField field = layout.Fields[i];
    if (p == end) return nullptr;
    const size_t size = field == TStoredField::String ? 1 + size_t{*p} : FixedSize(field);
    if (static_cast<size_t>(end - p) < size) return nullptr;
    if (i == 0 && field == TStoredField::String) name = {reinterpret_cast<const char*>(p + 1), size - 1};
    p += size;
  }
  return p;
}

// The walk over one stored printer record, adding each problem with its file offset.
class TRecordWalk {
 public:
  TRecordWalk(std::span<const uint8_t> bytes, uint32_t base, std::string_view key, std::vector<TScanProblem>& problems)
      : Begin(bytes.data()), End(bytes.data() + bytes.size()), Base(base), Key(key), Problems(problems) {}

  // False when the walk found a problem.
  bool Run() {
    const size_t before = Problems.size();
    const uint16_t type = End - Begin >= 2 ? Le16(Begin) : 0;
    if (type != idPrinter) {
      Problem(Begin, Format("stored object has type %u, not a printer record (%u)", type, idPrinter));
      return false;
    }
    const uint8_t* p = Begin + 2;
    if (End - p >= 2) p += 2;  // version, any value
    for (size_t list = 0; list < kPrinterListCount && p != nullptr; ++list) p = List(p, list);
    if (p != nullptr && p != End) {
      Problem(p, Format("record ends after %td of the %td bytes its index record gives", p - Begin, End - Begin));
    }
    return Problems.size() == before;
  }

 private:
  // Walks list number `list` from p: the end of the list, or nullptr after a problem that ends
  // the walk.
  const uint8_t* List(const uint8_t* p, size_t list) {
    const uint8_t* const end = End;
    const char* listName = kPrinterListNames[list];
    if (end - p < 6) {
      Problem(p, Format("record ends inside the head of its %s list", listName));
      return nullptr;
    }
    const auto count = static_cast<int16_t>(Le16(p));
    const auto capacity = static_cast<int16_t>(Le16(p + 2));
    if (count < 0 || capacity < count) {
      Problem(p, count < 0 ? Format("%s list count %d is negative", listName, count)
                           : Format("%s list count %d exceeds its capacity %d", listName, count, capacity));
      return nullptr;
    }
    p += 6;  // count, capacity, growth step
    std::string_view previous;
    uint64_t previousPrefix = 0;
    // The entries of a list are mostly of one class: look the layout up once per class.
    uint16_t lastType = 0;
    const TEntryLayout* layout = nullptr;
    bool holds = false;
    for (int i = 0; i < count; ++i) {
      const uint8_t* const at = p;
      if (end - p < 2) {
        Problem(at, Format("record ends before entry %d of %d of its %s list", i + 1, count, listName));
        return nullptr;
      }
      const uint16_t entryType = Le16(p);
      p += 2;
      if (entryType == 0) {
        Problem(at, Format("entry %d of its %s list is missing (type 0)", i + 1, listName));
        return nullptr;
      }
      if (entryType != lastType) {
        lastType = entryType;
        layout = FindEntryLayout(entryType);
        holds = layout != nullptr && ListHoldsType(list, entryType);
      }
      if (layout == nullptr) {
        Problem(at, Format("entry %d of its %s list has type %u, which is no registered entry type", i + 1,
                           listName, entryType));
        return nullptr;
      }
      if (!holds) Problem(at, Format("its %s list holds a %s entry", listName, layout->ClassName));
      std::string_view name;
      p = SkipFields(p, end, *layout, name);
      if (p == nullptr) {
        Problem(at, Format("record ends inside entry %d of its %s list", i + 1, listName));
        return nullptr;
      }
      const uint64_t prefix = NamePrefix(name, end);
      if (i > 0) {
        const int order = prefix != previousPrefix ? (previousPrefix < prefix ? -1 : 1) : CompareNames(previous, name);
        if (order >= 0) {
          Problem(at, Format("entry %s of its %s list %s", QuoteKey(name).c_str(), listName,
                             order == 0 ? "repeats a name" : "is out of order"));
        }
      }
      previous = name;
      previousPrefix = prefix;
    }
    if (p == end) {
      Problem(p, Format("record ends before the end of its %s list", listName));
      return nullptr;
    }
    return p + 1;  // duplicates byte
  }

  void Problem(const uint8_t* at, const std::string& text) {
    Problems.push_back({Base + static_cast<uint32_t>(at - Begin), "printer " + QuoteKey(Key) + ": " + text});
  }

  const uint8_t* const Begin;
  const uint8_t* const End;
  const uint32_t Base;
  const std::string_view Key;
  std::vector<TScanProblem>& Problems;
};

}  // namespace

bool ScanPrinterRecord(std::span<const uint8_t> bytes, uint32_t base, std::string_view key,
                       std::vector<TScanProblem>& problems) {
  return TRecordWalk(bytes, base, key, problems).Run();
}

TContainerScan CheckPrinterDatabase(TStream& s, bool stopAtFirst) {
  TContainerScan scan = ScanContainer(s, false);
  if (!scan.HeaderFound || (stopAtFirst && !scan.Ok())) return scan;
  // Records are read in file order through a window of whole records, so a large database is
  // read sequentially without being held in memory at once.
  std::vector<uint64_t> order;  // the position above the item's number
  order.reserve(scan.Items.size());
  for (size_t i = 0; i < scan.Items.size(); ++i) order.push_back(uint64_t{scan.Items[i].Pos} << 32 | i);
  std::sort(order.begin(), order.end());
  constexpr uint32_t kWindow = 256 * 1024;
  std::vector<uint8_t> window;
  uint32_t windowStart = 0;
  for (const uint64_t entry : order) {
    const TScanIndexItem& item = scan.Items[static_cast<uint32_t>(entry)];
    if (item.Pos < kContainerHeaderSize || item.Size > scan.IndexPos || item.Pos > scan.IndexPos - item.Size) {
      continue;  // already reported by the container scan
    }
    if (item.Pos < windowStart || item.Pos + item.Size > windowStart + window.size()) {
      windowStart = item.Pos;
      window.resize(std::min(scan.IndexPos - item.Pos, std::max(kWindow, item.Size)));
      s.Seek(static_cast<int32_t>(scan.Start + windowStart));
      s.Read(window.data(), window.size());
      if (!s.Ok()) {
        s.Reset();
        scan.Problem(scan.Start + windowStart, "cannot read the stored objects");
        return scan;
      }
    }
    const std::span<const uint8_t> bytes(window.data() + (item.Pos - windowStart), item.Size);
    if (!ScanPrinterRecord(bytes, scan.Start + item.Pos, item.Key, scan.Problems) && stopAtFirst) return scan;
  }
  return scan;
}
