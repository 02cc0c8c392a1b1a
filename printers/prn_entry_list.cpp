// Name order of printer entries: the first 20 characters in plain byte order.
#include "printers/prn_entry_list.h"

#include <algorithm>

int TPrnEntryList::Compare(std::string_view key1, std::string_view key2) const {
  const int c = CompareBytes(key1.substr(0, std::min(key1.size(), kMaxEntryName)),
                             key2.substr(0, std::min(key2.size(), kMaxEntryName)));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}
