#pragma once

// How the process's heap treats memory the game frees.
namespace HeapPolicy {
// Freed memory stays with the process for the next allocation instead of going back to the
// system. Leaving a large level frees tens of megabytes (its tiles, the physics world's walls)
// that the next load asks for again; handed back, every page of it would be faulted in and
// zeroed anew, about a fifth of the load's CPU time on a 1024 x 1024 map. The process keeps its
// peak heap until it ends. Calling it again changes nothing.
void keepFreedMemory();
}  // namespace HeapPolicy
