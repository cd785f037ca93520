/*
 * Ends the process by a signal after undoing what it left on the host. Signals caught by the
 * handler go straight to EndNow, which restores the terminal, unlinks the files in the slot table
 * and raises the signal again with its default action. EndBySignal runs the registered actions
 * first and then takes the same path.
 */
#include "dos/signal_end.h"

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <vector>

namespace dos {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
bool installed = false;

void (*volatile terminalRestore)() = nullptr;

// Paths are kept in fixed buffers: the handler may not allocate.
constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;
struct Slot {
  volatile sig_atomic_t Used = 0;
  char Path[kPathBytes];
};
Slot slots[kSlots];

std::vector<std::function<void()>>& Actions() {
  static std::vector<std::function<void()>> actions;
  return actions;
}

void EndNow(int sig) {
  if (terminalRestore) terminalRestore();
  for (Slot& slot : slots)
    if (slot.Used) unlink(slot.Path);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void InstallSignalEnd() {
  if (installed) return;
  installed = true;
  for (int sig : kEndSignals) {
    struct sigaction start {};
    sigaction(sig, nullptr, &start);
    if (start.sa_handler == SIG_IGN) continue;  // started with nohup: stays ignored
    struct sigaction action {};
    action.sa_handler = EndNow;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

void SetSignalEndRestore(void (*restore)()) { terminalRestore = restore; }

RemovedOnSignalEnd::RemovedOnSignalEnd(const std::string& hostPath) {
  // A path of up to 4095 bytes fits with its terminator. An empty or longer one, or a full table,
  // leaves slot_ at -1, and the file is not registered.
  if (hostPath.empty() || hostPath.size() >= kPathBytes) return;
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i].Used) continue;
    std::memcpy(slots[i].Path, hostPath.c_str(), hostPath.size() + 1);
    // Set after the copy, because EndNow unlinks the path of every used slot.
    slots[i].Used = 1;
    slot_ = i;
    return;
  }
}

RemovedOnSignalEnd::~RemovedOnSignalEnd() {
  if (slot_ >= 0) slots[slot_].Used = 0;
}

SignalEndAction::SignalEndAction(std::function<void()> action) : index_(Actions().size()) {
  Actions().push_back(std::move(action));
}

// Drops this action and any added after it, so these objects must go in reverse order of creation.
SignalEndAction::~SignalEndAction() { Actions().resize(index_); }

void EndBySignal(int sig) {
  std::vector<std::function<void()>> actions = std::move(Actions());
  Actions().clear();
  for (auto it = actions.rbegin(); it != actions.rend(); ++it)
    if (*it) (*it)();
  EndNow(sig);
  _exit(128 + sig);  // the signal was ignored at start: end all the same
}

}  // namespace dos
