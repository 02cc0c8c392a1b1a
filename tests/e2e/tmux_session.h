// TmuxSession: drives a built program in a detached tmux session for end-to-end scenarios.
//
// Every session has its own tmux server (a socket in its own scratch directory), so scenarios
// run in parallel without seeing each other. The program runs inside a wrapper shell in the
// scratch directory that records, as files there: the terminal settings before the program
// (`stty -g`), the program's pid, its exit status (128 + signal number when a signal ended it)
// and the terminal settings after it. The pane stays alive after the program ends, so the
// terminal modes the program left behind can still be read.
//
// Coordinates are 0-based cells (column, row). Mouse helpers write xterm SGR reports
// (ESC [ < b ; x+1 ; y+1 M or m) straight to the program's input.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Terminal modes of the pane as tmux tracks them.
struct PaneModes {
  bool alternateScreen = false;
  bool mouseAnyMotion = false;  // any-motion tracking (1003)
  bool mouseButton = false;     // button-event tracking (1002)
  bool mouseStandard = false;   // press/release tracking (1000)
  bool mouseSgr = false;        // SGR report format (1006)
  bool cursorVisible = false;
  bool MouseReporting() const { return mouseAnyMotion || mouseButton || mouseStandard; }
};

// One cell of the screen as tmux shows it: its character (UTF-8) and its style.
struct StyledCell {
  std::string text = " ";
  int fg = -1;  // -1 default, 0-255 palette, 0x1000000 | rgb
  int bg = -1;
  int flags = 0;  // bold 1, dim 2, italic 4, underline 8, blink 16, reverse 32
  bool operator==(const StyledCell&) const = default;
};

class TmuxSession {
 public:
  // Creates a scratch directory and a tmux server with one window of columns x rows that runs
  // nothing yet. Empty, with the reason in *error, when tmux is missing or does not start.
  static std::unique_ptr<TmuxSession> Create(int columns, int rows, std::string* error);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The scratch directory the program runs in; files may be put there before Run.
  const std::string& Dir() const { return dir_; }

  // Starts argv[0] with its arguments in the scratch directory; env holds extra "NAME=value"
  // settings. Once per session.
  bool Run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

  // Keys by tmux name ("F10", "M-x", "C-F5", "Enter", "Escape", "Left", "S-F6", "a").
  bool SendKeys(const std::vector<std::string>& keys);
  // Text typed literally, and any bytes at all (escape sequences, mouse reports).
  bool SendText(std::string_view text);
  bool SendBytes(std::string_view bytes);

  // SGR mouse reports with the left button.
  bool MousePress(int x, int y);
  bool MouseDrag(int x, int y);
  bool MouseRelease(int x, int y);
  bool Click(int x, int y) { return MousePress(x, y) && MouseRelease(x, y); }

  // The visible screen, one string per row (trailing blanks cut by tmux).
  std::vector<std::string> Lines();
  std::string Screen();  // the lines joined with '\n'
  std::string Row(int y);
  // The (column, row) of the first place text shows on screen, columns counted in characters;
  // (-1, -1) when it is not there.
  std::pair<int, int> Find(std::string_view text);
  // Row y with attributes as tmux renders them (SGR sequences between the characters).
  std::string StyledRow(int y);

  // Every cell of the screen with its style, row by row (columns x rows).
  std::vector<std::vector<StyledCell>> Cells();

  // Appends everything the program writes from now on to the file name of the scratch directory.
  bool PipeOutput(const std::string& name);

  // Waits until the screen satisfies done (checked every 20 ms); false after the timeout.
  bool WaitFor(const std::function<bool(const std::string& screen)>& done,
               std::chrono::milliseconds timeout = 5s);
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 5s);
  bool WaitForNoText(std::string_view text, std::chrono::milliseconds timeout = 5s);

  // Resizes the window (and so the pane and the program's terminal).
  bool Resize(int columns, int rows);

  PaneModes Modes();

  // The program's pid once it has started (0 before), and a signal sent to it.
  int ProgramPid(std::chrono::milliseconds timeout = 5s);
  bool Signal(int signalNumber);

  // The exit status once the program has ended, or nothing after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 10s);

  // `stty -g` of the pane's terminal before the program started and after it ended.
  std::string SttyBefore();
  std::string SttyAfter();

  // A file of the scratch directory, empty when absent.
  std::string ReadFile(const std::string& name) const;

  // Everything tmux printed for the last failing command, for test messages.
  const std::string& LastError() const { return lastError_; }

 private:
  TmuxSession(std::string dir, int columns, int rows);
  bool Tmux(const std::vector<std::string>& args, std::string* output = nullptr);
  bool MouseReport(int button, int x, int y, bool release);

  std::string dir_;
  std::string socket_;
  int columns_;
  int rows_;
  bool started_ = false;
  std::string lastError_;
};

}  // namespace e2e
