// An idle varnex sleeps: with the Select Printer window open on the sample database, and again
// with the heap view shown, the program does not wake while nobody types (its voluntary context
// switches stay put), yet a resize of the terminal is followed at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kSample =
    std::filesystem::path(__FILE__).parent_path() / "../../examples/PRINTER.RES";

// The times the process has given up the processor of its own accord.
long VoluntarySwitches(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  }
  return -1;
}

// The wake-ups of the program over two seconds of quiet.
long WakeUpsWhileIdle(TmuxSession& s) {
  const int pid = s.ProgramPid();
  EXPECT_GT(pid, 0);
  // What the last keys started is drawn and settled first.
  std::this_thread::sleep_for(300ms);
  const long before = VoluntarySwitches(pid);
  std::this_thread::sleep_for(2s);
  const long after = VoluntarySwitches(pid);
  EXPECT_GE(before, 0);
  return after - before;
}

TEST(Idle, TheProgramSleepsUntilInputComesWithAndWithoutTheHeapView) {
  std::string error;
  std::unique_ptr<TmuxSession> s = TmuxSession::Create(80, 25, &error);
  ASSERT_TRUE(s) << error;
  std::filesystem::copy_file(kSample, std::filesystem::path(s->Dir()) / "PRINTER.RES");
  ASSERT_TRUE(s->Run({VARNEX_PATH}));
  // The sanitizer build copies a large executable into memory first.
  ASSERT_TRUE(s->WaitForText("Use cursor keys to select a printer from the list", 20s)) << s->Screen();
  // A loop that looked for input every tick would wake about 36 times in two seconds.
  EXPECT_LE(WakeUpsWhileIdle(*s), 2) << "with the Select Printer window";

  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("Heap view")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"h"}));
  ASSERT_TRUE(s->WaitFor([](const std::string& screen) {
    const size_t last = screen.rfind('\n', screen.size() - 2);
    return screen.find_first_of("0123456789", last) != std::string::npos;
  })) << s->Screen();
  EXPECT_LE(WakeUpsWhileIdle(*s), 2) << "with the heap view shown";

  // Fewer rows: the status line moves up to the last one.
  ASSERT_TRUE(s->Resize(70, 20));
  EXPECT_TRUE(s->WaitFor([&s](const std::string&) { return s->Row(19).find("Use cursor keys") != std::string::npos; },
                         2s))
      << "a resize is followed at once\n"
      << s->Screen();
}

}  // namespace
}  // namespace e2e
