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
    return n == 8 ? v : v & ~(~uint64_t{0} >> (8 * n));
  }
  for (size_t i = 0; i < 8; ++i) v = v << 8 | (i < n ? p[i] : 0);
  return v;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Walks the fields of one entry from p up to end: the end of the entry, or nullptr when the
// bytes end inside it. name receives the first field when that is a string.
const uint8_t* SkipFields(const uint8_t* p, const uint8_t* end, const TEntryLayout& layout, std::string_view& name) {
  bool first = true;
  for (const TStoredField field : layout.Fields) {
    size_t size = 0;
    switch (field) {
      case TStoredField::String:
        if (p == end) return nullptr;
        size = 1 + size_t{*p};
        break;
      case TStoredField::Word: size = 2; break;
      case TStoredField::Byte: size = 1; break;
      case TStoredField::Real: size = 6; break;
    }
    if (static_cast<size_t>(end - p) < size) return nullptr;
    if (first && field == TStoredField::String) name = {reinterpret_cast<const char*>(p + 1), size - 1};
    p += size;
    first = false;
  }
  return p;
}

}  // namespace

bool ScanPrinterRecord(std::span<const uint8_t> bytes, uint32_t base, std::string_view key,
                       std::vector<TScanProblem>& problems) {
  const size_t before = problems.size();
  const uint8_t* const begin = bytes.data();
  const uint8_t* const end = begin + bytes.size();
  auto problem = [&](const uint8_t* at, std::string text) {
    problems.push_back({base + static_cast<uint32_t>(at - begin), "printer " + QuoteKey(key) + ": " + std::move(text)});
  };
  const uint16_t type = bytes.size() >= 2 ? Le16(begin) : 0;
  if (type != idPrinter) {
    problem(begin, Format("stored object has type %u, not a printer record (%u)", type, idPrinter));
    return false;
  }
  const uint8_t* p = begin + 2;
  if (end - p >= 2) p += 2;  // version, any value
  for (size_t list = 0; list < kPrinterListCount; ++list) {
    const char* listName = kPrinterListNames[list];
    if (end - p < 6) {
      problem(p, Format("record ends inside the head of its %s list", listName));
      return false;
    }
    const auto count = static_cast<int16_t>(Le16(p));
    const auto capacity = static_cast<int16_t>(Le16(p + 2));
    if (count < 0 || capacity < count) {
      problem(p, count < 0 ? Format("%s list count %d is negative", listName, count)
                           : Format("%s list count %d exceeds its capacity %d", listName, count, capacity));
      return false;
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
        problem(at, Format("record ends before entry %d of %d of its %s list", i + 1, count, listName));
        return false;
      }
      const uint16_t entryType = Le16(p);
      p += 2;
      if (entryType == 0) {
        problem(at, Format("entry %d of its %s list is missing (type 0)", i + 1, listName));
        return false;
      }
      if (entryType != lastType) {
        lastType = entryType;
        layout = FindEntryLayout(entryType);
        holds = layout != nullptr && ListHoldsType(list, entryType);
      }
      if (layout == nullptr) {
        problem(at, Format("entry %d of its %s list has type %u, which is no registered entry type", i + 1,
                           listName, entryType));
        return false;
      }
      if (!holds) problem(at, Format("its %s list holds a %s entry", listName, layout->ClassName));
      std::string_view name;
      p = SkipFields(p, end, *layout, name);
      if (p == nullptr) {
        problem(at, Format("record ends inside entry %d of its %s list", i + 1, listName));
        return false;
      }
      const uint64_t prefix = NamePrefix(name, end);
      if (i > 0) {
        const int order = prefix != previousPrefix ? (previousPrefix < prefix ? -1 : 1) : CompareNames(previous, name);
        if (order >= 0) {
          problem(at, Format("entry %s of its %s list %s", QuoteKey(name).c_str(), listName,
                             order == 0 ? "repeats a name" : "is out of order"));
        }
      }
      previous = name;
      previousPrefix = prefix;
    }
    if (p == end) {
      problem(p, Format("record ends before the end of its %s list", listName));
      return false;
    }
    ++p;  // duplicates byte
  }
  if (p != end) {
    problem(p, Format("record ends after %td of the %zu bytes its index record gives", p - begin, bytes.size()));
  }
  return problems.size() == before;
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
