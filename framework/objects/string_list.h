// TStringList: numbered strings read from a stream on demand (id 52), and TStrListMaker, which
// builds one and stores it in the same layout.
//
// Stored form (little-endian):
//   Size uint16; Size bytes of strings, one after another, each a length byte and its bytes;
//   index count int16; that many records of three uint16: Key, Count, Offset. A record says that
//   keys Key .. Key + Count - 1 are the Count consecutive strings that begin Offset bytes into
//   the block. A record covers at most 16 keys; records need not be in key order.
//
// A TStringList keeps a pointer to the stream it was loaded from and reads each string from
// there when asked, so that stream must outlive the list. Loading checks that the block and the
// records lie inside the stream; a lookup never reads outside the block, and a key that no
// record covers gives the empty string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/objects/object.h"

class TStream;

// The stream type id of both: a TStrListMaker stores what a TStringList loads.
inline constexpr uint16_t idStringList = 52;

struct TStrIndexRec {
  uint16_t Key;
  uint16_t Count;
  uint16_t Offset;
};

class TStringList : public TObject {
 public:
  explicit TStringList(TStream& s);

  uint16_t ObjType() const override { return idStringList; }
  // Writes the list in its stored form, the strings copied from the list's own stream.
  void Store(TStream& s) const override;

  // The string under key, or "" when no record covers it.
  std::string Get(uint16_t key) const;

 private:
  TStream* Stream;
  int32_t BasePos = 0;
  uint16_t Size = 0;
  std::vector<TStrIndexRec> Index;
};

class TStrListMaker : public TObject {
 public:
  static constexpr int kMaxKeysPerRecord = 16;

  uint16_t ObjType() const override { return idStringList; }
  void Store(TStream& s) const override;

  // Adds text (cut to 255 bytes) under key, in order of addition: a new record starts whenever
  // key is not the previous key plus one or the current record is full. False, and nothing
  // added, when the block would pass 65535 bytes or the index is full.
  bool Put(uint16_t key, std::string_view text);

 private:
  std::string Strings;
  std::vector<TStrIndexRec> Index;
};
