// Readers bounded by what they can afford: a sparse 2 GiB file whose header claims a 2 GiB
// container is refused at once, and a printer whose index record claims a 2 GiB record is
// refused when it is read, without the memory for either: in a child whose peak memory is measured, and which runs under a 1 GiB address-space
// limit where the build leaves the address space alone (a sanitizer reserves far more).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "framework/objects/container_bytes_testing.h"
#include "printers/database_testing.h"
#include "printers/printer_database.h"

namespace {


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

// In a child: opens the file for reading and for writing (and reads printer "A" from what
// opens), and checks it. Exit status 0 when each was refused with the expected problem, in well
// under a second, with less than 32 MiB more memory at its peak.
int RefuseInAChild(const std::string& path, const std::string& expected) {
#if !defined(__SANITIZE_ADDRESS__)
  const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
  ::setrlimit(RLIMIT_AS, &limit);
#endif
  rusage before {};
  ::getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  int failures = 0;
  for (const bool writable : {false, true}) {
    platform::TError error;
    const std::unique_ptr<TPrinterDatabase> db = TPrinterDatabase::Open(path, writable, error);
    const bool refused = (db == nullptr || db->Get("A", &error) == nullptr) &&
                         error.Code == platform::TErrorCode::kDamaged &&
                         error.Message.find(expected) != std::string::npos;
    failures += refused ? 0 : 1;
  }
  platform::TError error;
  const TContainer c = TPrinterDatabase::Check(path, error);
  failures += error.Ok() && !c.Ok() && c.Problems[0].Message.find(expected) != std::string::npos ? 0 : 2;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage after {};
  ::getrusage(RUSAGE_SELF, &after);
  failures += seconds < 0.5 ? 0 : 4;
  failures += after.ru_maxrss - before.ru_maxrss < 32 * 1024 ? 0 : 8;  // in KiB
  return failures;
}

TEST_P(DatabaseBoundsTest, AHugeClaimIsRefusedAtOnceWithoutTheMemory) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(RefuseInAChild(path, expected));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 1: an open or a read not refused as expected, 2: the check, 4: too slow, 8: too much memory.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // What the refusal says, seen here too: the container's at the open, the record's at the read.
  platform::TError error;
  const std::unique_ptr<TPrinterDatabase> db = TPrinterDatabase::Open(path, false, error);
  EXPECT_EQ(db == nullptr, GetParam() == 0);
  if (db) {
    EXPECT_EQ(db->Get("A", &error), nullptr);
  }
  EXPECT_NE(error.Message.find(expected), std::string::npos) << error.Message;
}

INSTANTIATE_TEST_SUITE_P(ContainerAndRecord, DatabaseBoundsTest, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Container" : "Record"; });

}  // namespace
