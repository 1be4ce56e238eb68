#include "foundation/HeapSettings.h"

#include <cstdlib> // tells whether the C library is glibc

#include <QString>
#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Settings the user gave the C library stay as they are.
    if (qEnvironmentVariable("GLIBC_TUNABLES").contains(QLatin1String("glibc.malloc.")) ||
        qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_") ||
        qEnvironmentVariableIsSet("MALLOC_TRIM_THRESHOLD_"))
        return;
    // Blocks up to 32 MB come from the heap instead of fresh mappings of
    // their own, and up to 64 MB free at the heap's top stay with the
    // process. glibc would otherwise start from 128 KB for both and raise
    // them only as mapped blocks are freed, meanwhile handing the heap's top
    // back to the system each time a page's content is freed. Where a value
    // is refused (a 32-bit system), glibc keeps its own.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}
