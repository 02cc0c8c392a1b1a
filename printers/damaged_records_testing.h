// Printer databases with one unreadable printer, for the tests of every layer that reads them: a
// sound printer "Alpha", the damaged record under "Broken", a sound printer "Zeta", in that
// order in the file. Each kind of damage leaves the structure of the file sound (header, index,
// back link), so the file opens and only "Broken" cannot be read. The printer types must be
// registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/objects/container_bytes_testing.h"
#include "framework/objects/memory_stream.h"
#include "printers/printer.h"

namespace damaged {

// The stored form of printer, type id first.
inline std::string Stored(const TPrinter& printer) {
  TMemoryStream s;
  s.Put(&printer);
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  return bytes;
}

// A printer with an entry in each list the editors open.
inline std::unique_ptr<TPrinter> Sound() {
  auto p = std::make_unique<TPrinter>();
  p->Fonts.Insert(std::make_unique<TPrnFont>("Pica", "\x1BP", "", *Real48::FromDouble(10.0)));
  p->Modes.Insert(std::make_unique<TPrnMode>("Bold", "\x1B" "E", "\x1B" "F"));
  p->Feeders.Insert(std::make_unique<TPrnCode>("Tray 1", "\x1B\x19" "1"));
  p->Chars.Insert(std::make_unique<TPrnCode>("x", "y"));
  p->Others.Insert(std::make_unique<TPrnCode>("Reset", "\x1B@"));
  return p;
}

// The first entry of Fonts: its type id follows the version word and the list head.
inline constexpr size_t kFirstFontType = 2 + 2 + 6;

// Where the record of Broken begins in Database: after the header and Alpha's record.
inline size_t BrokenAt() { return 12 + Stored(*Sound()).size(); }

// One kind of damage. The bytes are made when a test runs, once the types are registered.
struct TCase {
  const char* Name;            // a test name
  std::string (*Record)();     // what the index names as the record of "Broken"
  std::string (*Problem)();    // a piece of what reading it reports
};

inline std::vector<TCase> Cases() {
  return {
      {"UnregisteredEntryType", [] { return Patch(Stored(*Sound()), kFirstFontType, Le16(0x1234)); },
       [] {
         return "entry 1 of its Fonts list at " + std::to_string(BrokenAt() + kFirstFontType) +
                " has type 4660, which is no registered entry type";
       }},
      {"CodeInFonts",
       [] {
         TPrinter codeInFonts;
         codeInFonts.Fonts.Insert(std::make_unique<TPrnCode>("Pica", "\x1BP"));
         return Stored(codeInFonts);
       },
       [] { return std::string("its Fonts list holds a TPrnCode entry"); }},
      {"FontInOthers",
       [] {
         const std::unique_ptr<TPrinter> p = Sound();
         p->Others.Insert(std::make_unique<TPrnFont>("Reset 2", "\x1B@", "", *Real48::FromDouble(10.0)));
         return Stored(*p);
       },
       [] { return std::string("its Others list holds a TPrnFont entry"); }},
      {"SizeOffByTwo", [] { return Stored(*Sound()) + std::string(2, '\0'); },
       [] { return std::string("the record ends at"); }},
      {"CutShort",
       [] {
         const std::string sound = Stored(*Sound());
         return sound.substr(0, sound.size() - 5);
       },
       [] { return std::string("the record ends at"); }},
  };
}

// The database holding Alpha, Broken (record) and Zeta.
inline std::string Database(const std::string& record) {
  const std::string sound = Stored(*Sound());
  return Container({{"Alpha", sound}, {"Broken", record}, {"Zeta", sound}});
}

}  // namespace damaged
