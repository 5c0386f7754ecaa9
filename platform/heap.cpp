/*
 * Adds glibc's in-use arena bytes to its separately mapped bytes.
 */
#include "platform/heap.hpp"

#include <malloc.h>

namespace platform {

std::size_t Heap::BytesInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace platform
