// TResourceFile on real files: the documented container bytes, appended containers, damaged
// headers and indexes, and a long random run of Put and Delete checked against a model.
#include "framework/objects/resource_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/objects/buf_stream.h"
#include "framework/objects/dos_stream.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "framework/objects/stream_registry.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A stored object of 3 + Text.size() bytes with its type id.
class TBlob : public TObject {
 public:
  // 700 is 02BCh, stored as BC 02 in the first two bytes of each record.
  static constexpr uint16_t kType = 700;
  explicit TBlob(std::string text) : Text(std::move(text)) {}
  // Must read exactly what Store writes, without the type id.
  explicit TBlob(TStream& s) : Text(s.ReadStr()) {}
  uint16_t ObjType() const override { return kType; }
  void Store(TStream& s) const override { s.WriteStr(Text); }
  std::string Text;
};

// No test registers 777, so putting such an object ends in stPutError.
class TUnregistered : public TObject {
 public:
  uint16_t ObjType() const override { return 777; }
};

// The stream-buffer iterator takes the raw bytes, white space included. A file that does not open
// gives an empty vector.
Bytes Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the
// bytes are in the file before a test opens it.
void Spit(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Takes ints so that a list can mix characters, constants and values above 127 without narrowing
// errors.
void Append(Bytes& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}

void AppendU32(Bytes& out, uint32_t v) {
  Append(out, {static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF),
               static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 24)});
}

// The header names size 19 (13h) and index position 12 (0Ch). The index has count 0, capacity 0,
// growth step 8 and a closing zero byte; the back link names 27 (1Bh).
const Bytes kEmptySet = {0x46, 0x42, 0x50, 0x52, 0x13, 0, 0, 0, 0x0C, 0, 0, 0, 0, 0, 0,
                         0,    0x08, 0,    0,    0x46, 0x42, 0x42, 0x4C, 0x1B, 0, 0, 0};

class ResourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry outlives a single test, so it is emptied on both sides of each one; otherwise
    // the id could still be taken.
    ClearStreamRegistry();
    ASSERT_TRUE(RegisterType({TBlob::kType, LoadObject<TBlob>, "TBlob"}));
  }
  void TearDown() override { ClearStreamRegistry(); }

  // The result's destructor flushes. Tests therefore close it, by a block's end or reset(), before
  // they compare the file's bytes.
  std::unique_ptr<TResourceFile> Open(uint16_t mode = stOpen) {
    return std::make_unique<TResourceFile>(std::make_unique<TDosStream>(path, mode));
  }

  // Must stay declared before path, whose initializer uses it.
  ScratchDir dir;
  std::string path = dir.File("PRINTER.RES");
  // Stored in 46 bytes: 2 for the type id, 1 for the length and 43 of text. The offsets in the
  // tests follow from this: 12, 58, 104.
  const TBlob record46{std::string(43, 'r')};
};

TEST_F(ResourceFileTest, EmptySetTakesOneObject) {
  Spit(path, kEmptySet);
  {
    auto res = Open();
    EXPECT_TRUE(res->Stream()->Ok());
    EXPECT_TRUE(res->HeaderFound());
    EXPECT_EQ(res->Count(), 0);
    EXPECT_EQ(res->IndexPos(), 12u);
    EXPECT_EQ(res->ContainerSize(), 19u);
  }
  // Opening for writing and closing again must write nothing while no Put or Delete has been made.
  EXPECT_EQ(Slurp(path), kEmptySet);
  {
    auto res = Open();
    EXPECT_TRUE(res->Put(&record46, "Dialog text"));
    EXPECT_TRUE(res->Flush());
  }
  Bytes expected = {'F', 'B', 'P', 'R'};
  // The object ends at 12 + 46 = 58. Then come 6 bytes of counts, 8 of position and size, the
  // key's length byte, its 11 characters and the closing zero: 85 in all.
  const uint32_t indexEnd = 58 + 6 + 8 + 1 + 11 + 1;
  AppendU32(expected, indexEnd);
  AppendU32(expected, 58);
  Append(expected, {TBlob::kType & 0xFF, TBlob::kType >> 8, 43});
  expected.insert(expected.end(), 43, 'r');
  // Count 1, capacity 8 after growing by one step, growth step 8; then position 12, size 46 and
  // key length 11.
  Append(expected, {1, 0, 8, 0, 8, 0, 12, 0, 0, 0, 46, 0, 0, 0, 11});
  for (char c : std::string("Dialog text")) expected.push_back(static_cast<uint8_t>(c));
  Append(expected, {0, 'F', 'B', 'B', 'L'});
  AppendU32(expected, indexEnd + 8);
  EXPECT_EQ(Slurp(path), expected);
}

TEST_F(ResourceFileTest, SameKeyTwiceKeepsBothCopiesAndDeleteShrinksOnlyTheIndex) {
  Spit(path, kEmptySet);
  auto res = Open();
  res->Put(&record46, "P");
  res->Flush();
  // 83 bytes: 58 up to the index, 17 of index with a one-letter key, 8 of back link.
  const size_t once = Slurp(path).size();
  const TBlob second{std::string(43, 's')};
  // The second record goes to 58, over the old index, and the key's entry is pointed at it. The
  // index moves to 104 and its length stays the same, so the file grows by just the record.
  res->Put(&second, "P");
  res->Flush();
  const Bytes twice = Slurp(path);
  EXPECT_EQ(twice.size(), once + 46);
  EXPECT_EQ(res->Count(), 1);
  EXPECT_EQ(res->ItemAt(0).Pos, 58u);
  EXPECT_EQ(res->ItemAt(0).Size, 46u);
  EXPECT_EQ(res->IndexPos(), 104u);
  // Offset 12 holds the type id, 14 the length byte and 15 the first character of the text.
  EXPECT_EQ(twice[12 + 3], 'r');  // the first copy is still there
  auto back = std::unique_ptr<TBlob>(static_cast<TBlob*>(res->Get("P").release()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Text, second.Text);

  res->Delete("P");
  // A missing key must be passed over without a fault.
  res->Delete("not there");
  res->Flush();
  res.reset();
  const Bytes after = Slurp(path);
  // The empty index ends at 111 and its back link at 119, while the file keeps its 129 bytes.
  // Reopening still works because the header at offset 0 is looked for before the end of the file.
  EXPECT_EQ(after.size(), twice.size());  // never truncated: old bytes stay after the trailer
  auto reopened = Open();
  EXPECT_EQ(reopened->Count(), 0);
  EXPECT_EQ(reopened->ContainerSize(), 104u + 7);
  EXPECT_EQ(reopened->Get("P"), nullptr);
}

TEST_F(ResourceFileTest, ReadingOnlyLeavesTheBytesAndKeysAreExactBytes) {
  Spit(path, kEmptySet);
  {
    auto res = Open();
    // Nothing is flushed here: the block's end writes all five entries. The order of insertion
    // differs from the sorted order expected below.
    for (const char* key : {"epson", "Epson", "Ep", "", "\xE9"}) {
      ASSERT_TRUE(res->Put(&record46, key));
    }
  }
  const Bytes before = Slurp(path);
  {
    auto res = Open(stOpenRead);
    ASSERT_EQ(res->Count(), 5);
    std::vector<std::string> keys;
    for (int i = 0; i < res->Count(); ++i) keys.emplace_back(res->KeyAt(i));
    // Keys sort by unsigned byte value: capitals come before small letters, and E9h comes last
    // instead of counting as negative.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "Ep", "Epson", "epson", "\xE9"}));
    EXPECT_NE(res->Get("Epson"), nullptr);
    // Search does not fold case, and a key that is not found leaves the stream's status alone.
    EXPECT_EQ(res->Get("EPSON"), nullptr);
    EXPECT_TRUE(res->Stream()->Ok());
  }
  EXPECT_EQ(Slurp(path), before);
}

TEST_F(ResourceFileTest, ContainerAppendedToAnExecutableIsFoundThroughTheBackLink) {
  TMemoryStream set;
  {
    auto res = std::make_unique<TResourceFile>(std::make_unique<TMemoryStream>());
    res->Put(&record46, "AboutDialog");
    res->Flush();
    TStream& s = *res->Stream();
    // CopyFrom starts at the source's current position, which the flush left behind the header.
    s.Seek(0);
    set.CopyFrom(s, s.GetSize());
  }
  // The image does not begin with the container's magic, so the reader has to go to the back link
  // at the end.
  Bytes image(5000, 0x90);
  image[0] = 'M';
  image[1] = 'Z';
  Bytes setBytes(static_cast<size_t>(set.GetSize()));
  set.Seek(0);
  set.Read(setBytes.data(), setBytes.size());
  image.insert(image.end(), setBytes.begin(), setBytes.end());
  Spit(path, image);
  {
    auto res = Open(stOpenRead);
    EXPECT_TRUE(res->HeaderFound());
    // The set has 58 + 27 + 8 = 93 bytes and its back link says so: 5093 - 93 = 5000.
    EXPECT_EQ(res->BasePos(), 5000);
    EXPECT_NE(res->Get("AboutDialog"), nullptr);
  }
  {
    auto res = Open();
    // Positions in the index count from the container start, so this Put writes at 5000 + 58. The
    // flush in the destructor puts a new back link at the new end, which the next opening needs.
    res->Put(&record46, "Hints");
  }
  auto res = Open(stOpenRead);
  EXPECT_EQ(res->BasePos(), 5000);
  EXPECT_EQ(res->Count(), 2);
  EXPECT_NE(res->Get("Hints"), nullptr);
  // Growth is the record's 46 bytes plus one index entry: length byte, five characters, and 8
  // bytes of position and size.
  EXPECT_EQ(Slurp(path).size(), image.size() + 46 + 1 + 5 + 8);
}

TEST_F(ResourceFileTest, StreamWithoutHeaderIsEmptyAndUntouched) {
  // An empty file, one shorter than a header and one longer than a header.
  for (const Bytes& junk : {Bytes{}, Bytes{'M', 'Z', 1, 2, 3}, Bytes(200, 'x')}) {
    Spit(path, junk);
    {
      auto res = Open();
      EXPECT_FALSE(res->HeaderFound());
      EXPECT_TRUE(res->Stream()->Ok());
      EXPECT_EQ(res->Count(), 0);
      EXPECT_EQ(res->IndexPos(), 12u);
    }
    EXPECT_EQ(Slurp(path), junk);
  }
  // An empty file becomes the documented empty set once something is put and deleted.
  Spit(path, {});
  {
    auto res = Open();
    res->Put(&record46, "x");
    res->Delete("x");
  }
  // Header room, the record that Delete leaves in place, the empty index and the back link: 73
  // bytes.
  EXPECT_EQ(Slurp(path).size(), 12 + 46 + 7 + 8u);
}

TEST_F(ResourceFileTest, AnObjectThatDoesNotDecodeLeavesTheOthersReadable) {
  Spit(path, kEmptySet);
  {
    auto res = Open();
    ASSERT_TRUE(res->Put(&record46, "A"));
    ASSERT_TRUE(res->Put(&record46, "B"));
  }
  // The object under A gets a type id nobody registered.
  Bytes bytes = Slurp(path);
  // Offset 12 is the type id of the first record; 09 03 makes it 0309h.
  bytes[12] = 0x09;
  bytes[13] = 0x03;
  Spit(path, bytes);

  auto res = Open();
  EXPECT_EQ(res->Get("A"), nullptr);
  // The failure moves to GetStatus and GetErrorInfo, the latter naming the unknown id. Get then
  // resets the stream, without which the calls for B and C below would fail.
  EXPECT_EQ(res->GetStatus(), stGetError);
  EXPECT_EQ(res->GetErrorInfo(), 0x0309);
  EXPECT_TRUE(res->Stream()->Ok());
  auto b = res->Get("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(dynamic_cast<TBlob&>(*b).Text, record46.Text);
  EXPECT_TRUE(res->Put(&record46, "C"));
  EXPECT_NE(res->Get("C"), nullptr);
}

TEST_F(ResourceFileTest, DamagedContainersGiveAStreamErrorNotACrash) {
  // Writes the header, zeros up to indexPos and the index bytes, then cuts or pads to fileSize. An
  // index position of 4000 in a file of 27 bytes thus keeps its header, which still names 4000.
  auto withHeader = [](uint32_t container, uint32_t indexPos, Bytes index, size_t fileSize) {
    Bytes b = {'F', 'B', 'P', 'R'};
    AppendU32(b, container);
    AppendU32(b, indexPos);
    b.resize(indexPos, 0);
    b.insert(b.end(), index.begin(), index.end());
    b.resize(fileSize, 0);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"index beyond the file", withHeader(19, 4000, {}, 27)},
      {"container beyond the file", withHeader(5000, 12, {0, 0, 0, 0, 8, 0, 0}, 27)},
      {"index inside the header", withHeader(19, 4, {}, 27)},
      {"index shorter than its head", withHeader(15, 12, {0, 0, 0, 0}, 27)},
      {"count larger than the bytes", withHeader(19, 12, {0x10, 0x27, 0x10, 0x27, 8, 0, 0}, 27)},
      {"negative count", withHeader(19, 12, {0xFF, 0xFF, 0, 0, 8, 0, 0}, 27)},
      {"capacity below count", withHeader(28, 12, {1, 0, 0, 0, 8, 0, 12, 0, 0, 0, 2, 0, 0, 0, 0, 0}, 36)},
      {"key past the index end", withHeader(29, 12, {1, 0, 1, 0, 8, 0, 12, 0, 0, 0, 2, 0, 0, 0, 200, 0, 0}, 37)},
  };
  for (const Case& c : cases) {
    Spit(path, c.bytes);
    {
      auto res = Open();
      // A header that was found together with a stream error is what sets a damaged container
      // apart from a stream without one.
      EXPECT_TRUE(res->HeaderFound()) << c.what;
      EXPECT_EQ(res->Stream()->Status, stReadError) << c.what;
      EXPECT_EQ(res->Count(), 0) << c.what;
      EXPECT_FALSE(res->Put(&record46, "k")) << c.what;
    }
    // The file was open for writing, yet neither the refused Put nor the destructor's flush may
    // touch a damaged container.
    EXPECT_EQ(Slurp(path), c.bytes) << c.what;
  }
  // Back links that lead nowhere: the set is simply empty.
  for (uint32_t length : {0u, 8u, 19u, 100000u, 300u}) {
    Bytes b(300, 'z');
    Append(b, {'F', 'B', 'B', 'L'});
    AppendU32(b, length);
    Spit(path, b);
    auto res = Open(stOpenRead);
    EXPECT_FALSE(res->HeaderFound()) << length;
    // The reader does list a problem here, but without a header TResourceFile drops it and leaves
    // the stream usable.
    EXPECT_TRUE(res->Stream()->Ok()) << length;
  }
}

// A memory stream that counts how often its size is asked.
class TSizeCountingStream : public TMemoryStream {
 public:
  // Counts the calls made through the TStream interface, which is how TResourceFile and
  // ReadContainer ask.
  int32_t GetSize() override {
    ++SizeAsked;
    return TMemoryStream::GetSize();
  }
  int SizeAsked = 0;
};

// A new set in a stream shorter than its header gets the room of the header before its first
// object, and one that is longer is written over from offset 12; the stream's size is asked for
// the first object only, however many follow.
TEST_F(ResourceFileTest, PutsIntoANewSetAskTheStreamSizeOnce) {
  for (const Bytes& junk : {Bytes{}, Bytes{'M', 'Z', 1, 2, 3}, Bytes(200, 'x')}) {
    SCOPED_TRACE(junk.size());
    auto stream = std::make_unique<TSizeCountingStream>();
    stream->Write(junk.data(), junk.size());
    // Taken before the move; it stays valid because res owns the stream until the end of the loop
    // body.
    TSizeCountingStream& counted = *stream;
    TResourceFile res(std::move(stream));
    ASSERT_FALSE(res.HeaderFound());
    // Reading the container in the constructor has asked for the size already, and that must not
    // count.
    counted.SizeAsked = 0;
    for (const char* key : {"A", "B", "C"}) ASSERT_TRUE(res.Put(&record46, key));
    // Only the first Put finds an empty index. It adds 12 zero bytes to the empty stream, 7 to the
    // one of 5 bytes and none to the one of 200.
    EXPECT_EQ(counted.SizeAsked, 1);
    ASSERT_TRUE(res.Flush());
    counted.Seek(0);
    const TContainer c = ReadContainer(counted, false);
    ASSERT_TRUE(c.Ok()) << c.Problems[0].Message;
    ASSERT_EQ(c.Index.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.Index.At(i).Pos, 12u + 46u * static_cast<uint32_t>(i));
    EXPECT_EQ(c.IndexPos, 12u + 3 * 46u);
    // Bytes past what the set wrote stay as they were.
    if (junk.size() > c.ContainerSize + 8) {
      // Three one-letter keys make an index of 37 bytes: the container ends at 187 and its back
      // link at 195, so 5 of the 200 bytes remain.
      std::vector<uint8_t> tail(junk.size() - c.ContainerSize - 8);
      counted.Seek(static_cast<int32_t>(c.ContainerSize + 8));
      counted.Read(tail.data(), tail.size());
      EXPECT_EQ(tail, Bytes(tail.size(), 'x'));
    }
  }
}

TEST_F(ResourceFileTest, FailedPutLeavesTheIndexAndTheFileConsistent) {
  Spit(path, kEmptySet);
  {
    auto res = Open();
    res->Put(&record46, "keep");
    res->Flush();
    TUnregistered stranger;
    // The failed Put adds no entry but marks the set as changed, since it may have written over
    // the index on disk.
    EXPECT_FALSE(res->Put(&stranger, "bad"));
    EXPECT_EQ(res->Stream()->Status, stPutError);
    EXPECT_EQ(res->Count(), 1);
    // Flush does nothing on a stream in error. After the reset it writes the old index again.
    res->Stream()->Reset();
    EXPECT_TRUE(res->Flush());
  }
  auto res = Open();
  EXPECT_TRUE(res->Stream()->Ok());
  EXPECT_EQ(res->Count(), 1);
  EXPECT_NE(res->Get("keep"), nullptr);
  // Without a stream, Put must refuse and the destructor must not use the null pointer.
  EXPECT_FALSE(TResourceFile(nullptr).Put(&record46, "x"));
}

// Read or write system calls of this process so far ("syscr:" or "syscw:").
long IoCalls(std::string_view which) {
  // Linux lists these counters as a name with its colon and then a number, hence the colon in the
  // argument. The result is -1 when the name or the file is missing.
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value) {
    if (key == which) return value;
  }
  return -1;
}

long ReadCalls() { return IoCalls("syscr:"); }

// The container in the file ends exactly where its index does, and its back link follows.
void ExpectExactContainer(const std::string& path) {
  TDosStream s(path, stOpenRead);
  const TContainer c = ReadContainer(s, false);
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_TRUE(c.Ok()) << c.Problems[0].Message;
  EXPECT_LE(c.ContainerSize + 8, static_cast<uint32_t>(s.GetSize()));
}

TEST_F(ResourceFileTest, RandomPutsAndDeletesMatchAModelAcrossReopens) {
  Spit(path, kEmptySet);
  // The fixed seed makes a failing run repeatable.
  std::mt19937 random(5);
  std::map<std::string, std::string> model;
  for (int round = 0; round < 4; ++round) {
    auto res = Open();
    for (int step = 0; step < 400; ++step) {
      // Mostly short keys that repeat, now and then a long one up to the longest a key can be.
      std::string key(random() % 8 == 0 ? 13 + random() % 243 : 1 + random() % 12, '\0');
      // Only A to D and a to d, so short keys come up again and both replacing and deleting meet
      // existing entries.
      for (char& c : key) c = static_cast<char>('A' + random() % 4 + (random() % 2) * 32);
      // About one step in three deletes, often a key that is absent, which both the set and the
      // model pass over.
      if (random() % 3 == 0) {
        res->Delete(key);
        model.erase(key);
      } else {
        const TBlob blob(std::string(random() % 40, static_cast<char>(random())));
        ASSERT_TRUE(res->Put(&blob, key));
        model[key] = blob.Text;
      }
      // Flushing only now and then leaves many changes pending at once; those after step 350 are
      // left to the destructor.
      if (step % 50 == 0) {
        ASSERT_TRUE(res->Flush());
      }
    }
    res.reset();
    ExpectExactContainer(path);
  }
  const long before = ReadCalls();
  auto res = Open(stOpenRead);
  // The reader asks for four pieces: the magic, the header, the back link and the index. The rest
  // of the limit leaves room for the reads that the counting itself makes.
  EXPECT_LE(ReadCalls() - before, 8);  // the index comes in one read, however many keys
  ASSERT_EQ(res->Count(), static_cast<int>(model.size()));
  int i = 0;
  for (const auto& [key, text] : model) {
    // std::map orders its strings by unsigned bytes as the index does, so the two can be walked
    // side by side.
    ASSERT_EQ(res->KeyAt(i++), key);
    std::unique_ptr<TBlob> blob(static_cast<TBlob*>(res->Get(key).release()));
    ASSERT_NE(blob, nullptr) << key;
    EXPECT_EQ(blob->Text, text) << key;
  }
}

TEST_F(ResourceFileTest, FlushWritesAnIndexOfAnySizeInOneCall) {
  Spit(path, kEmptySet);
  auto res = std::make_unique<TResourceFile>(std::make_unique<TBufStream>(path, stOpen, 4096));
  std::map<std::string, uint32_t> model;
  for (int i = 0; i < 3000; ++i) {
    // 7919 and 3000 have no common factor, so each number from 0 to 2999 comes up once, out of
    // order, and entries are inserted in the middle of the index.
    const std::string key = "Printer model number " + std::to_string(i * 7919 % 3000);
    ASSERT_TRUE(res->Put(&record46, key));
    // Put leaves the index position right behind the record, so 46 less is where the record
    // begins.
    model[key] = res->IndexPos() - 46;
  }
  ASSERT_TRUE(res->Flush());
  // The keys bring the index to about 100 KB, far more than the stream's buffer of 4096 bytes.
  ASSERT_GT(res->Items().StoredSize(), 64u * 1024);
  // Replaces an existing key: the count stays at 3000, and the new record waits in the buffer for
  // the measured flush.
  ASSERT_TRUE(res->Put(&record46, "Printer model number 1"));
  model["Printer model number 1"] = res->IndexPos() - 46;
  IoCalls("syscw:");  // the first reading makes calls of its own in a sanitized build
  const long before = IoCalls("syscw:");
  ASSERT_TRUE(res->Flush());
  // The record still in the buffer together with index and back link, then the header.
  EXPECT_LE(IoCalls("syscw:") - before, 2);
  // Closes the writing stream before the file is opened again for reading.
  res.reset();

  res = Open(stOpenRead);
  ASSERT_EQ(res->Count(), static_cast<int>(model.size()));
  int i = 0;
  for (const auto& [key, pos] : model) {
    ASSERT_EQ(res->KeyAt(i), key);
    EXPECT_EQ(res->ItemAt(i++).Pos, pos) << key;
  }
  // The last flush wrote an index of the same length 46 bytes further on, so nothing of the old
  // one is left behind the back link.
  EXPECT_EQ(Slurp(path).size(), res->ContainerSize() + 8);
}

}  // namespace
