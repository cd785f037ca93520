#include "dos/host_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "dos/signal_end.h"
#include "dos/terminal_relay.h"

namespace dos {

namespace {

std::vector<char*> CStrings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Opens a stream target and puts it in place of descriptor fd; false on failure.
bool Redirect(const std::optional<StreamTarget>& target, int fd) {
  if (!target) return true;
  int flags = O_RDONLY;
  if (fd != STDIN_FILENO) flags = O_WRONLY | O_CREAT | (target->Append ? O_APPEND : O_TRUNC);
  const int file = open(target->Path.c_str(), flags | O_CLOEXEC, 0666);
  if (file < 0) return false;
  if (dup2(file, fd) < 0) return false;
  close(file);
  return true;
}

// Tells the parent why the child could not start, then ends the child.
[[noreturn]] void FailInChild(int reportFd) {
  const int error = errno;
  ssize_t written = write(reportFd, &error, sizeof error);
  (void)written;
  _exit(127);
}

void RestoreSignalsInChild() {
  // Handlers of ours (the clean-up at the end, the wait below) mean nothing in the child; a
  // signal ignored from the start (nohup) stays ignored.
  for (int sig : {SIGTERM, SIGHUP}) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if (current.sa_handler != SIG_IGN) std::signal(sig, SIG_DFL);
  }
  std::signal(SIGALRM, SIG_DFL);
  std::signal(SIGTTOU, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGQUIT, SIG_DFL);
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGCHLD, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The terminal the child may take: standard input, when this program's group holds its foreground.
int TerminalToHandOver() {
  if (!isatty(STDIN_FILENO)) return -1;
  return tcgetpgrp(STDIN_FILENO) == getpgrp() ? STDIN_FILENO : -1;
}

// tcsetpgrp from a group that is not (or no longer) in the foreground: SIGTTOU must not stop us.
void GiveForeground(int terminal, pid_t group) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(terminal, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// How many processes of the group are stopped (state T in /proc) and how many still run.
struct GroupStates {
  int Stopped = 0, Running = 0;
};
GroupStates StatesOfGroup(pid_t group) {
  GroupStates states;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return states;
  while (const dirent* process = readdir(proc)) {
    if (process->d_name[0] < '0' || process->d_name[0] > '9') continue;
    FILE* stat = std::fopen((std::string("/proc/") + process->d_name + "/stat").c_str(), "r");
    if (stat == nullptr) continue;
    char line[512];
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    const char* afterName = read ? std::strrchr(line, ')') : nullptr;
    char state = 0;
    long parent = 0, processGroup = 0;
    if (afterName && std::sscanf(afterName + 1, " %c %ld %ld", &state, &parent, &processGroup) == 3 &&
        processGroup == group) {
      if (state == 'T') ++states.Stopped;
      else if (state != 'Z' && state != 'X') ++states.Running;
    }
  }
  closedir(proc);
  return states;
}
bool GroupHasStopped(pid_t group) { return StatesOfGroup(group).Stopped > 0; }

// A pager stops a moment after the script that runs it, once it has put the terminal back: we
// stop only then (for a second at most), or the user's shell would print its notice on the
// pager's screen, which the pager then takes away.
void WaitUntilGroupStopped(pid_t group) {
  for (int i = 0; i < 100 && StatesOfGroup(group).Running > 0; ++i) usleep(10 * 1000);
}

// A program of the group may stop itself a moment after the first one (a pager stops from its
// own handler, after its parent script): each is continued, for half a second.
void ContinueGroup(pid_t group) {
  kill(-group, SIGCONT);
  for (int i = 0; i < 10; ++i) {
    usleep(50 * 1000);
    if (GroupHasStopped(group)) kill(-group, SIGCONT);
  }
}

// The child was stopped (Ctrl-Z in it): we stop as well, so that the user's shell gets its
// terminal back and sees a stopped job; after "fg" the child gets the terminal again and goes on.
// Started without job control (SIGTSTP ignored, or nobody to continue us) we do not stop, and
// the child is continued at once instead of leaving both waiting for ever.
void StopWithChild(int terminal, pid_t child) {
  if (terminal >= 0) WaitUntilGroupStopped(child);
  termios childModes{};
  const bool modesKept = terminal >= 0 && tcgetattr(terminal, &childModes) == 0;
  if (terminal >= 0) GiveForeground(terminal, getpgrp());
  struct sigaction standard {}, before {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &before);
  if (before.sa_handler != SIG_IGN) raise(SIGTSTP);
  sigaction(SIGTSTP, &before, nullptr);
  if (terminal >= 0) {
    if (modesKept) tcsetattr(terminal, TCSADRAIN, &childModes);
    GiveForeground(terminal, child);
  }
  if (terminal >= 0) ContinueGroup(child);
  else kill(child, SIGCONT);
}

[[noreturn]] void BecomeChild(const ChildSpec& spec, int reportFd, bool ownGroup, int terminal) {
  if (ownGroup) {
    setpgid(0, 0);
    if (terminal >= 0) GiveForeground(terminal, getpid());
  }
  RestoreSignalsInChild();
  if (!spec.WorkingDirectory.empty() && chdir(spec.WorkingDirectory.c_str()) != 0) FailInChild(reportFd);
  if (!Redirect(spec.Input, STDIN_FILENO) || !Redirect(spec.Output, STDOUT_FILENO) ||
      !Redirect(spec.Error, STDERR_FILENO))
    FailInChild(reportFd);
  if (spec.InProcess) {
    close(reportFd);
    const int code = spec.InProcess();
    std::fflush(nullptr);
    _exit(code & 0xFF);
  }
  std::vector<char*> argv = CStrings(spec.Arguments);
  std::vector<char*> envp = CStrings(spec.Environment);
  execve(spec.Program.c_str(), argv.data(), envp.data());
  if (errno == ENOEXEC) {
    // A script without "#!": run it the way a POSIX shell would.
    std::vector<std::string> shellArgs{"sh", spec.Program};
    shellArgs.insert(shellArgs.end(), spec.Arguments.begin() + (spec.Arguments.empty() ? 0 : 1),
                     spec.Arguments.end());
    std::vector<char*> shellArgv = CStrings(shellArgs);
    execve("/bin/sh", shellArgv.data(), envp.data());
  }
  FailInChild(reportFd);
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 255;  // ended by a signal
}

// The running child that takes the terminal, as the handlers below see it.
volatile sig_atomic_t childTarget = 0;  // -group, or the pid when the child shares our group
volatile sig_atomic_t endSignal = 0;

// A signal meant to end this program: the child goes first, with a deadline.
void PassOnEnd(int sig) {
  if (endSignal == 0) endSignal = sig;
  if (childTarget != 0) kill(static_cast<pid_t>(childTarget), sig);
  alarm(kKillDelaySeconds);
}

void KillChild(int) {
  if (childTarget != 0) kill(static_cast<pid_t>(childTarget), SIGKILL);
}

// The handlers of one run, and the previous ones back afterwards.
class EndSignalsPassedOn {
 public:
  EndSignalsPassedOn() {
    endSignal = 0;
    Install(SIGTERM, PassOnEnd, 0);
    Install(SIGHUP, PassOnEnd, 1);
    Install(SIGALRM, KillChild, 2);
  }
  ~EndSignalsPassedOn() {
    alarm(0);
    childTarget = 0;
    for (int i = 0; i < 3; ++i)
      if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
  }

 private:
  static constexpr int kSignals[3] = {SIGTERM, SIGHUP, SIGALRM};
  void Install(int sig, void (*handler)(int), int i) {
    sigaction(sig, nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) return;  // started with nohup: stays ignored
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);  // no SA_RESTART: the wait sees the signal
    installed_[i] = true;
  }
  struct sigaction previous_[3] {};
  bool installed_[3] = {false, false, false};
};

}  // namespace

bool HostFileInUse(const std::string& hostPath) {
  struct stat file {};
  if (stat(hostPath.c_str(), &file) != 0) return false;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return true;  // unknown: better kept
  bool inUse = false;
  while (const dirent* process = readdir(proc)) {
    if (process->d_name[0] < '0' || process->d_name[0] > '9') continue;
    const std::string fdDir = std::string("/proc/") + process->d_name + "/fd";
    DIR* fds = opendir(fdDir.c_str());
    if (fds == nullptr) continue;
    while (const dirent* fd = readdir(fds)) {
      struct stat open {};
      if (fd->d_name[0] == '.' || stat((fdDir + "/" + fd->d_name).c_str(), &open) != 0) continue;
      if (open.st_dev == file.st_dev && open.st_ino == file.st_ino) {
        inUse = true;
        break;
      }
    }
    closedir(fds);
    if (inUse) break;
  }
  closedir(proc);
  return inUse;
}

ChildResult RunChild(const ChildSpec& spec) {
  ChildResult result;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    result.HostErrno = errno;
    return result;
  }
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  std::fflush(nullptr);
  std::optional<EndSignalsPassedOn> passOn;
  if (spec.TakesTerminal) passOn.emplace();
  // A child with a terminal of its own is a session of its own; we keep ours and relay.
  int master = -1, slave = -1;
  const bool onPty = spec.Answerer && OpenPseudoTerminal(master, slave);
  const int terminal = spec.TakesTerminal && !onPty ? TerminalToHandOver() : -1;
  // Without the terminal's foreground the child stays in our group: a background group that
  // reads the terminal would be stopped.
  const bool ownGroup = terminal >= 0;

  const pid_t pid = fork();
  if (pid == 0) {
    if (onPty) TakePseudoTerminal(master, slave);
    BecomeChild(spec, report[1], ownGroup, terminal);
  }
  close(report[1]);
  if (onPty) close(slave);
  if (pid < 0) {
    result.HostErrno = errno;
  } else {
    if (ownGroup) {
      setpgid(pid, pid);  // also here: either side may run first
      GiveForeground(terminal, pid);
    }
    if (spec.TakesTerminal) childTarget = ownGroup || onPty ? -pid : pid;
    if (endSignal != 0) PassOnEnd(endSignal);  // it came before the child's number was known
    int childErrno = 0;
    ssize_t got;
    do got = read(report[0], &childErrno, sizeof childErrno);
    while (got < 0 && errno == EINTR);
    if (onPty && got != static_cast<ssize_t>(sizeof childErrno)) RelayTerminal(master, spec.Answerer);
    int status = 0;
    for (;;) {
      if (waitpid(pid, &status, WUNTRACED) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (!WIFSTOPPED(status)) break;
      StopWithChild(ownGroup ? terminal : -1, pid);
    }
    if (got == static_cast<ssize_t>(sizeof childErrno)) {
      result.HostErrno = childErrno;
    } else {
      result.Started = true;
      result.ExitCode = ExitCodeOf(status);
    }
    if (ownGroup) GiveForeground(terminal, getpgrp());
  }
  close(report[0]);
  if (onPty) close(master);
  const int ending = endSignal;
  passOn.reset();
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (ending != 0) EndBySignal(ending);
  return result;
}

int ReplaceProcess(const ChildSpec& spec) {
  if (!spec.WorkingDirectory.empty() && chdir(spec.WorkingDirectory.c_str()) != 0) return errno;
  RestoreSignalsInChild();
  std::vector<char*> argv = CStrings(spec.Arguments);
  std::vector<char*> envp = CStrings(spec.Environment);
  execve(spec.Program.c_str(), argv.data(), envp.data());
  return errno;
}

}  // namespace dos
