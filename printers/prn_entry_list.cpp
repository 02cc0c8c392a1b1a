// Name order of printer entries: the first 20 characters in plain byte order.
#include "printers/prn_entry_list.h"

int TPrnEntryList::Compare(std::string_view key1, std::string_view key2) const { return CompareEntryNames(key1, key2); }
