// varnex --help and --version: printed and done before the program looks for a terminal, so
// they work without one and send it nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/run_program_testing.h"

namespace {

using Outcome = platform::ProgramOutcome;

// Runs varnex with args, standard input from /dev/null and no controlling terminal.
Outcome Varnex(const std::vector<std::string>& args) {
  char pattern[] = "/tmp/varnex_cli_XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  const Outcome r = platform::RunProgram(VARNEX_PATH, args, dir, {.newSession = true});
  ::unlink((dir + "/stdout").c_str());
  ::unlink((dir + "/stderr").c_str());
  ::rmdir(dir.c_str());
  return r;
}

TEST(VarnexCommandLine, HelpAndVersionPrintAndExit) {
  Outcome r = Varnex({"--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "varnex 1.10\n");
  EXPECT_EQ(r.err, "");

  r = Varnex({"--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("varnex: the full-screen editor of printer databases.\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("usage: varnex "), std::string::npos);
  EXPECT_EQ(r.err, "");
  // Neither the banner nor a single control sequence: the terminal is not touched.
  EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
  EXPECT_EQ(r.out.find("(c) the Varnex developers"), std::string::npos);

  r = Varnex({"--frobnicate"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("varnex: unknown argument --frobnicate\nusage: varnex ", 0), 0u) << r.err;
}

}  // namespace
