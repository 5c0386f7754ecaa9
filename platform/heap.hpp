#pragma once
// How much memory the game holds on the heap, for the developer's memory log.

#include <cstddef>

namespace platform {

class Heap {
  public:
    // Bytes in live allocations, the allocator's own pools and large mapped blocks together.
    static std::size_t BytesInUse();
};

}  // namespace platform
