#include "platform/HeapPolicy.h"

#include <malloc.h>

#include <climits>

namespace {
// The largest threshold the allocator accepts on a 64-bit system: blocks above it (none of a
// level's) still get mappings of their own.
constexpr int LARGEST_MAPPING_THRESHOLD = 32 * 1024 * 1024;  // bytes
}  // namespace

void HeapPolicy::keepFreedMemory() {
  // Large blocks come from the heap rather than from mappings of their own, which are handed
  // back as soon as they are freed, and the heap's free top is never trimmed. Set values also
  // stop the allocator adjusting the thresholds itself.
  mallopt(M_MMAP_THRESHOLD, LARGEST_MAPPING_THRESHOLD);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
}
