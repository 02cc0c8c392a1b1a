// TmuxSession: tmux is run as a child process for every command (no shell in between), against
// the session's own server socket and configuration file.
#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// Runs one program in a private tmux server and lets a test type into it and read back what it
// shows. Create makes a scratch directory and a server with a placeholder pane, and Run replaces
// the placeholder with a shell wrapper around the program. Input and captures go through Tmux,
// which starts one tmux process per call. The wrapper reports the pid, exit status and terminal
// settings through files in the scratch directory, which the waiting methods poll. The session
// owns the directory and the server, and its destructor removes both.
constexpr const char* kSession = "vx";

// Runs argv, collecting standard output and error; true when it exited with status 0.
bool RunProcess(const std::vector<std::string>& argv, std::string* output) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    // With TMUX set, a test run started inside tmux would be taken for a nested session.
    unsetenv("TMUX");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Leaves without the exit handlers and buffered output that were copied from the test process
    // by fork. Status 127 makes the parent return false.
    _exit(127);
  }
  // The parent must give up its own write end, or the read loop would never see the end of the
  // output.
  close(pipeFds[1]);
  std::string text;
  char buf[4096];
  // Output is drained before waitpid; a child that had filled the pipe would otherwise block while
  // the parent waited for it.
  for (;;) {
    ssize_t n = read(pipeFds[0], buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (output) *output = std::move(text);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A word for sh, single-quoted.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') {
      // A quote cannot be escaped inside single quotes, so the word is closed, an escaped quote
      // added and the word opened again: it's becomes 'it'\''s'.
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

// Two digits and a blank for each byte: Escape and a space give "1b 20 ". The unsigned char keeps
// the shift within 0 to 15 for bytes from 0x80 up.
std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
    hex += ' ';
  }
  return hex;
}

// Applies one SGR parameter list ("1;38;5;7") to a cell style.
void ApplyStyle(std::string_view params, StyledCell& style) {
  std::vector<int> codes;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else {
      codes.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  // The last number has no separator after it. An empty list thus yields the single code 0, a
  // reset.
  codes.push_back(any ? value : 0);
  for (size_t i = 0; i < codes.size(); ++i) {
    int c = codes[i];
    // Reads the colour after 38 or 48 and moves i past it; otherwise the 7 in 38;5;7 would be
    // taken for inverse. Bit 24 marks a direct colour and keeps it apart from palette numbers:
    // 2;255;0;16 becomes 0x1FF0010.
    auto extended = [&](int& target) {
      if (i + 2 < codes.size() && codes[i + 1] == 5) {
        target = codes[i + 2];
        i += 2;
      } else if (i + 4 < codes.size() && codes[i + 1] == 2) {
        target = 0x1000000 | (codes[i + 2] << 16) | (codes[i + 3] << 8) | codes[i + 4];
        i += 4;
      }
    };
    if (c == 0) {
      style.fg = style.bg = -1;
      style.flags = 0;
    } else if (c >= 1 && c <= 5) {
      // Codes 1 to 5 take bits 0 to 4, so 4 sets the value 8; inverse has 32 to itself.
      style.flags |= 1 << (c - 1);
    } else if (c == 7) {
      style.flags |= 32;
    } else if (c == 22) {
      // Code 22 ends both bold and dim, the two lowest bits.
      style.flags &= ~3;
    } else if (c >= 23 && c <= 25) {
      // Codes 23 to 25 undo 3 to 5: 24 clears 1 << 3, the bit that 4 had set.
      style.flags &= ~(1 << (c - 21));
    } else if (c == 27) {
      style.flags &= ~32;
    } else if (c >= 30 && c <= 37) {
      style.fg = c - 30;
    } else if (c >= 90 && c <= 97) {
      // Bright colours become 8 to 15, the numbers they also have in the 256-colour palette, so 91
      // and 38;5;9 compare equal.
      style.fg = c - 90 + 8;
    } else if (c == 38) {
      extended(style.fg);
    } else if (c == 39) {
      style.fg = -1;
    } else if (c >= 40 && c <= 47) {
      style.bg = c - 40;
    } else if (c >= 100 && c <= 107) {
      style.bg = c - 100 + 8;
    } else if (c == 48) {
      extended(style.bg);
    } else if (c == 49) {
      style.bg = -1;
    }
  }
}

}  // namespace

// Returns nullptr on failure with the reason in *error, which must not be null. Once the session
// object exists, an early return destroys it and so cleans up the directory.
std::unique_ptr<TmuxSession> TmuxSession::Create(int columns, int rows, std::string* error) {
  char pattern[] = "/tmp/vx-e2e-XXXXXX";
  if (!mkdtemp(pattern)) {
    *error = "cannot create a scratch directory";
    return nullptr;
  }
  std::unique_ptr<TmuxSession> session(new TmuxSession(pattern, columns, rows));
  {
    // The inner block closes the file, and so writes it out, before tmux reads it.
    std::ofstream conf(session->dir_ + "/.tmux.conf");
    // Without a status line the program gets every row asked for, and with no escape time a lone
    // Escape is passed on at once.
    conf << "set -g status off\n"
            "set -g escape-time 0\n"
            "set -g history-limit 0\n";
  }
  std::string out;
  if (!RunProcess({"tmux", "-V"}, &out)) {
    *error = "tmux is not installed or does not run: " + out;
    return nullptr;
  }
  // The long sleep only keeps the pane alive until Run replaces it.
  if (!session->Tmux({"new-session", "-d", "-s", kSession, "-x", std::to_string(columns), "-y",
                      std::to_string(rows), "-c", session->dir_, "sleep 86400"})) {
    *error = "tmux new-session failed: " + session->lastError_;
    return nullptr;
  }
  return session;
}

TmuxSession::TmuxSession(std::string dir, int columns, int rows)
    : dir_(std::move(dir)), socket_(dir_ + "/.tmux.sock"), columns_(columns), rows_(rows) {}

TmuxSession::~TmuxSession() {
  // Zero timeout means a single look at the pid file, so a program that never started does not
  // delay the cleanup.
  int pid = started_ ? ProgramPid(0ms) : 0;
  if (pid > 0) kill(pid, SIGKILL);
  // Ends the wrapper too, which otherwise loops for ever. The socket is this session's own, so no
  // other tmux server is touched.
  Tmux({"kill-server"});
  // The overload with an error code does not throw, as suits a destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

bool TmuxSession::Tmux(const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", dir_ + "/.tmux.conf"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out;
  bool ok = RunProcess(argv, &out);
  // Set on failure only, so the text stays in place after later calls that succeed.
  if (!ok) lastError_ = out;
  if (output) *output = std::move(out);
  return ok;
}

// Works once per session: the status files in the directory belong to a single run.
bool TmuxSession::Run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  if (started_ || argv.empty()) return false;
  std::string program;
  for (const std::string& a : argv) {
    program += ' ';
    program += ShellQuote(a);
  }
  // The inner shell records its pid and becomes the program; the outer one outlives it.
  std::string wrapper =
      "stty -g > .stty-before; "
      "sh -c 'echo $$ > .pid; exec \"$@\"' vx-run" + program + "; "
      "echo $? > .status.tmp; stty -g > .stty-after; mv .status.tmp .status; "
      "while :; do sleep 3600; done";
  // The -k option kills the placeholder. The directory matters because the wrapper names its files
  // relative to it.
  std::vector<std::string> args = {"respawn-pane", "-k", "-t", kSession, "-c", dir_};
  for (const std::string& e : env) {
    args.push_back("-e");
    args.push_back(e);
  }
  // The wrapper saves the exit status first, before stty can overwrite it, but renames it to
  // .status last. Whoever sees .status therefore finds it whole and .stty-after finished. The
  // endless loop afterwards keeps the pane open, so the final screen can still be read.
  args.push_back(wrapper);
  started_ = Tmux(args);
  return started_;
}

bool TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", kSession};
  args.insert(args.end(), keys.begin(), keys.end());
  return Tmux(args);
}

// With -l the text is typed letter by letter; "Enter" here is five characters, while in SendKeys
// it is the key.
bool TmuxSession::SendText(std::string_view text) {
  return Tmux({"send-keys", "-t", kSession, "-l", std::string(text)});
}

bool TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", kSession, "-H"};
  std::istringstream hex(Hex(bytes));
  for (std::string b; hex >> b;) args.push_back(b);
  return Tmux(args);
}

// Takes cells counted from 0, while the SGR report counts from 1: a press at x 4, y 2 is sent as
// Escape and [<0;5;3M. A final small m marks the release.
bool TmuxSession::MouseReport(int button, int x, int y, bool release) {
  std::string report = "\x1b[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" +
                       std::to_string(y + 1) + (release ? "m" : "M");
  return SendBytes(report);
}

bool TmuxSession::MousePress(int x, int y) { return MouseReport(0, x, y, false); }
// 32 is the motion flag added to button 0, the left one.
bool TmuxSession::MouseDrag(int x, int y) { return MouseReport(32, x, y, false); }
bool TmuxSession::MouseRelease(int x, int y) { return MouseReport(0, x, y, true); }

std::vector<std::string> TmuxSession::Lines() {
  std::string out;
  std::vector<std::string> lines;
  if (!Tmux({"capture-pane", "-p", "-t", kSession}, &out)) return lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives the first match from the top as column and row, or {-1, -1}. Text that runs over a line
// end is not found.
std::pair<int, int> TmuxSession::Find(std::string_view text) {
  std::vector<std::string> lines = Lines();
  for (size_t y = 0; y < lines.size(); ++y) {
    const size_t at = lines[y].find(text);
    if (at == std::string::npos) continue;
    int column = 0;
    for (size_t i = 0; i < at; ++i) {
      // Counts characters, not bytes, by skipping UTF-8 continuation bytes. After a three-byte
      // frame character and a blank, a match at byte 4 is in column 2.
      if ((static_cast<unsigned char>(lines[y][i]) & 0xC0) != 0x80) ++column;
    }
    return {column, static_cast<int>(y)};
  }
  return {-1, -1};
}

std::string TmuxSession::Screen() {
  std::string joined;
  for (const std::string& line : Lines()) joined += line + "\n";
  return joined;
}

std::string TmuxSession::Row(int y) {
  std::vector<std::string> lines = Lines();
  return y >= 0 && y < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(y)] : "";
}

std::string TmuxSession::StyledRow(int y) {
  std::string out;
  std::string row = std::to_string(y);
  if (!Tmux({"capture-pane", "-p", "-e", "-t", kSession, "-S", row, "-E", row}, &out)) return "";
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::vector<std::vector<StyledCell>> TmuxSession::Cells() {
  // The grid has its full size even when the capture fails; the cells then keep their default
  // values.
  std::vector<std::vector<StyledCell>> rows(static_cast<size_t>(rows_),
                                            std::vector<StyledCell>(static_cast<size_t>(columns_)));
  std::string out;
  // The -N option keeps trailing blanks, whose background colour counts as well.
  if (!Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession}, &out)) return rows;
  // Declared outside the loop because a style stays in force, across line ends too, until another
  // sequence changes it.
  StyledCell style;
  size_t y = 0;
  size_t x = 0;
  for (size_t i = 0; i < out.size() && y < rows.size();) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c == '\n') {
      ++y;
      x = 0;
      ++i;
    } else if (c == 0x1B && i + 1 < out.size() && out[i + 1] == '[') {
      size_t end = i + 2;
      while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7E)) ++end;
      if (end < out.size() && out[end] == 'm') {
        // Passes on what lies between the bracket and the m: for Escape and [1;31m that is "1;31".
        // Sequences with another final byte are skipped.
        ApplyStyle(std::string_view(out).substr(i + 2, end - i - 2), style);
      }
      i = end + 1;
    } else if (c == 0x1B) {
      i += 2;  // other escapes (character sets) carry no cell
    } else {
      // The first byte of a UTF-8 character tells its length: 0xE2 lies below 0xF0 and means three
      // bytes.
      size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (x < rows[y].size()) {
        StyledCell cell = style;
        cell.text = out.substr(i, length);
        rows[y][x] = cell;
      }
      ++x;
      i += length;
    }
  }
  return rows;
}

bool TmuxSession::PipeOutput(const std::string& name) {
  // tmux hands this command to a shell, so the path has to be quoted.
  return Tmux({"pipe-pane", "-O", "-t", kSession, "cat >> " + ShellQuote(dir_ + "/" + name)});
}

bool TmuxSession::WaitFor(const std::function<bool(const std::string&)>& done,
                          std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so even a zero timeout looks once, and there is a last look
    // after the final sleep.
    if (done(Screen())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

bool TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, timeout);
}

// One capture without the text is enough, so wait for the text to appear before waiting for it to
// go.
bool TmuxSession::WaitForNoText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitFor([&](const std::string& s) { return s.find(text) == std::string::npos; }, timeout);
}

bool TmuxSession::Resize(int columns, int rows) {
  if (!Tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y",
             std::to_string(rows)})) {
    return false;
  }
  // Updated only after tmux has agreed, since Cells sizes its grid from these values.
  columns_ = columns;
  rows_ = rows;
  return true;
}

PaneModes TmuxSession::Modes() {
  std::string out;
  PaneModes m;
  if (!Tmux({"display-message", "-p", "-t", kSession,
             "#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{mouse_standard_flag} "
             "#{mouse_sgr_flag} #{cursor_flag}"},
            &out)) {
    return m;
  }
  std::istringstream in(out);
  // Zeros stand for any flag that cannot be read, so it counts as off.
  int a = 0, any = 0, button = 0, standard = 0, sgr = 0, cursor = 0;
  in >> a >> any >> button >> standard >> sgr >> cursor;
  m.alternateScreen = a != 0;
  m.mouseAnyMotion = any != 0;
  m.mouseButton = button != 0;
  m.mouseStandard = standard != 0;
  m.mouseSgr = sgr != 0;
  m.cursorVisible = cursor != 0;
  return m;
}

int TmuxSession::ProgramPid(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::string text = ReadFile(".pid");
    // The newline shows that the number was written completely; without it a part of the pid could
    // be taken for the whole.
    if (!text.empty() && text.back() == '\n') return std::atoi(text.c_str());
    if (std::chrono::steady_clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(10ms);
  }
}

bool TmuxSession::Signal(int signalNumber) {
  int pid = ProgramPid();
  // The test for a positive pid matters: kill with 0 would signal the test's own process group.
  // The inner shell became the program by exec, so the signal reaches the program directly.
  return pid > 0 && kill(pid, signalNumber) == 0;
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::string text = ReadFile(".status");
    // No check for a newline is needed here, as the file appears by a rename with its content
    // complete. No value is returned if the time runs out.
    if (!text.empty()) return std::atoi(text.c_str());
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

std::string TmuxSession::SttyBefore() { return ReadFile(".stty-before"); }
std::string TmuxSession::SttyAfter() { return ReadFile(".stty-after"); }

// A file that does not exist yet reads as an empty string, which the polling methods take as "not
// there yet".
std::string TmuxSession::ReadFile(const std::string& name) const {
  std::ifstream in(dir_ + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace e2e
