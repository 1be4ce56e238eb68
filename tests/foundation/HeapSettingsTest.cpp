#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "foundation/HeapSettings.h"

namespace {

// The sanitizers' allocator keeps a heap of its own and takes no settings.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizedHeap = true;
#else
constexpr bool SanitizedHeap = false;
#endif
#else
constexpr bool SanitizedHeap = false;
#endif

// A block of a few megabytes, as a page of a long menu's PDF takes, comes
// from the heap and stays there when freed, ready for the next page.
TEST(HeapSettings, FreedBlocksStayWithTheProcess) {
#if defined(__GLIBC__)
    if (SanitizedHeap)
        GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
    if (qEnvironmentVariable("GLIBC_TUNABLES").contains(QLatin1String("glibc.malloc.")) ||
        qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_") ||
        qEnvironmentVariableIsSet("MALLOC_TRIM_THRESHOLD_"))
        GTEST_SKIP() << "the heap is set from the environment";
    KeepFreedMemoryForReuse();
    constexpr size_t Size = size_t(4) << 20;
    const struct mallinfo2 before = mallinfo2();
    void* block = std::malloc(Size);
    ASSERT_NE(block, nullptr);
    static_cast<volatile char*>(block)[Size - 1] = 1;
    const struct mallinfo2 taken = mallinfo2();
    if (taken.uordblks < before.uordblks + Size && taken.hblkhd < before.hblkhd + Size) {
        std::free(block);
        GTEST_SKIP() << "another allocator than glibc's serves malloc";
    }
    EXPECT_EQ(taken.hblkhd, before.hblkhd) << "the block got a mapping of its own";
    std::free(block);
    const struct mallinfo2 freed = mallinfo2();
    EXPECT_EQ(freed.arena, taken.arena) << "the freed block went back to the system";
    EXPECT_GE(freed.fordblks, Size);
#else
    GTEST_SKIP() << "not glibc";
#endif
}

} // namespace
