// Readers bounded by what they can afford: a sparse 2 GiB file whose header claims a 2 GiB
// container or whose index claims a 2 GiB record is refused at once, without allocating anything
// near those sizes (counted here by the operator new of this test program, and in a child under
// a 1 GiB address-space limit where the build leaves the address space alone).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "printers/database_testing.h"
#include "printers/printer_database.h"

namespace {

size_t liveBytes = 0;
size_t peakBytes = 0;

}  // namespace

void* operator new(size_t size) {
  void* p = std::malloc(size + sizeof(std::max_align_t));
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(p) = size;
  liveBytes += size;
  peakBytes = std::max(peakBytes, liveBytes);
  return static_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - sizeof(std::max_align_t);
  liveBytes -= *static_cast<size_t*>(block);
  std::free(block);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

std::string Le32(uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

constexpr uint32_t kTwoGiB = 0x7FFFFFFFu;

// A sparse file of 2 GiB with bytes written at a few offsets.
void Sparse(const std::string& path, std::initializer_list<std::pair<off_t, std::string>> pieces) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, kTwoGiB), 0);
  for (const auto& [at, bytes] : pieces) ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), ssize_t(bytes.size()));
  ::close(fd);
}

struct TBoundCase {
  const char* What;
  const char* Message;
};

class DatabaseBoundsTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    RegisterPrinters();
    path = dir.File("PRINTER.RES");
    const uint32_t container = kTwoGiB - 8;
    if (GetParam() == 0) {
      // A header that claims the whole file as its container, the index right behind it.
      Sparse(path, {{0, "FBPR" + Le32(container) + Le32(12)}, {container, "FBBL" + Le32(container + 8)}});
      expected = "the index at 12 of 2147483627 bytes is longer than any index can be";
    } else {
      // One printer whose record claims the 2 GiB of zeros before the index.
      const std::string index = std::string("\x01\x00\x01\x00\x08\x00", 6) + Le32(12) + Le32(0) + "\x01" "A" + '\0';
      const uint32_t indexPos = container - static_cast<uint32_t>(index.size());
      Sparse(path, {{0, "FBPR" + Le32(container) + Le32(indexPos)},
                    {indexPos, index.substr(0, 10) + Le32(indexPos - 12) + index.substr(14)},
                    {container, "FBBL" + Le32(container + 8)}});
      expected = "printer \"A\": its record at 12 claims 2147483610 bytes, more than a printer record can have";
    }
  }

  TScratch dir;
  std::string path;
  std::string expected;
};

TEST_P(DatabaseBoundsTest, AHugeClaimIsRefusedAtOnceWithoutTheMemory) {
  for (const bool writable : {false, true}) {
    const size_t before = liveBytes;
    peakBytes = liveBytes;
    const auto start = std::chrono::steady_clock::now();
    platform::TError error;
    EXPECT_EQ(TPrinterDatabase::Open(path, writable, error), nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(error.Code, platform::TErrorCode::kDamaged);
    EXPECT_NE(error.Message.find(expected), std::string::npos) << error.Message;
    EXPECT_LT(peakBytes - before, size_t{16} << 20);
    EXPECT_LT(seconds, 0.5);
  }
  // The full check names the same problem as fast.
  const auto start = std::chrono::steady_clock::now();
  platform::TError error;
  const TContainer c = TPrinterDatabase::Check(path, error);
  EXPECT_TRUE(error.Ok()) << error.Text();
  ASSERT_FALSE(c.Ok());
  EXPECT_NE(c.Problems[0].Message.find(expected), std::string::npos) << c.Problems[0].Message;
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
#if !defined(__SANITIZE_ADDRESS__)
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
    ::setrlimit(RLIMIT_AS, &limit);
    platform::TError error;
    const bool refused = TPrinterDatabase::Open(path, false, error) == nullptr && error.Code == platform::TErrorCode::kDamaged;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}

INSTANTIATE_TEST_SUITE_P(ContainerAndRecord, DatabaseBoundsTest, testing::Values(0, 1));

}  // namespace
