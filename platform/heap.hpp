#pragma once
// How much memory the game holds on the heap, for the developer's memory log.

#include <cstddef>

namespace platform {

class Heap {
  public:
    // Bytes in live allocations, the allocator's own pools and large mapped blocks together.
    static std::size_t BytesInUse();

    // The game builds and drops much the same scenes over and over (each match, and each
    // autoplayed one): the memory it frees is kept for the next one instead of being handed back
    // to the system and faulted in again page by page, and large blocks (the physics pools) come
    // from that same heap instead of mappings of their own.
    static void KeepFreedMemory();
};

}  // namespace platform
