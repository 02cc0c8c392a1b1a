// ReadContainer: locating the container, the header and back link checks, and the index read;
// the writing of header and back link.
#include "framework/objects/resource_container.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "framework/objects/stream.h"

namespace {

// Low byte first whatever the host's byte order, as Le32 below reads it back: 19 becomes 13 00 00
// 00.
void AppendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

// The order of the three appends is the layout: Run reads the size at offset 4 and HeaderIndexPos
// the index position at offset 8.
void AppendContainerHeader(std::string& out, uint32_t containerSize, uint32_t indexPos) {
  out.append(kContainerMagic, sizeof kContainerMagic);
  AppendU32(out, containerSize);
  AppendU32(out, indexPos);
}

// The stored length counts the link itself, so that the end of the stream minus the length is the
// container start. An empty container of 19 bytes gets 27.
void AppendBackLink(std::string& out, uint32_t containerSize) {
  out.append(kBackLinkMagic, sizeof kBackLinkMagic);
  AppendU32(out, containerSize + kContainerBackLinkSize);
}

// The index follows the header directly, so its position is the header size: 12 + 7 bytes give
// container size 19, and 27 with the link.
std::string EmptyContainer() {
  std::string index;
  TResourceIndex().AppendTo(index);
  const auto size = static_cast<uint32_t>(kContainerHeaderSize + index.size());
  std::string bytes;
  AppendContainerHeader(bytes, size, kContainerHeaderSize);
  bytes += index;
  AppendBackLink(bytes, size);
  return bytes;
}

namespace {

using platform::TError;
using platform::TErrorCode;


// The top byte is widened before its shift, since 128 or more shifted by 24 does not fit a signed
// int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

std::string N(uint64_t v) { return std::to_string(v); }

// Fills C step by step. A step that fails adds to C.Problems and leaves what was filled in before
// it, so the caller can tell how far the reading came.
class TContainerReader {
 public:
  TContainerReader(TStream& s, TContainer& c) : S(s), C(c) {}

  void Run(bool findAppended) {
    const int32_t size = S.GetSize();
    if (!S.Ok()) {
      Failed(0);
      return;
    }
    C.StreamSize = size > 0 ? static_cast<uint32_t>(size) : 0;
    if (!Locate(findAppended)) return;
    // Set before the checks: TResourceFile takes a stream without a header as an empty set, but
    // puts the stream in error when a header was found and a check failed.
    C.HeaderFound = true;
    uint8_t header[kContainerHeaderSize];
    const uint32_t room = C.StreamSize - C.Start;
    if (room < kContainerHeaderSize) {
      Damaged("the file ends inside the header at " + N(C.Start) + " (" + N(C.StreamSize) + " bytes)");
      return;
    }
    if (!ReadAt(C.Start, header, sizeof header)) return;
    C.ContainerSize = Le32(header + 4);
    C.IndexPos = HeaderIndexPos(header);
    // The comparison with room comes before the subtraction, which would wrap around for a larger
    // size. In a file of 27 bytes only the size 19 passes.
    if (C.ContainerSize < kSmallestContainer - kContainerBackLinkSize || C.ContainerSize > room ||
        room - C.ContainerSize < kContainerBackLinkSize) {
      Damaged("the container size " + N(C.ContainerSize) + " at " + N(C.Start + 4) + " does not fit the file of " +
              N(C.StreamSize) + " bytes (at most " +
              N(room < kContainerBackLinkSize ? 0 : room - kContainerBackLinkSize) + ")");
      return;
    }
    // Leaves at least the 7 bytes of an empty index. The size is 19 or more here, so the result is
    // never below 12.
    const uint32_t lastIndexPos = C.ContainerSize - (kSmallestContainer - kContainerHeaderSize - kContainerBackLinkSize);
    if (C.IndexPos < kContainerHeaderSize || C.IndexPos > lastIndexPos) {
      Damaged("the index position " + N(C.IndexPos) + " at " + N(C.Start + 8) + " lies outside " +
              N(kContainerHeaderSize) + " to " + N(lastIndexPos));
      return;
    }
    // A bad back link does not end the reading: the index is still read and its problems are added
    // to the same list.
    BackLink();
    const uint32_t indexSize = C.ContainerSize - C.IndexPos;
    const uint32_t indexAt = C.Start + C.IndexPos;
    if (indexSize > TResourceIndex::kMaxStoredSize) {
      Damaged("the index at " + N(indexAt) + " of " + N(indexSize) + " bytes is longer than any index can be (" +
              N(TResourceIndex::kMaxStoredSize) + ")");
      return;
    }
    std::string bytes(indexSize, '\0');
    if (!ReadAt(indexAt, bytes.data(), bytes.size())) return;
    C.Index.Read(std::move(bytes), indexAt, C.IndexPos, C.Problems);
  }

 private:
  // The container start: 0 when the stream begins with a header, else the start named by a back
  // link at its end.
  bool Locate(bool findAppended) {
    uint8_t head[4];
    if (C.StreamSize >= 4) {
      if (!ReadAt(0, head, 4)) return false;
      if (std::memcmp(head, kContainerMagic, 4) == 0) return true;
    }
    if (findAppended && C.StreamSize >= kContainerBackLinkSize) {
      uint8_t link[kContainerBackLinkSize];
      const uint32_t at = C.StreamSize - kContainerBackLinkSize;
      if (!ReadAt(at, link, sizeof link)) return false;
      if (std::memcmp(link, kBackLinkMagic, 4) == 0) {
        const uint32_t length = Le32(link + 4);
        // The upper limit keeps the subtraction for Start from wrapping; the lower one ensures
        // that the four bytes of the magic can be read there.
        if (length > C.StreamSize || length < kSmallestContainer) {
          Damaged("the back link at the end of the file, at " + N(at) + ", names a length of " + N(length) +
                  " bytes, which does not fit the file of " + N(C.StreamSize) + " bytes");
          return false;
        }
        // With 5093 bytes in the stream and a length of 93, the container starts at 5000.
        C.Start = C.StreamSize - length;
        if (!ReadAt(C.Start, head, 4)) return false;
        if (std::memcmp(head, kContainerMagic, 4) == 0) return true;
        Damaged("the back link at the end of the file leads to no \"FBPR\" header at " + N(C.Start));
        return false;
      }
    }
    Damaged(findAppended ? "no \"FBPR\" header at the start and no back link at the end"
                         : "no \"FBPR\" header at the start");
    return false;
  }

  // Run has checked that 8 bytes follow the container, so this read stays inside the stream.
  void BackLink() {
    uint8_t link[kContainerBackLinkSize];
    const uint32_t at = C.Start + C.ContainerSize;
    if (!ReadAt(at, link, sizeof link)) return;
    if (std::memcmp(link, kBackLinkMagic, 4) != 0) {
      Damaged("no \"FBBL\" back link at " + N(at) + ", the end of the container");
    } else if (Le32(link + 4) != C.ContainerSize + kContainerBackLinkSize) {
      Damaged("the back link length " + N(Le32(link + 4)) + " at " + N(at + 4) + " is not " +
              N(C.ContainerSize + kContainerBackLinkSize));
    }
  }

  // Reads count bytes at pos (inside the stream's size); false after adding the problem.
  bool ReadAt(uint32_t pos, void* buf, size_t count) {
    // The position fits an int32_t because the stream's size came from one. An error of the seek
    // stays in the status, so one check after the read covers both.
    S.Seek(static_cast<int32_t>(pos));
    S.Read(buf, count);
    if (S.Ok()) return true;
    Failed(pos);
    return false;
  }

  void Failed(uint32_t pos) {
    // Taken before Reset clears the error. A stream error without an errno is reported as EIO, and
    // the reset stream is handed back usable.
    const int info = S.ErrorInfo;
    C.Problems.emplace_back(TErrorCode::kIo, "",
                            "the file cannot be read at " + N(pos) + ": " + std::strerror(info != 0 ? info : EIO));
    S.Reset();
  }

  void Damaged(std::string text) { C.Problems.emplace_back(TErrorCode::kDamaged, "", std::move(text)); }

  TStream& S;
  TContainer& C;
};

}  // namespace

uint32_t HeaderIndexPos(const uint8_t* header) { return Le32(header + 8); }

TContainer ReadContainer(TStream& s, bool findAppended) {
  TContainer c;
  TContainerReader(s, c).Run(findAppended);
  return c;
}
