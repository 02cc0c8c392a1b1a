// TPrinter: stored form and the registration of the printer record types.
#include "printers/printer.h"

#include "framework/objects/stream.h"
#include "framework/objects/stream_registry.h"

// Members initialize in their declaration order, whatever this list says, so reordering the fields
// in the class changes the order in which the stream is read.
TPrinter::TPrinter(TStream& s)
    : Version(s.ReadU16()), Fonts(s), Modes(s), Feeders(s), Chars(s), Others(s), Reserved(s) {
  for (size_t i = 0; i < kPrinterListCount && s.Ok(); ++i) {
    const TPrnEntry* stray = List(i).FirstThat([i](const TPrnEntry& e) { return !ListHoldsType(i, e.ObjType()); });
    // The error makes s.Ok() false, which ends the loop at the first list with a stray entry.
    // StatusText casts the id back to uint16_t.
    if (stray != nullptr) s.Error(stGetError, static_cast<int16_t>(stray->ObjType()));
  }
}

void TPrinter::Store(TStream& s) const {
  s.WriteU16(Version);
  for (size_t i = 0; i < kPrinterListCount; ++i) List(i).Store(s);
}

TPrnEntryList& TPrinter::List(size_t i) {
  // Must match the declaration order: Store writes by this index, while the constructor reads
  // member by member. i is unchecked and must be below kPrinterListCount.
  TPrnEntryList* lists[kPrinterListCount] = {&Fonts, &Modes, &Feeders, &Chars, &Others, &Reserved};
  return *lists[i];
}

const TPrnEntryList& TPrinter::List(size_t i) const { return const_cast<TPrinter*>(this)->List(i); }

bool RegisterPrinters() {
  const TStreamRec recs[] = {
      {idPrinter, LoadObject<TPrinter>, "TPrinter"},
      {idPrnEntry, LoadObject<TPrnEntry>, "TPrnEntry"},
      {idPrnMode, LoadObject<TPrnMode>, "TPrnMode"},
      {idPrnCode, LoadObject<TPrnCode>, "TPrnCode"},
      {idPrnFont, LoadObject<TPrnFont>, "TPrnFont"},
      {idPrnEntryList, LoadObject<TPrnEntryList>, "TPrnEntryList"},
      {idPrnOption, LoadObject<TPrnOption>, "TPrnOption"},
  };
  bool ok = true;
  // RegisterType stands left of && so that later types are still registered after one fails.
  for (const TStreamRec& rec : recs) ok = RegisterType(rec) && ok;
  return ok;
}
