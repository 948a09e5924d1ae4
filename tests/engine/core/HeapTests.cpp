#include "engine/core/Heap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// AddressSanitizer brings its own allocator, which keeps freed blocks aside on purpose.
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_IS_GLIBCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_IS_GLIBCS 0
#endif
#endif
#if !defined(HEAP_IS_GLIBCS)
#if defined(__GLIBC__)
#define HEAP_IS_GLIBCS 1
#else
#define HEAP_IS_GLIBCS 0
#endif
#endif

namespace engine {
namespace {

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return resident * 4;
}

// A level's worth of blocks freed under one still in use: glibc keeps the freed pages resident
// (it returns only the free end of the heap by itself) until they are handed back.
TEST(Heap, FreedBlocksBelowOneInUseLeaveTheResidentSize) {
    if (!HEAP_IS_GLIBCS) {
        GTEST_SKIP() << "the pages kept are glibc's";
    }
    constexpr size_t kBlock = 16 << 10; // below the mmap threshold: carved from the heap
    constexpr size_t kBlocks = 4096;    // 64 MB
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks) {
        block = std::malloc(kBlock);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
    }
    void* inUse = std::malloc(kBlock);
    std::memset(inUse, 1, kBlock);
    // Read back, so the compiler cannot leave out blocks that nothing would look at.
    volatile unsigned sum = 0;
    for (void* block : blocks) {
        sum = sum + static_cast<unsigned char*>(block)[kBlock / 2];
        std::free(block);
    }
    ASSERT_EQ(sum, kBlocks);
    const long before = ResidentKb();
    Heap::GiveBackFreePages();
    const long after = ResidentKb();
    std::free(inUse);
    EXPECT_GT(before - after, 48 << 10) << "resident before " << before << " kB, after " << after << " kB";
}

} // namespace
} // namespace engine
