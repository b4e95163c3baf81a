#include "game/replay/CrashReplay.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "game/replay/ReplayRecorder.h"

namespace {

ReplayRecorder* recording = nullptr;  // the one way from a signal handler to the recorder

// Flushes the replay and names it, once.
void leaveReplay() {
  ReplayRecorder* recorder = recording;
  recording = nullptr;
  if (!recorder || !recorder->isRecording()) return;
  recorder->flush();
  const std::string path = recorder->currentFile().string();
  const std::string line = "vexmoor: crashed; the replay is in " + path + ": vexmoor --replay '" + path + "'\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

void onSignal(int signal) {
  leaveReplay();
  // Ended as the signal ends a program that does not catch it.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void onTerminate() {
  leaveReplay();
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

CrashReplay::CrashReplay(ReplayRecorder& recorder) {
  recording = &recorder;
  std::signal(SIGSEGV, onSignal);
  std::signal(SIGABRT, onSignal);
  std::set_terminate(onTerminate);
}

CrashReplay::~CrashReplay() {
  recording = nullptr;
  std::signal(SIGSEGV, SIG_DFL);
  std::signal(SIGABRT, SIG_DFL);
}
