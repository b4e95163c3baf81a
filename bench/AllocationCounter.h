#pragma once

#include <cstdint>

// Counts the program's calls of the global operator new, which this benchmark program replaces.
// SDL and the other C libraries allocate with malloc and are not counted.
namespace AllocationCounter {
uint64_t count();
}
