// Ending by a signal (SIGTERM, SIGHUP, SIGINT): what a program gives back and removes first.
// The handler does only what a signal handler may do: it gives the terminal back through the
// screen layer's restore function, removes the files registered below, and ends the process by
// the same signal. A signal that arrives while a child runs is taken by the launcher's wait
// instead, which ends the child first and then calls EndBySignal.
#pragma once

#include <functional>
#include <string>

namespace dos {

// Installs the handlers; later calls do nothing. Every program calls it at start (InitProgram).
void InstallSignalEnd();

// The screen layer's way of giving the terminal back; it must be safe inside a signal handler.
void SetSignalEndRestore(void (*restore)());

// A host file that is removed when a signal ends the program, for as long as the object lives.
class RemovedOnSignalEnd {
 public:
  explicit RemovedOnSignalEnd(const std::string& hostPath);
  ~RemovedOnSignalEnd();
  RemovedOnSignalEnd(const RemovedOnSignalEnd&) = delete;
  RemovedOnSignalEnd& operator=(const RemovedOnSignalEnd&) = delete;

 private:
  int slot_ = -1;
};

// Clean-up that needs more than a handler may do (reading a directory). It runs when a signal
// ends the program while a child runs, for as long as the object lives.
class SignalEndAction {
 public:
  explicit SignalEndAction(std::function<void()> action);
  ~SignalEndAction();
  SignalEndAction(const SignalEndAction&) = delete;
  SignalEndAction& operator=(const SignalEndAction&) = delete;

 private:
  std::size_t index_;
};

// Ends the program by sig from ordinary code: the clean-up actions (newest first), then what
// the handler does.
[[noreturn]] void EndBySignal(int sig);

}  // namespace dos
