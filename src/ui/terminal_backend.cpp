#include "ui/terminal_backend.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "dos/signal_end.h"
#include "text/cp437.h"
#include "ui/frame_encoder.h"
#include "ui/key_decode.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace ui {

bool TerminalAvailable() { return FullScreenTerminalProblem().empty(); }

// Lines break between words, so that a narrow terminal does not cut one in two.
std::string TooSmallMessage(int cols, int rows) {
  const std::string message = "Das Terminal ist zu klein: " + std::to_string(cols) + " x " + std::to_string(rows) +
                              " Zeichen. Dieses Programm braucht mindestens 80 x 25 Zeichen. "
                              "Bitte das Fenster vergrößern.";
  const auto characters = [](const std::string& s) {
    return std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  };
  std::string out, line, word;
  std::istringstream words(message);
  while (words >> word) {
    if (!line.empty() && characters(line) + 1 + characters(word) > cols) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

namespace {

// What the signal handler writes to give the terminal back; built at start from terminfo.
char restoreSequence[512];
std::size_t restoreLength = 0;
termios shellModes;
volatile sig_atomic_t terminalTaken = 0;
// Ctrl-Z (the terminal's suspend character, read as a key in raw mode) or a SIGTSTP from outside:
// the next read gives the terminal back and stops the program until the user's shell continues it.
volatile sig_atomic_t stopWanted = 0;
void NoteStop(int) { stopWanted = 1; }

constexpr const char* kSaveCursor = "\x1b" "7";
constexpr const char* kRestoreCursor = "\x1b" "8";
constexpr const char* kMouseMotionOn = "\x1b[?1003h";
constexpr const char* kMouseOff = "\x1b[?1003l\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// A terminfo string, or empty when the terminal has none. It may hold padding ("$<5>"), which
// Sendable takes out.
std::string Capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return s && s != reinterpret_cast<char*>(-1) ? std::string(s) : std::string();
}

// A terminfo string as the terminal gets it: its padding done by tputs, not sent as text.
std::string* sendableOut = nullptr;
int AppendSendable(int c) {
  sendableOut->push_back(static_cast<char>(c));
  return c;
}
std::string Sendable(const std::string& capability) {
  std::string out;
  sendableOut = &out;
  if (!capability.empty()) tputs(capability.c_str(), 1, AppendSendable);
  sendableOut = nullptr;
  return out;
}

void BuildRestoreSequence() {
  std::string seq = kMouseOff;
  for (const char* cap : {"rmkx", "sgr0", "cnorm", "rmcup"}) seq += Sendable(Capability(cap));
  restoreLength = std::min(seq.size(), sizeof restoreSequence);
  std::memcpy(restoreSequence, seq.data(), restoreLength);
}

// Runs inside the signal handler of an end by signal: only async-signal-safe calls.
void RestoreFromSignal() {
  if (!terminalTaken) return;
  [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, restoreSequence, restoreLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
  terminalTaken = 0;
}

void WriteRaw(const char* s) {
  std::fputs(s, stdout);
  std::fflush(stdout);
}

// DOS colour order to ANSI colour order.
constexpr short kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The SGR sequence of a DOS attribute for text written past ncurses.
std::string SgrFor(unsigned char attr) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  std::string sgr = "\x1b[0;" + std::to_string((fg & 8 ? 90 : 30) + kDosToAnsi[fg & 7]) + ";" +
                    std::to_string(40 + kDosToAnsi[bg]);
  if (attr & 0x80) sgr += ";5";
  return sgr + "m";
}

class TerminalBackend : public Backend {
 public:
  bool Start();
  void Present(const ScreenCells& cells, int cursorCol, int cursorRow, int cursorStart, int cursorEnd) override;
  InputEvent Poll(int timeoutMs) override;
  void Sleep(int ms) override { napms(ms); }
  void Bell() override { beep(); }
  bool MouseAvailable() const override { return mouse_; }
  bool ColourAvailable() const override { return colours_ != ColourMode::None; }
  void FlushTypeAhead() override { flushinp(); }
  void Suspend() override;
  void ChildEnded() override;
  void SuspendShowing(const ScreenCells& cells, int cursorCol, int cursorRow, unsigned char textAttr) override;
  void Resume() override;
  void WriteSuspendedLine(std::string_view text, unsigned char attr) override;
  void WriteSuspendedText(std::string_view text) override;
  void Shutdown() override;

 private:
  void SetUpColours();
  void EnableMouse();
  TerminalCodes Codes() const;
  bool TooSmall() const { return LINES < kScreenRows || COLS < kScreenCols; }
  void ShowTooSmall();
  void Resized();
  InputEvent MouseEvent();
  InputEvent EscapeEvent();
  InputEvent ReadEvent(int timeoutMs);
  InputEvent PollSuspended(int timeoutMs);
  void CatchStops();
  void StopForShell();
  static std::string BottomRow() { return "\x1b[" + std::to_string(std::max(LINES, 1)) + ";1H"; }

  SCREEN* screen_ = nullptr;
  ColourMode colours_ = ColourMode::None;
  bool mouse_ = false;
  bool left_ = false, right_ = false;
  std::chrono::steady_clock::time_point lastPress_{};
  bool fullRedraw_ = true;
  bool suspended_ = false;
  bool promptOnBottomRow_ = false;
  int cursorVisibility_ = -1;
  std::unique_ptr<FrameEncoder> encoder_;
  ScreenCells shown_{};
  struct Frame {
    ScreenCells Cells;
    int CursorCol, CursorRow, CursorStart, CursorEnd;
  };
  std::optional<Frame> latest_;
  std::string suspendedInput_;
  bool stopsCaught_ = false;
  struct sigaction stopBefore_ {};
  int suspendKey_ = -1;
};

bool TerminalBackend::Start() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  tcgetattr(STDIN_FILENO, &shellModes);
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) return false;
  set_term(screen_);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  leaveok(stdscr, FALSE);
  SetUpColours();
  // Our table wins over terminfo: it knows the xterm forms that some entries lack.
  const auto sequences = KnownKeySequences();
  for (std::size_t i = 0; i < sequences.size(); ++i)
    define_key(std::string(sequences[i].bytes).c_str(), kCursesKeyBase + static_cast<int>(i));
  EnableMouse();
  BuildRestoreSequence();
  CatchStops();
  terminalTaken = 1;
  dos::InstallSignalEnd();
  dos::SetSignalEndRestore(RestoreFromSignal);
  // ncurses sets the terminal up and clears it once; the frames are written by our encoder.
  clear();
  refresh();
  encoder_ = std::make_unique<FrameEncoder>(Codes(), colours_);
  return true;
}

// ncurses ends every update with the attributes reset and sends foreground and background
// apart; the frames are written here instead, from the terminfo entry's sequences.
TerminalCodes TerminalBackend::Codes() const {
  TerminalCodes codes;
  codes.Reset = Sendable(Capability("sgr0"));
  if (codes.Reset.empty()) codes.Reset = "\x1b[m";
  codes.Bold = Sendable(Capability("bold"));
  codes.Dim = Sendable(Capability("dim"));
  codes.Blink = Sendable(Capability("blink"));
  codes.Reverse = Sendable(Capability("rev"));
  codes.Invisible = Sendable(Capability("invis"));
  if (colours_ != ColourMode::None) {
    const bool ansi = !Capability("setaf").empty();
    const std::string setFg = Capability(ansi ? "setaf" : "setf"), setBg = Capability(ansi ? "setab" : "setb");
    // The colour numbers are ANSI's; setf and setb count in DOS order (red and blue swapped).
    const auto number = [ansi](int c) { return ansi ? c : kDosToAnsi[c & 7] + (c & 8); };
    const int count = colours_ == ColourMode::Sixteen ? 16 : 8;
    for (int c = 0; c < count; ++c) codes.Foreground.push_back(Sendable(tiparm(setFg.c_str(), number(c))));
    for (int c = 0; c < 8; ++c) codes.Background.push_back(Sendable(tiparm(setBg.c_str(), number(c))));
    codes.AnsiColours = codes.Foreground[1] == "\x1b[31m" && codes.Background[2] == "\x1b[42m" &&
                        (count < 16 || codes.Foreground[9] == "\x1b[91m");
  }
  const std::string cup = Capability("cup"), hpa = Capability("hpa");
  codes.MoveTo = [cup](int row, int col) { return Sendable(tiparm(cup.c_str(), row - 1, col - 1)); };
  if (!hpa.empty()) codes.ColumnTo = [hpa](int col) { return Sendable(tiparm(hpa.c_str(), col - 1)); };
  codes.LastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
  return codes;
}

// Colours by the ANSI sequences (setaf) or, on older entries, in DOS order (setf).
void TerminalBackend::SetUpColours() {
  const bool ansi = !Capability("setaf").empty() && !Capability("setab").empty();
  const bool dosOrder = !Capability("setf").empty() && !Capability("setb").empty();
  if (!has_colors() || start_color() == ERR || (!ansi && !dosOrder)) return;
  if (COLORS >= 16) colours_ = ColourMode::Sixteen;
  else if (COLORS >= 8) colours_ = ColourMode::Eight;
}

void TerminalBackend::EnableMouse() {
  mouseinterval(0);
  const mmask_t wanted = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED | REPORT_MOUSE_POSITION;
  mouse_ = mousemask(wanted, nullptr) != 0;
  if (mouse_) WriteRaw(kMouseMotionOn);
}

void TerminalBackend::ShowTooSmall() {
  // ncurses does not know what our frames left on the terminal: it clears it first.
  clearok(curscr, TRUE);
  erase();
  mvaddstr(0, 0, TooSmallMessage(COLS, LINES).c_str());
  refresh();
  encoder_->Forget();
  fullRedraw_ = true;
}

void TerminalBackend::Present(const ScreenCells& cells, int cursorCol, int cursorRow, int cursorStart, int cursorEnd) {
  latest_ = {cells, cursorCol, cursorRow, cursorStart, cursorEnd};
  if (suspended_) return;
  if (TooSmall()) {
    ShowTooSmall();
    return;
  }
  std::string out;
  if (fullRedraw_) {
    out += Sendable(Capability("clear"));
    encoder_->Forget();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      shown_[i] = cells[i];
      shown_[i].ch = static_cast<unsigned char>(cells[i].ch ^ 1);  // differs from every cell
    }
    fullRedraw_ = false;
  }
  out += encoder_->Frame(shown_, cells);
  shown_ = cells;
  const bool hidden = cursorStart == 0 && cursorEnd == 0;
  if (!hidden) out += encoder_->CursorTo(std::clamp(cursorCol, 1, kScreenCols), std::clamp(cursorRow, 1, kScreenRows));
  if (!out.empty()) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
  // Through ncurses, which gives the cursor back when the program ends.
  const int visibility = hidden ? 0 : (cursorEnd - cursorStart >= 3 ? 2 : 1);
  if (visibility != cursorVisibility_) {
    curs_set(visibility);
    cursorVisibility_ = visibility;
  }
}

// A changed terminal size shows the last frame again at once (or the message that it is too small).
void TerminalBackend::Resized() {
  // ncurses has marked its own (empty) screen for drawing at its next read: it draws it now,
  // before the frame, not over it.
  erase();
  refresh();
  encoder_->Forget();
  fullRedraw_ = true;
  if (latest_) {
    const Frame frame = *latest_;
    Present(frame.Cells, frame.CursorCol, frame.CursorRow, frame.CursorStart, frame.CursorEnd);
  }
}

InputEvent TerminalBackend::MouseEvent() {
  MEVENT ev{};
  if (getmouse(&ev) != OK) return {};
  // Presses within 200 ms of a press are dropped, so a double click is one click, as on the PC.
  const auto now = std::chrono::steady_clock::now();
  const bool pressed = ev.bstate & (BUTTON1_PRESSED | BUTTON3_PRESSED);
  const bool bounce = pressed && now - lastPress_ < std::chrono::milliseconds(200);
  if (pressed && !bounce) lastPress_ = now;
  if ((ev.bstate & BUTTON1_PRESSED) && !bounce) left_ = true;
  if (ev.bstate & BUTTON1_RELEASED) left_ = false;
  if ((ev.bstate & BUTTON3_PRESSED) && !bounce) right_ = true;
  if (ev.bstate & BUTTON3_RELEASED) right_ = false;
  InputEvent out;
  out.kind = InputEvent::Kind::Mouse;
  out.col = ev.x + 1;
  out.row = ev.y + 1;
  out.left = left_;
  out.right = right_;
  return out;
}

// ncurses gives a lone ESC when what follows is no key it knows: swallow an unknown sequence
// whole, or hand the rest back.
InputEvent TerminalBackend::EscapeEvent() {
  struct Pending {
    wint_t value;
    bool isKeyCode;
  };
  std::string bytes = "\x1b";
  std::vector<Pending> rest;
  wtimeout(stdscr, 0);
  wint_t ch = 0;
  for (int got = 0; rest.size() < 32 && (got = wget_wch(stdscr, &ch)) != ERR;) {
    rest.push_back({ch, got == KEY_CODE_YES});
    if (got == KEY_CODE_YES) break;  // a whole key: it ends whatever came before
    bytes += ch < 0x80 ? static_cast<char>(ch) : '?';
  }
  Key key = KeyEsc;
  std::size_t used = 1;
  DecodeKeyBytes(bytes, key, used, true);
  // ncurses' push-back is a stack: the last pending input goes first.
  for (std::size_t i = rest.size(); i >= used && i > 0; --i) {
    const Pending& p = rest[i - 1];
    if (p.isKeyCode) ungetch(static_cast<int>(p.value));
    else unget_wch(static_cast<wchar_t>(p.value));
  }
  InputEvent out;
  out.kind = InputEvent::Kind::KeyPress;
  out.key = key;
  out.extended = key != KeyEsc && key != 0;
  return out;
}

// ncurses' own handler would stop us but on continuing draw only its empty screen over ours. A
// program started with SIGTSTP ignored (no job control to continue it) is never stopped.
void TerminalBackend::CatchStops() {
  sigaction(SIGTSTP, nullptr, &stopBefore_);
  if (stopBefore_.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
  stopsCaught_ = true;
  // The key that stops a program in the user's terminal (stty susp), unless it is switched off.
  if ((shellModes.c_lflag & ISIG) && shellModes.c_cc[VSUSP] != _POSIX_VDISABLE) suspendKey_ = shellModes.c_cc[VSUSP];
}

// The user's shell gets its screen and modes back while we are stopped; after "fg" the last
// frame is shown again whole.
void TerminalBackend::StopForShell() {
  stopWanted = 0;
  Suspend();
  WriteRaw(Sendable(Capability("rmcup")).c_str());
  struct sigaction standard {}, ours {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  WriteRaw(Sendable(Capability("smcup")).c_str());
  Resume();
  Resized();
}

InputEvent TerminalBackend::Poll(int timeoutMs) {
  if (suspended_) return PollSuspended(timeoutMs);
  if (stopWanted) StopForShell();
  const InputEvent event = ReadEvent(timeoutMs);
  if (stopWanted) {
    StopForShell();
    return {};
  }
  // Keys typed while the screen cannot be seen are not carried out unseen.
  if (event.kind != InputEvent::Kind::Nothing && TooSmall()) return {};
  return event;
}

InputEvent TerminalBackend::ReadEvent(int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  wint_t ch = 0;
  const int got = wget_wch(stdscr, &ch);
  if (got == ERR) return {};
  InputEvent out;
  if (got == KEY_CODE_YES) {
    if (ch == KEY_MOUSE) return MouseEvent();
    if (ch == KEY_RESIZE) {
      Resized();
      return {};
    }
    out.kind = InputEvent::Kind::KeyPress;
    out.key = TranslateCursesInput(static_cast<int>(ch), true);
    out.extended = out.key != KeyEnter && out.key != KeyBackspace;
    return out;
  }
  if (ch == 0x1B) return EscapeEvent();
  if (stopsCaught_ && static_cast<int>(ch) == suspendKey_) {
    stopWanted = 1;
    return {};
  }
  out.kind = InputEvent::Kind::KeyPress;
  out.key = TranslateCursesInput(static_cast<int>(ch), false);
  return out;
}

// The terminal belongs to the user's screen now: read its bytes ourselves, without echo.
InputEvent TerminalBackend::PollSuspended(int timeoutMs) {
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  termios rawModes = modes;
  rawModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  rawModes.c_cc[VMIN] = 0;
  rawModes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
  auto readSome = [this](int waitMs) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, waitMs) <= 0) return false;
    char buffer[64];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return false;
    suspendedInput_.append(buffer, static_cast<std::size_t>(n));
    return true;
  };
  if (suspendedInput_.empty()) readSome(timeoutMs);
  InputEvent out;
  Key key = 0;
  std::size_t used = 0;
  if (!suspendedInput_.empty()) {
    // A sequence may arrive in pieces: give it a moment before taking what is there.
    while (!DecodeKeyBytes(suspendedInput_, key, used, false) && readSome(25)) {}
    if (used == 0) DecodeKeyBytes(suspendedInput_, key, used, true);
    out.kind = InputEvent::Kind::KeyPress;
    out.key = key;
    out.extended = suspendedInput_[0] == '\x1b' && used > 1 && key != KeyEnter;
    suspendedInput_.erase(0, used);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  return out;
}

void TerminalBackend::WriteSuspendedLine(std::string_view text, unsigned char attr) {
  if (!suspended_) return;
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  // A line end first, so that output ending on the last row scrolls up instead of being overwritten;
  // the cursor stays under the output, where the terminal's own text goes on after the shell.
  std::string line = "\r\n" + std::string(kSaveCursor) + BottomRow() + "\x1b[2K";
  line += "\x1b[0;" + std::to_string(30 + kDosToAnsi[fg & 7]) + ";" + std::to_string(40 + kDosToAnsi[bg]);
  if (fg & 8) line += ";1";
  line += "m" + text::Cp437ToUtf8(text) + "\x1b[0m" + kRestoreCursor;
  WriteRaw(line.c_str());
  promptOnBottomRow_ = true;
}

void TerminalBackend::WriteSuspendedText(std::string_view text) {
  if (!suspended_) return;
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += "\r\n";
    else out += text::Cp437ToUtf8(std::string_view(&ch, 1));
  }
  WriteRaw(out.c_str());
}

// The child gets the terminal in the shell's modes but on our alternate screen: the user's own
// screen stays untouched until the program ends (ShellExit brings it back).
void TerminalBackend::Suspend() {
  if (suspended_) return;
  WriteRaw((kMouseOff + Sendable(Capability("rmkx")) + Sendable(Capability("sgr0")) + Sendable(Capability("cnorm"))).c_str());
  reset_shell_mode();
  suspended_ = true;
}

// A child that used the alternate screen itself has left it on its way out: back to ours before
// anything is written, so that the user's screen gets nothing of the shell's.
void TerminalBackend::ChildEnded() {
  if (suspended_) WriteRaw(Sendable(Capability("smcup")).c_str());
}

void TerminalBackend::SuspendShowing(const ScreenCells& cells, int cursorCol, int cursorRow, unsigned char textAttr) {
  Suspend();
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  int shownAttr = -1;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += "\x1b[" + std::to_string(row) + ";1H";
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = cells[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)];
      if (cell.attr != shownAttr) {
        out += SgrFor(cell.attr);
        shownAttr = cell.attr;
      }
      out += text::Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&cell.ch), 1));
    }
  }
  // The child writes in the colours of plain text (UseDosColours), as DOS output does.
  out += SgrFor(textAttr) + "\x1b[" + std::to_string(std::clamp(cursorRow, 1, kScreenRows)) + ";" +
         std::to_string(std::clamp(cursorCol, 1, kScreenCols)) + "H";
  WriteRaw(out.c_str());
}

void TerminalBackend::Resume() {
  if (!suspended_) return;
  // The prompt has been answered: it is not left behind on the terminal's own screen.
  if (promptOnBottomRow_) WriteRaw((kSaveCursor + BottomRow() + "\x1b[2K" + kRestoreCursor).c_str());
  promptOnBottomRow_ = false;
  suspended_ = false;
  suspendedInput_.clear();
  stopWanted = 0;  // a stop meant for the child program that has ended
  reset_prog_mode();
  // A size change while the child had the terminal went to the child's process group alone.
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS))
    resizeterm(size.ws_row, size.ws_col);
  WriteRaw(Sendable(Capability("smkx")).c_str());
  clearok(curscr, TRUE);
  refresh();
  EnableMouse();
  encoder_->Forget();
  fullRedraw_ = true;
  cursorVisibility_ = -1;
}

void TerminalBackend::Shutdown() {
  if (!screen_) return;
  // Also after a child: endwin leaves the alternate screen and puts the shell's modes back.
  WriteRaw(kMouseOff);
  endwin();
  if (stopsCaught_) sigaction(SIGTSTP, &stopBefore_, nullptr);
  stopsCaught_ = false;
  suspended_ = false;
  terminalTaken = 0;
  dos::SetSignalEndRestore(nullptr);
  delscreen(screen_);
  screen_ = nullptr;
}

void GiveBackAtExit() { DoneScreen(); }

}  // namespace

std::string FullScreenTerminalProblem() {
  const std::string needed = "\nDieses Programm braucht ein Vollbild-Terminal, zum Beispiel TERM=xterm.";
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return "Die Standardein- und -ausgabe sind kein Terminal." + needed;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "Die Umgebungsvariable TERM ist nicht gesetzt." + needed;
  const std::string name = term;
  if (name == "dumb") return "TERM=dumb kann kein Vollbild zeigen." + needed;
  TERMINAL* const before = cur_term;
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    set_curterm(before);
    return "Für TERM=" + name + " gibt es keine Terminalbeschreibung." + needed;
  }
  const bool fullScreen = !Capability("cup").empty() && !Capability("clear").empty();
  TERMINAL* const probe = set_curterm(before);
  del_curterm(probe);
  if (!fullScreen) return "TERM=" + name + " kann den Cursor nicht frei setzen." + needed;
  return {};
}

std::unique_ptr<Backend> StartTerminalBackend() {
  auto backend = std::make_unique<TerminalBackend>();
  if (!backend->Start()) return nullptr;
  static bool atExitRegistered = false;
  if (!atExitRegistered) {
    std::atexit(GiveBackAtExit);
    atExitRegistered = true;
  }
  return backend;
}

}  // namespace ui
