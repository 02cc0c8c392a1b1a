// Status-line definitions: a list of TStatusDef, each covering the help contexts Min..Max with a
// list of TStatusItem. An item's Text shows its key with a ~highlight~; an item with an empty Text
// is a key binding that is not shown. Each list node owns its successor.
//
// Stored form of the definitions (the part of a stored status line after its view header):
//   definition count (int16), then per definition
//     Min, Max (2 x uint16), item count (int16), then per item
//       Text (string, empty for a hidden binding), KeyCode (uint16), Command (uint16).
// Readers are bounded: at most kMaxStatusDefs definitions and kMaxStatusItems items in each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TStream;

struct TStatusItem {
  std::unique_ptr<TStatusItem> Next;
  std::string Text;
  uint16_t KeyCode = 0;
  uint16_t Command = 0;
};

struct TStatusDef {
  std::unique_ptr<TStatusDef> Next;
  uint16_t Min = 0;
  uint16_t Max = 0;
  std::unique_ptr<TStatusItem> Items;
};

inline constexpr int kMaxStatusDefs = 255;
inline constexpr int kMaxStatusItems = 255;

// Builders for definitions made in code:
//   NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit, NewStatusKey(...)))
std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);
std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);

// Reads stored definitions; empty with the stream's Status set on a read error or a count out
// of bounds. A stream holding no definitions gives an empty list and leaves Status alone, so
// callers tell the two apart by Status.
std::unique_ptr<TStatusDef> LoadStatusDefs(TStream& s);
void StoreStatusDefs(TStream& s, const TStatusDef* defs);

// The first definition whose range holds helpCtx, or nullptr.
const TStatusDef* FindStatusDef(const TStatusDef* defs, uint16_t helpCtx);
