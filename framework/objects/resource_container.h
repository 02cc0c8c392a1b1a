// The resource-file container, the one place its layout is written down, and its one reader.
//
// Layout (integers little-endian, offsets from the container start):
//   0               "FBPR"
//   4               container size, uint32: bytes from the start to the end of the index (the
//                   back link not included)
//   8               index position, uint32
//   12              stored objects, one after another; the room of replaced or deleted objects
//                   stays in place, unreferenced
//   index position  the index (its stored form: resource_index.h), up to the container size
//   container size  the back link: "FBBL", then uint32 container size + 8
// Bytes after the back link are ignored. The smallest container (no keys) has 27 bytes. A
// container appended to another file (an executable) is found from the file's end: its last 8
// bytes are the back link, whose length leads back to the header.
//
// ReadContainer is the bounded reader that TResourceFile and the file checks share. It finds the
// container, checks header, index and back link against each other and against the stream's size,
// and reads the index, whose size is checked against the stream and against the longest index
// the layout allows before anything is allocated. Every problem is a TError (kDamaged, or kIo
// when the stream fails) whose Message names the offset in the stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/objects/resource_index.h"
#include "platform/error.h"

class TStream;

inline constexpr char kContainerMagic[4] = {'F', 'B', 'P', 'R'};
inline constexpr char kBackLinkMagic[4] = {'F', 'B', 'B', 'L'};
inline constexpr uint32_t kContainerHeaderSize = 12;
inline constexpr uint32_t kContainerBackLinkSize = 8;
inline constexpr uint32_t kSmallestContainer = kContainerHeaderSize + 7 + kContainerBackLinkSize;

// Appends the 12-byte header, and the 8-byte back link, of a container of containerSize bytes
// (the back link not included) whose index lies at indexPos.
void AppendContainerHeader(std::string& out, uint32_t containerSize, uint32_t indexPos);
void AppendBackLink(std::string& out, uint32_t containerSize);
// The smallest container: the header, an empty index behind it, the back link.
std::string EmptyContainer();

struct TContainer {
  uint32_t StreamSize = 0;
  uint32_t Start = 0;  // the container start in the stream
  bool HeaderFound = false;
  uint32_t ContainerSize = 0;
  uint32_t IndexPos = 0;
  TResourceIndex Index;  // every index record that could be read, also when problems were found
  std::vector<platform::TError> Problems;  // none when the container is sound
  // Bytes that the layout fixes but that readers pass over, as the checks above it find them.
  std::vector<platform::TError> Warnings;

  bool Ok() const { return Problems.empty(); }
};

// The index position that a container header (its first kContainerHeaderSize bytes) names.
uint32_t HeaderIndexPos(const uint8_t* header);

// Reads the container of s: the one at offset 0, else, when findAppended is set, the one that a
// back link at the end of s leads to. HeaderFound is false when there is neither.
TContainer ReadContainer(TStream& s, bool findAppended);
