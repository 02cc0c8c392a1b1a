// The input history store: the remembered entries of every input line that has a history list,
// kept in one block of bytes shared by all lists (each list is named by a history id, 0..255).
//
// Block layout (this is also what StoreHistory writes, and the desktop file's three history
// fields):
//   HistorySize (uint16)  size of the block in bytes
//   HistoryUsed (uint16)  end mark: the records fill bytes 0 .. HistoryUsed-1 of the block
//   block (HistorySize bytes)
//     records, newest first, each: id (uint8), length n (uint8, 1..255), n bytes of text (CP437)
//     bytes from HistoryUsed to the end of the block are zero
// Within one id a text occurs once; adding it again moves it to the front. When the block is
// full the oldest records (at the end) are dropped to make room.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TStream;

// Size of the block that the store starts with.
inline constexpr uint16_t kDefaultHistorySize = 1024;

// Releases the store and starts an empty one of size bytes.
void InitHistory(uint16_t size = kDefaultHistorySize);
// Empties every list (the block keeps its size).
void ClearHistory();

// Puts text at the front of list id. Empty texts, and texts that cannot fit the block at all
// (a record takes 2 + length bytes), are not added.
void HistoryAdd(uint8_t id, std::string_view text);
// Number of entries of list id.
int HistoryCount(uint8_t id);
// Entry index of list id, 0 the newest; empty when there is no such entry.
std::string HistoryStr(uint8_t id, int index);

uint16_t HistorySize();
uint16_t HistoryUsed();

// Writes HistorySize, HistoryUsed and the block.
void StoreHistory(TStream& s);
// Replaces the store by one read from s. When the stream fails, the store is left empty; records
// that do not lie wholly inside the end mark (a damaged block) are dropped from the first bad one
// on, so the store never holds anything it could not walk.
void LoadHistory(TStream& s);
