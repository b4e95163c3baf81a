#include "data/Log.h"

#include <iostream>
#include <string>
#include <utility>

namespace Log {
namespace {
Sink& installedSink() {
  static Sink sink;
  return sink;
}
}  // namespace

void problem(std::string_view subject, std::string_view problem) {
  if (const Sink& sink = installedSink()) {
    sink(subject, problem);
    return;
  }
  // One write a line, so that lines from elsewhere in the process never cut into it.
  std::string line;
  line.reserve(subject.size() + problem.size() + 3);
  line.append(subject).append(": ").append(problem).append("\n");
  std::cerr << line;
}

Sink setSink(Sink sink) { return std::exchange(installedSink(), std::move(sink)); }
}  // namespace Log
