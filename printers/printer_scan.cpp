// Bounded checks of stored printer records and printer databases.
#include "printers/printer_scan.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

#include "framework/objects/stream.h"
#include "printers/byte_cursor.h"
#include "printers/printer_lists.h"

namespace {

std::string Format(const char* format, auto... args) {
  char buf[320];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

std::string_view NameKey(std::string_view name) { return name.substr(0, std::min(name.size(), kMaxEntryName)); }

// Plain byte order of two entry names, as TPrnEntryList::Compare; inlined for the scan.
int CompareNames(std::string_view a, std::string_view b) {
  a = NameKey(a);
  b = NameKey(b);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool ReadFields(TByteCursor& in, const TEntryLayout& layout, std::string_view& name) {
  for (size_t i = 0; i < layout.Fields.size(); ++i) {
    switch (layout.Fields[i]) {
      case TStoredField::String: {
        const std::string_view s = in.Str();
        if (i == 0) name = s;
        break;
      }
      case TStoredField::Word: in.Skip(2); break;
      case TStoredField::Byte: in.Skip(1); break;
      case TStoredField::Real: in.Skip(6); break;
    }
  }
  return !in.Failed();
}

}  // namespace

bool ScanPrinterRecord(std::span<const uint8_t> bytes, uint32_t base, const std::string& key,
                       std::vector<TScanProblem>& problems) {
  const size_t before = problems.size();
  auto problem = [&](size_t pos, std::string text) {
    problems.push_back({base + static_cast<uint32_t>(pos), "printer " + QuoteKey(key) + ": " + std::move(text)});
  };
  TByteCursor in(bytes);
  const uint16_t type = in.U16();
  if (type != idPrinter) {
    problem(0, Format("stored object has type %u, not a printer record (%u)", type, idPrinter));
    return false;
  }
  in.U16();  // version, any value
  for (size_t list = 0; list < kPrinterListCount; ++list) {
    const char* listName = kPrinterListNames[list];
    const size_t listAt = in.Pos();
    const auto count = static_cast<int16_t>(in.U16());
    const auto capacity = static_cast<int16_t>(in.U16());
    in.U16();  // growth step
    if (in.Failed()) {
      problem(listAt, Format("record ends inside the head of its %s list", listName));
      return false;
    }
    if (count < 0 || capacity < count) {
      problem(listAt, count < 0 ? Format("%s list count %d is negative", listName, count)
                                : Format("%s list count %d exceeds its capacity %d", listName, count, capacity));
      return false;
    }
    std::string_view previous;
    uint16_t lastType = 0;
    const TEntryLayout* lastLayout = nullptr;
    bool lastHolds = false;
    for (int16_t i = 0; i < count; ++i) {
      const size_t at = in.Pos();
      const uint16_t entryType = in.U16();
      // The entries of a list are mostly of one class: look the layout up once per class.
      if (entryType != lastType) {
        lastType = entryType;
        lastLayout = FindEntryLayout(entryType);
        lastHolds = lastLayout != nullptr && ListHoldsType(list, entryType);
      }
      const TEntryLayout* layout = lastLayout;
      if (in.Failed()) {
        problem(at, Format("record ends before entry %d of %d of its %s list", i + 1, count, listName));
        return false;
      }
      if (entryType == 0) {
        problem(at, Format("entry %d of its %s list is missing (type 0)", i + 1, listName));
        return false;
      }
      if (layout == nullptr) {
        problem(at, Format("entry %d of its %s list has type %u, which is no registered entry type",
                           i + 1, listName, entryType));
        return false;
      }
      if (!lastHolds) {
        problem(at, Format("its %s list holds a %s entry", listName, layout->ClassName));
      }
      std::string_view name;
      if (!ReadFields(in, *layout, name)) {
        problem(at, Format("record ends inside entry %d of its %s list", i + 1, listName));
        return false;
      }
      if (const int order = i > 0 ? CompareNames(previous, name) : -1; order >= 0) {
        problem(at, Format("entry %s of its %s list %s", QuoteKey(std::string(name)).c_str(), listName,
                           order == 0 ? "repeats a name" : "is out of order"));
      }
      previous = name;
    }
    in.U8();  // duplicates byte
    if (in.Failed()) {
      problem(in.Pos(), Format("record ends before the end of its %s list", listName));
      return false;
    }
  }
  if (in.Left() != 0) {
    problem(in.Pos(), Format("record ends after %zu of the %zu bytes its index record gives", in.Pos(),
                             bytes.size()));
  }
  return problems.size() == before;
}

TContainerScan CheckPrinterDatabase(TStream& s, bool stopAtFirst) {
  TContainerScan scan = ScanContainer(s, false);
  if (!scan.HeaderFound || (stopAtFirst && !scan.Ok())) return scan;
  // Records are read in file order through a window of whole records, so a large database is
  // read sequentially without being held in memory at once.
  std::vector<size_t> order(scan.Items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return scan.Items[a].Pos < scan.Items[b].Pos; });
  constexpr uint32_t kWindow = 1 << 20;
  std::vector<uint8_t> window;
  uint32_t windowStart = 0;
  for (size_t i : order) {
    const TScanIndexItem& item = scan.Items[i];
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
