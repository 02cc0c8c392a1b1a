// TDosStream and TBufStream on real files: open modes, the read-only attribute, failures with
// errno, and the system calls that buffering saves.
#include "framework/objects/dos_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/objects/buf_stream.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/scratch_dir_testing.h"

namespace {

// Runs the file streams on real files in a scratch directory. Slurp and Spit use standard library
// streams, so contents are checked independently of the classes under test. Streams whose output
// is checked live in an inner block, because a buffered stream may write its last bytes only in
// its destructor. The buffer tests count the read calls of the process and compare random
// operations with a TMemoryStream that serves as the model.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Spit(const std::string& path, const std::string& bytes) {
  // The temporary closes at the end of the statement, so the bytes are in the file when Spit
  // returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DosStream, OpenModes) {
  ScratchDir dir;
  const std::string path = dir.File("data.bin");
  Spit(path, "hello");

  TDosStream read(path, stOpenRead);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.GetSize(), 5);
  read.Write("x", 1);
  // The descriptor is open for reading only, so the system call itself fails with EBADF, which is
  // recorded as stError and not as stWriteError.
  EXPECT_EQ(read.Status, stError);
  EXPECT_EQ(read.ErrorInfo, EBADF);

  {
    TDosStream update(path, 0x3D22);  // read-write, deny write: sharing is not enforced
    ASSERT_TRUE(update.Ok());
    update.Seek(5);
    update.Write(" world", 6);
    update.Flush();
    EXPECT_TRUE(update.Ok());
  }
  EXPECT_EQ(Slurp(path), "hello world");

  { TDosStream create(path, stCreate); EXPECT_TRUE(create.Ok()); }
  EXPECT_EQ(Slurp(path), "");
}

TEST(DosStream, FailedOpensGiveInitErrorWithErrno) {
  ScratchDir dir;
  const std::string readOnly = dir.File("ro.bin");
  Spit(readOnly, "keep");
  ::chmod(readOnly.c_str(), 0444);
  const std::string missing = dir.File("missing");
  struct Case {
    std::string name;
    uint16_t mode;
    int16_t errnoValue;
  } cases[] = {
      {missing, stOpenRead, ENOENT},
      {missing, stOpen, ENOENT},
      {readOnly, stOpen, EACCES},
      {readOnly, stOpenWrite, EACCES},
      {readOnly, stCreate, EACCES},
      {dir.Path().string(), stOpenRead, EISDIR},
      {dir.File("a") + std::string(1, '\0') + "b", stCreate, ENOENT},
  };
  for (const Case& c : cases) {
    TDosStream s(c.name, c.mode);
    EXPECT_EQ(s.Status, stInitError) << c.name << " mode " << c.mode;
    EXPECT_EQ(s.ErrorInfo, c.errnoValue) << c.name << " mode " << c.mode;
  }
  // One case opened this file with stCreate; the refusal must come before the file is cut.
  EXPECT_EQ(Slurp(readOnly), "keep");
  // The name "a", NUL, "b" must not be shortened to "a" and create that file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
  TDosStream reader(readOnly, stOpenRead);
  EXPECT_TRUE(reader.Ok());
}

TEST(DosStream, LongPathsWork) {
  ScratchDir dir;
  std::filesystem::path deep = dir.Path();
  // Twelve names of 30 with their slashes make 372 characters, and the file name adds 105, so the
  // path exceeds 450 whatever the scratch directory is called.
  for (int i = 0; i < 12; ++i) deep /= std::string(30, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::string path = (deep / (std::string(100, 'n') + ".RES")).string();
  ASSERT_GT(path.size(), 450u);
  {
    TDosStream s(path, stCreate);
    s.Write("deep", 4);
    EXPECT_TRUE(s.Ok());
  }
  EXPECT_EQ(Slurp(path), "deep");
}

// Read system calls of this process so far.
long ReadCalls() {
  // Linux lists its counters here as a name with a colon and a number, which suits reading in
  // pairs. The result is -1 if the counter is not found, and the test below checks for that.
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value) {
    if (key == "syscr:") return value;
  }
  return -1;
}

TEST(BufStream, SmallReadsCostOneCallPerBuffer) {
  ScratchDir dir;
  const std::string path = dir.File("big.bin");
  Spit(path, std::string(256 * 1024, 'q'));
  TBufStream s(path, stOpenRead, 4096);
  const long before = ReadCalls();
  ASSERT_GE(before, 0);
  uint8_t b = 0;
  long sum = 0;
  for (int i = 0; i < 256 * 1024; ++i) {
    s.Read(&b, 1);
    sum += b;
  }
  const long calls = ReadCalls() - before;
  EXPECT_TRUE(s.Ok());
  EXPECT_EQ(sum, 256L * 1024 * 'q');
  // 256 KiB in buffers of 4 KiB takes 64 reads; the other 8 leave room for the reads that fetching
  // the counter costs.
  EXPECT_LE(calls, 256 / 4 + 8);

  std::vector<uint8_t> all(256 * 1024);
  s.Seek(0);
  const long beforeBig = ReadCalls();
  s.Read(all.data(), all.size());
  // The request is larger than the buffer, so it goes straight into the vector in one call; the
  // rest of the allowance is for the counter.
  EXPECT_LE(ReadCalls() - beforeBig, 3);
}

// Random reads, writes, seeks and truncations through a small buffer agree with a memory stream.
TEST(BufStream, AgreesWithMemoryStreamUnderRandomUse) {
  ScratchDir dir;
  // The fixed seed repeats the same steps on each run, so a reported step number can be
  // reproduced.
  std::mt19937 random(11);
  // Writes go up to 150 bytes and reads up to 119, so even the buffer of 64 meets transfers both
  // shorter and longer than itself.
  for (uint16_t bufSize : {1, 5, 64}) {
    const std::string path = dir.File("r" + std::to_string(bufSize));
    TMemoryStream model;
    {
      TBufStream s(path, stCreate, bufSize);
      for (int step = 0; step < 3000; ++step) {
        // Four in ten steps write, three read and two seek; the last truncates only one time in
        // eight, so that the file can grow.
        const int op = static_cast<int>(random() % 10);
        if (op < 4) {
          std::string bytes(1 + random() % 150, '\0');
          for (char& c : bytes) c = static_cast<char>(random());
          s.Write(bytes.data(), bytes.size());
          model.Write(bytes.data(), bytes.size());
        } else if (op < 7) {
          const size_t n = random() % 120;
          std::string a(n, '\0'), b(n, '\0');
          s.Read(a.data(), n);
          model.Read(b.data(), n);
          ASSERT_EQ(a, b) << "step " << step;
          ASSERT_EQ(s.Status, model.Status) << "step " << step;
          // Reads past the end are expected here and leave both streams in error, which would make
          // them ignore the following steps.
          s.Reset();
          model.Reset();
        } else if (op < 9) {
          // The end itself is included but nothing beyond it, because the memory stream refuses
          // such seeks where the file stream accepts them.
          const int32_t pos = static_cast<int32_t>(random() % (model.GetSize() + 1));
          s.Seek(pos);
          model.Seek(pos);
        } else if (random() % 8 == 0) {
          s.Truncate();
          model.Truncate();
        }
        ASSERT_EQ(s.GetPos(), model.GetPos()) << "step " << step;
        ASSERT_EQ(s.GetSize(), model.GetSize()) << "step " << step;
      }
      EXPECT_TRUE(s.Ok());
    }
    std::string expected(static_cast<size_t>(model.GetSize()), '\0');
    model.Seek(0);
    model.Read(expected.data(), expected.size());
    EXPECT_EQ(Slurp(path), expected) << "buffer " << bufSize;
  }
}

TEST(MemoryStream, GrowsInBlocksAndRefusesSeeksPastTheEnd) {
  TMemoryStream s(100, 64);
  // Capacity comes in whole blocks of 64: 100 bytes need two, 128, and 130 bytes need three, 192.
  EXPECT_EQ(s.Capacity(), 128);
  std::string bytes(130, 'b');
  s.Write(bytes.data(), bytes.size());
  EXPECT_EQ(s.Capacity(), 192);
  EXPECT_EQ(s.GetSize(), 130);
  s.Seek(131);
  EXPECT_EQ(s.Status, stReadError);
  // The refused position is reported as the error information.
  EXPECT_EQ(s.ErrorInfo, 131);
}

}  // namespace
