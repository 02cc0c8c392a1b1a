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
  const std::string who = "printer " + QuoteKey(key);
  const size_t before = problems.size();
  auto problem = [&](size_t pos, std::string text) {
    problems.push_back({base + static_cast<uint32_t>(pos), who + ": " + std::move(text)});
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
    const uint16_t count = in.U16();
    const uint16_t capacity = in.U16();
    in.U16();  // growth step
    if (in.Failed()) {
      problem(listAt, Format("record ends inside the head of its %s list", listName));
      return false;
    }
    if (count > capacity) {
      problem(listAt, Format("%s list count %u exceeds its capacity %u", listName, count, capacity));
    }
    std::string_view previous;
    for (uint16_t i = 0; i < count; ++i) {
      const size_t at = in.Pos();
      const uint16_t entryType = in.U16();
      const TEntryLayout* layout = FindEntryLayout(entryType);
      if (in.Failed()) {
        problem(at, Format("record ends before entry %u of %u of its %s list", i + 1, count, listName));
        return false;
      }
      if (entryType == 0) {
        problem(at, Format("entry %u of its %s list is missing (type 0)", i + 1, listName));
        return false;
      }
      if (layout == nullptr) {
        problem(at, Format("entry %u of its %s list has type %u, which is no registered entry type",
                           i + 1, listName, entryType));
        return false;
      }
      if (!ListHoldsType(list, entryType)) {
        problem(at, Format("its %s list holds a %s entry", listName, layout->ClassName));
      }
      std::string_view name;
      if (!ReadFields(in, *layout, name)) {
        problem(at, Format("record ends inside entry %u of its %s list", i + 1, listName));
        return false;
      }
      if (i > 0 && !(NameKey(previous) < NameKey(name))) {
        problem(at, Format("entry %s of its %s list %s", QuoteKey(std::string(name)).c_str(), listName,
                           NameKey(previous) == NameKey(name) ? "repeats a name" : "is out of order"));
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
