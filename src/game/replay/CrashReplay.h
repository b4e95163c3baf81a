#pragma once

class ReplayRecorder;

// While it lives, a crash (SIGSEGV, SIGABRT or an exception nobody caught) first flushes the
// running level's replay, then prints one line with its path and the command that plays it, and
// the game ends with the signal's usual status. A signal handler can reach nothing but a global:
// the recorder is held in one for as long as this object lives. The recorder outlives it.
class CrashReplay {
 public:
  explicit CrashReplay(ReplayRecorder& recorder);
  ~CrashReplay();
  CrashReplay(const CrashReplay&) = delete;
  CrashReplay& operator=(const CrashReplay&) = delete;
};
