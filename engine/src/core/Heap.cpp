#include "engine/core/Heap.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void Heap::GiveBackFreePages() {
#if defined(__GLIBC__)
    // With no padding glibc also returns the whole free pages in the middle of each arena
    // (madvise), not only the end of the main one.
    malloc_trim(0);
#endif
}

} // namespace engine
