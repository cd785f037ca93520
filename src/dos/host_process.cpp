#include "dos/host_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGQUIT, SIG_DFL);
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGCHLD, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void BecomeChild(const ChildSpec& spec, int reportFd) {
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

}  // namespace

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

  const pid_t pid = fork();
  if (pid == 0) BecomeChild(spec, report[1]);
  close(report[1]);
  if (pid < 0) {
    result.HostErrno = errno;
  } else {
    int childErrno = 0;
    ssize_t got;
    do got = read(report[0], &childErrno, sizeof childErrno);
    while (got < 0 && errno == EINTR);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof childErrno)) {
      result.HostErrno = childErrno;
    } else {
      result.Started = true;
      result.ExitCode = ExitCodeOf(status);
    }
  }
  close(report[0]);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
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
