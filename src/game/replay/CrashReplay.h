#pragma once

class ReplayRecorder;

// While it lives, a crash (SIGSEGV, SIGABRT, or an exception nobody caught, which ends in
// std::terminate and its abort) first writes the running level's replay up to the crash, then
// prints one line with its path and the command that plays it, and the game ends with the
// signal's usual status. Everything the handler needs is made before the crash (the file's
// descriptor, the records gathered as their block, the line); the handler calls only lseek,
// ftruncate, write, sigaction and raise. A signal handler can reach nothing but a global: the
// recorder is held in one for as long as this object lives. The recorder outlives it.
class CrashReplay {
 public:
  explicit CrashReplay(const ReplayRecorder& recorder);
  ~CrashReplay();
  CrashReplay(const CrashReplay&) = delete;
  CrashReplay& operator=(const CrashReplay&) = delete;
};
