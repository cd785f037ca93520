#include "dos/terminal_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace dos {

namespace {

// What the answerer is shown: enough for the last lines, not the whole run.
constexpr std::size_t kRecentOutput = 4096;
// What a repaint shows again: more than a screenful of lines.
constexpr std::size_t kTranscript = 8192;

// The output of the relay that runs now (there is at most one).
std::string* transcript = nullptr;

void Keep(std::string& text, std::size_t limit) {
  if (text.size() > limit) text.erase(0, text.size() - limit);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Our terminal in raw mode while the child has it, and back as it was afterwards.
class RawInput {
 public:
  RawInput() : active_(isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) { Apply(); }
  ~RawInput() {
    if (active_) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
  }
  // Again after someone else set the terminal's modes. The modes they left are the ones to restore.
  void Reapply() {
    if (active_ && tcgetattr(STDIN_FILENO, &saved_) == 0) Apply();
  }

 private:
  void Apply() {
    if (!active_) return;
    termios raw = saved_;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  }
  bool active_;
  termios saved_{};
};

}  // namespace

bool OpenPseudoTerminal(int& master, int& slave) {
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return false;
  const char* name = grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
  slave = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    close(master);
    return false;
  }
  termios modes{};
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modes) == 0) tcsetattr(slave, TCSANOW, &modes);
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) ioctl(slave, TIOCSWINSZ, &size);
  return true;
}

void TakePseudoTerminal(int master, int slave) {
  close(master);
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(slave, fd);
  if (slave > STDERR_FILENO) close(slave);
}

void RelayTerminal(int master, const OutputAnswerer& answerer) {
  RawInput raw;
  bool inputOpen = true;
  std::string recent, all;
  transcript = &all;
  char buffer[4096];
  while (true) {
    pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, inputOpen ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the child's side is closed: it has ended
      WriteAll(STDOUT_FILENO, buffer, static_cast<std::size_t>(n));
      recent.append(buffer, static_cast<std::size_t>(n));
      all.append(buffer, static_cast<std::size_t>(n));
      Keep(recent, kRecentOutput);
      Keep(all, kTranscript);
      if (answerer) {
        if (const std::optional<std::string> answer = answerer(recent)) {
          raw.Reapply();
          WriteAll(master, answer->data(), answer->size());
          recent.clear();
        }
      }
    }
    if (inputOpen && fds[1].revents != 0) {
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) inputOpen = false;
      else WriteAll(master, buffer, static_cast<std::size_t>(n));
    }
  }
  transcript = nullptr;
}

void RepaintRelayedOutput() {
  if (transcript == nullptr) return;
  // From the start of a line: the first one may be cut.
  const std::size_t start = transcript->size() < kTranscript ? 0 : transcript->find('\n');
  const std::string text = "\x1b[H\x1b[2J" + (start == std::string::npos ? std::string() : transcript->substr(start));
  WriteAll(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace dos
