#include "game/replay/CrashReplay.h"

#include <atomic>
#include <csignal>

#include "game/replay/ReplayRecorder.h"

namespace {

// The one way from a signal handler to the recorder; taken once, so a second crash (an abort
// while the first is handled) leaves the file alone.
std::atomic<const ReplayRecorder*> recording{nullptr};
static_assert(std::atomic<const ReplayRecorder*>::is_always_lock_free, "a signal handler reads it");

constexpr int SIGNALS[] = {SIGSEGV, SIGABRT};

void setHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action{};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void onSignal(int signal) {
  if (const ReplayRecorder* recorder = recording.exchange(nullptr)) recorder->leaveAfterCrash();
  // The handler is SIG_DFL again (SA_RESETHAND): the signal, raised again, ends the program as
  // it ends one that does not catch it, once this handler returns; a fault re-executed does too.
  raise(signal);
}

}  // namespace

CrashReplay::CrashReplay(const ReplayRecorder& recorder) {
  recording.store(&recorder);
  for (int signal : SIGNALS) setHandler(signal, onSignal, SA_RESETHAND);
}

CrashReplay::~CrashReplay() {
  recording.store(nullptr);
  for (int signal : SIGNALS) setHandler(signal, SIG_DFL, 0);
}
