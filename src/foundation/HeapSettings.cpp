#include "foundation/HeapSettings.h"

#include <cstdlib> // tells whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap instead of fresh mappings of
    // their own, and up to 64 MB free at the heap's top stay with the
    // process. Both fix what glibc would otherwise adapt as it goes, which
    // hands a page's content back as soon as it is freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}
