// varnex --help and --version: printed and done before the program looks for a terminal, so
// they work without one and send it nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs varnex with args, standard input from /dev/null and no controlling terminal.
Outcome Varnex(const std::vector<std::string>& args) {
  char pattern[] = "/tmp/varnex_cli_XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  const std::string outPath = dir + "/stdout";
  const std::string errPath = dir + "/stderr";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::vector<char*> argv{const_cast<char*>(VARNEX_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VARNEX_PATH, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileBytes(outPath), FileBytes(errPath)};
  ::unlink(outPath.c_str());
  ::unlink(errPath.c_str());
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
