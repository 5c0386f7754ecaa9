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

}  // namespace platform
