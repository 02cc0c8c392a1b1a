// Name order of printer entries: the first 20 characters in plain byte order.
#include "printers/prn_entry_list.h"

#include <algorithm>

int CompareEntryNames(std::string_view a, std::string_view b) {
  const int c = CompareBytes(a.substr(0, std::min(a.size(), kMaxEntryName)), b.substr(0, std::min(b.size(), kMaxEntryName)));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int TPrnEntryList::Compare(std::string_view key1, std::string_view key2) const { return CompareEntryNames(key1, key2); }
