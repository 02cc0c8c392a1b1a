// The shared stream contract, run against every concrete stream, plus the base operations
// (strings, integers, stored objects, copying, the error hook).
#include "framework/objects/stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/buf_stream.h"
#include "framework/objects/dos_stream.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "framework/objects/stream_registry.h"

namespace {

// Runs one set of read, write, seek and truncate checks against three concrete streams, then tests
// the base operations on memory streams. StreamContract builds a fresh stream for each case from
// the factory in its parameter, giving it a scratch directory for the kinds that need a file.
// StoredObjects fills the process-wide registry with two small classes, one holding a string and
// one holding a nested object, and afterwards clears both the registry and the error hook, so one
// case cannot affect the next.
struct StreamKind {
  const char* name;
  std::function<std::unique_ptr<TStream>(const ScratchDir&)> make;
};

// The log shows a kind by its name.
void PrintTo(const StreamKind& kind, std::ostream* os) { *os << kind.name; }

// The names become part of the gtest case names, so they must be unique and use only letters,
// digits and underscores.
const StreamKind kKinds[] = {
    {"Memory", [](const ScratchDir&) { return std::make_unique<TMemoryStream>(0, 16); }},
    {"Dos", [](const ScratchDir& d) { return std::make_unique<TDosStream>(d.File("s"), stCreate); }},
    {"Buf", [](const ScratchDir& d) { return std::make_unique<TBufStream>(d.File("s"), stCreate, 7); }},
};

class StreamContract : public ::testing::TestWithParam<StreamKind> {
 protected:
  ScratchDir dir;
  // Declared after dir: the directory exists before the factory uses it, and the stream is
  // destroyed before the directory object.
  std::unique_ptr<TStream> s = GetParam().make(dir);
};

TEST_P(StreamContract, IntegersAreLittleEndianAndStringsCarryTheirLength) {
  ASSERT_TRUE(s->Ok());
  s->WriteU8(0xAB);
  s->WriteI16(-2);
  s->WriteU32(0x12345678);
  s->WriteStr("FBPR");
  s->WriteStr(std::string(300, 'x'));
  // The last two terms are the strings with their length bytes: 4 + 1, and 300 characters cut to
  // 255, plus 1.
  EXPECT_EQ(s->GetSize(), 1 + 2 + 4 + 5 + 256);
  s->Seek(0);
  // Twelve bytes cover everything before the long string, so the ReadStr below starts exactly at
  // its length byte.
  std::vector<uint8_t> raw(12);
  s->Read(raw.data(), raw.size());
  EXPECT_EQ(raw, (std::vector<uint8_t>{0xAB, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 4, 'F', 'B', 'P', 'R'}));
  EXPECT_EQ(s->ReadStr(), std::string(255, 'x'));
  // Skips the single byte at 0; the int16 then lies at 1 and the uint32 at 3.
  s->Seek(1);
  EXPECT_EQ(s->ReadI16(), -2);
  EXPECT_EQ(s->ReadU32(), 0x12345678u);
  EXPECT_TRUE(s->Ok());
}

TEST_P(StreamContract, ReadPastTheEndZeroFillsAndSticksUntilReset) {
  s->Write("abc", 3);
  s->Seek(1);
  char buf[4] = {'?', '?', '?', '?'};
  // Only "bc" is left at position 1, yet the whole buffer must become zero, not just the part past
  // the end.
  s->Read(buf, 4);
  EXPECT_EQ(s->Status, stReadError);
  EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
  // Once in error, transfers do nothing.
  s->Seek(0);
  // Had this write gone through, the final read would find "zzz" instead of "abc".
  s->Write("zzz", 3);
  s->Reset();
  EXPECT_EQ(s->ErrorInfo, 0);
  // Seeks again after Reset, so the result does not depend on whether a seek during an error moves
  // the position.
  s->Seek(0);
  s->Read(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "abc");
  EXPECT_TRUE(s->Ok());
}

TEST_P(StreamContract, TruncateCutsAtThePosition) {
  s->Write("abcdef", 6);
  s->Seek(2);
  s->Truncate();
  EXPECT_EQ(s->GetSize(), 2);
  s->Seek(0);
  char buf[2];
  s->Read(buf, 2);
  EXPECT_EQ(std::string(buf, 2), "ab");
  EXPECT_TRUE(s->Ok());
}

TEST_P(StreamContract, OverwriteInTheMiddleKeepsTheRest) {
  const std::string text = "0123456789abcdefghij";
  s->Write(text.data(), text.size());
  s->Seek(5);
  // Replaces positions 5 to 7 only; the text from 8 onwards must survive and the length must stay
  // 20.
  s->Write("XYZ", 3);
  s->Seek(0);
  std::string back(text.size(), '\0');
  s->Read(back.data(), back.size());
  EXPECT_EQ(back, "01234XYZ89abcdefghij");
}

INSTANTIATE_TEST_SUITE_P(AllStreams, StreamContract, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored object with one string field.
class TNote : public TObject {
 public:
  static constexpr uint16_t kType = 901;
  explicit TNote(std::string text) : Text(std::move(text)) {}
  // The constructor form that LoadObject needs. It does not check for errors itself: Get drops the
  // object when the stream has failed.
  explicit TNote(TStream& s) : Text(s.ReadStr()) {}
  uint16_t ObjType() const override { return kType; }
  void Store(TStream& s) const override { s.WriteStr(Text); }
  std::string Text;
};

// A stored object holding another stored object (or none).
class TBox : public TObject {
 public:
  static constexpr uint16_t kType = 902;
  TBox() = default;
  // Calls back into Get, so each box inside a box adds one level to the nesting depth.
  explicit TBox(TStream& s) : Inner(s.Get()) {}
  uint16_t ObjType() const override { return kType; }
  void Store(TStream& s) const override { s.Put(Inner.get()); }
  std::unique_ptr<TObject> Inner;
};

class StoredObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from an empty table, so ids registered elsewhere in the process cannot clash with
    // these.
    ClearStreamRegistry();
    ASSERT_TRUE(RegisterType({TNote::kType, LoadObject<TNote>, "TNote"}));
    ASSERT_TRUE(RegisterType({TBox::kType, LoadObject<TBox>, "TBox"}));
  }
  void TearDown() override {
    ClearStreamRegistry();
    StreamError = nullptr;
  }
  TMemoryStream s;
};

TEST_F(StoredObjects, RegistrationRefusesZeroAndDuplicates) {
  // A taken id with a different load function is refused; the Name check below shows that the
  // first registration stayed.
  EXPECT_FALSE(RegisterType({TNote::kType, LoadObject<TBox>, "again"}));
  EXPECT_TRUE(RegisterType({TNote::kType, LoadObject<TNote>, "TNote"})) << "the same class again";
  EXPECT_FALSE(RegisterType({0, LoadObject<TNote>, "zero"}));
  EXPECT_STREQ(FindStreamRec(TNote::kType)->Name, "TNote");
  EXPECT_EQ(FindStreamRec(903), nullptr);
}

TEST_F(StoredObjects, PutAndGetRoundTrip) {
  TNote note("hello");
  s.Put(&note);
  s.Put(nullptr);
  s.Seek(0);
  EXPECT_EQ(s.ReadU16(), TNote::kType);
  s.Seek(0);
  std::unique_ptr<TNote> back = GetAs<TNote>(s);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Text, "hello");
  // Reads the id 0 that Put(nullptr) wrote. The null result here is a value, not a failure, which
  // is why the status must still be stOk.
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_TRUE(s.Ok());
}

TEST_F(StoredObjects, UnknownIdOnGetAndUnregisteredTypeOnPut) {
  s.WriteU16(0xBEEF);
  s.Seek(0);
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stGetError);
  // ErrorInfo is signed, so 0xBEEF is held as -16657; casting back to uint16_t recovers the id.
  EXPECT_EQ(static_cast<uint16_t>(s.ErrorInfo), 0xBEEF);

  TMemoryStream out;
  TBox unregistered;
  // SetUp registered TBox, so the table is emptied to make Put fail; the size of 0 then shows that
  // not even the id was written.
  ClearStreamRegistry();
  out.Put(&unregistered);
  EXPECT_EQ(out.Status, stPutError);
  EXPECT_EQ(out.ErrorInfo, TBox::kType);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST_F(StoredObjects, HalfReadObjectIsDropped) {
  s.WriteU16(TNote::kType);
  s.WriteU8(10);  // claims 10 bytes of text, holds 3
  s.Write("abc", 3);
  s.Seek(0);
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stReadError);
}

TEST_F(StoredObjects, GetAsRefusesAnotherClass) {
  TNote note("x");
  s.Put(&note);
  s.Seek(0);
  // The note is read in full before its class is found to be wrong, so ErrorInfo holds the id that
  // was actually read.
  EXPECT_EQ(GetAs<TBox>(s), nullptr);
  EXPECT_EQ(s.Status, stGetError);
  EXPECT_EQ(s.ErrorInfo, TNote::kType);
}

TEST_F(StoredObjects, NestingIsBounded) {
  auto boxes = [](int depth) {
    TMemoryStream m;
    // Each id opens a box whose content is the next id, and the final 0 leaves the innermost box
    // empty. A depth of 2 writes 902, 902, 0.
    for (int i = 0; i < depth; ++i) m.WriteU16(TBox::kType);
    m.WriteU16(0);
    m.Seek(0);
    std::unique_ptr<TObject> obj = m.Get();
    return std::make_pair(obj != nullptr, m.Status);
  };
  EXPECT_EQ(boxes(TStream::kMaxGetDepth), std::make_pair(true, int16_t{stOk}));
  EXPECT_EQ(boxes(TStream::kMaxGetDepth + 1), std::make_pair(false, int16_t{stGetError}));
  // Refused at the same level as 65 boxes, so recursion does not grow with the length of the
  // input.
  EXPECT_EQ(boxes(100000), std::make_pair(false, int16_t{stGetError}));
}

TEST_F(StoredObjects, ErrorHookSeesEveryError) {
  // Static because the hook is a plain function pointer and its lambda can capture nothing;
  // cleared because it outlives a single run of the case.
  static std::vector<int16_t> seen;
  seen.clear();
  StreamError = [](TStream& st) { seen.push_back(st.Status); };
  uint8_t b;
  s.Read(&b, 1);
  s.Reset();
  // Position 5 lies past the end of the empty stream, and that seek reports the same code as the
  // failed read.
  s.Seek(5);
  EXPECT_EQ(seen, (std::vector<int16_t>{stReadError, stReadError}));
}

TEST(CopyFrom, CopiesAcrossChunksAndReportsAShortSource) {
  TMemoryStream source;
  // Larger than one chunk of CopyFrom: three passes of 65536 bytes and a last one of 3392.
  std::vector<uint8_t> bytes(200000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  source.Write(bytes.data(), bytes.size());
  source.Seek(0);
  TMemoryStream copy(0, 1024);
  copy.CopyFrom(source, static_cast<int32_t>(bytes.size()));
  ASSERT_TRUE(copy.Ok());
  std::vector<uint8_t> back(bytes.size());
  copy.Seek(0);
  copy.Read(back.data(), back.size());
  EXPECT_EQ(back, bytes);

  source.Seek(0);
  TMemoryStream shortCopy;
  // Asks for one byte too many, so the fourth pass wants 3393 bytes where 3392 remain. The source
  // fails, and its status must reach the destination.
  shortCopy.CopyFrom(source, static_cast<int32_t>(bytes.size()) + 1);
  EXPECT_EQ(shortCopy.Status, stReadError);
}

}  // namespace
