#pragma once

#include <functional>
#include <string_view>

// The one sink of the game's diagnostics: each is one line "<file or subject>: <problem>", on
// stderr unless a sink is installed (the tests capture them this way). Narrow UTF-8 strings.
//
// The sink is process-wide on purpose, one of the very few globals: every layer, from a file
// reader to the Lua panic handler, reports without being handed an object. It is used from the
// main thread only.
namespace Log {
using Sink = std::function<void(std::string_view subject, std::string_view problem)>;

void problem(std::string_view subject, std::string_view problem);
// Installs a sink (an empty one writes to stderr again) and returns the one it replaces.
Sink setSink(Sink sink);
}  // namespace Log
