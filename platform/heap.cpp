#include "platform/heap.hpp"

#include <malloc.h>

namespace platform {

std::size_t Heap::BytesInUse() {
#ifdef __EMSCRIPTEN__
    struct mallinfo info = mallinfo();  // the browser build's allocator has only this one
#else
    struct mallinfo2 info = mallinfo2();
#endif
    return info.uordblks + info.hblkhd;
}

void Heap::KeepFreedMemory() {
#ifndef __EMSCRIPTEN__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
#endif
}

}  // namespace platform
