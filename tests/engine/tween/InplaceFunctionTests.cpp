/*
 * Checks where InplaceFunction keeps its callable and who owns it. AllocationCounter shows whether
 * a capture went to the heap, and a shared_ptr's use count shows how many captures are alive after
 * moves, assignments and resets.
 */
#include "engine/tween/InplaceFunction.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

using namespace engine;

namespace {

TEST(InplaceFunction, KeepsSmallCapturesInsideWithoutAllocating) {
    int a = 1, b = 2, c = 3;
    double scale = 2;
    AllocationCounter allocations;
    InplaceFunction<int(int)> f = [&a, &b, &c, scale](int x) {
        // (1 + 2 + 3 + 4) * 2 = 20, which also proves that the captures survived the move.
        return static_cast<int>((a + b + c + x) * scale);
    };
    InplaceFunction<int(int)> moved = std::move(f);
    EXPECT_EQ(moved(4), 20);
    EXPECT_TRUE(moved.IsInline());
    EXPECT_FALSE(f);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST(InplaceFunction, MovesBigCapturesToTheHeapOnceWhenMade) {
    // 16 doubles take 128 bytes, too big for the inline buffer.
    std::array<double, 16> table{};
    table[15] = 7;
    AllocationCounter allocations;
    InplaceFunction<double()> f = [table] { return table[15]; };
    EXPECT_EQ(allocations.Count(), 1);
    InplaceFunction<double()> moved = std::move(f);
    EXPECT_EQ(allocations.Count(), 1); // moving hands over the heap block
    EXPECT_FALSE(moved.IsInline());
    EXPECT_EQ(moved(), 7);
}

TEST(InplaceFunction, ReleasesItsCaptureExactlyOnce) {
    auto token = std::make_shared<int>(5);
    std::array<char, 64> padding{}; // forces the heap path for the second function
    {
        InplaceFunction<int()> small = [token] { return *token; };
        InplaceFunction<int()> big = [token, padding] { return *token + padding[0]; };
        // The local token and one copy in each of the two functions.
        EXPECT_EQ(token.use_count(), 3);
        InplaceFunction<int()> other = std::move(small);
        other = std::move(big); // drops the small capture, takes the big one
        // The token and the capture now in other; a count of 3 would mean that the assignment
        // leaked the small capture.
        EXPECT_EQ(token.use_count(), 2);
        EXPECT_EQ(other(), 5);
        other = nullptr;
        EXPECT_EQ(token.use_count(), 1);
        other = [token] { return 1; };
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(InplaceFunction, EmptySourcesMakeEmptyFunctions) {
    // An empty std::function and a null pointer are themselves callable types, so wrapping them
    // blindly would give a function that tests true.
    std::function<void()> none;
    void (*nullPointer)() = nullptr;
    InplaceFunction<void()> fromFunction = none;
    InplaceFunction<void()> fromPointer = nullPointer;
    InplaceFunction<int()> empty;
    EXPECT_FALSE(fromFunction);
    EXPECT_FALSE(fromPointer);
    EXPECT_EQ(empty(), 0); // calling an empty function is safe
    InplaceFunction<int()> wrapped = std::function<int()>([] { return 3; });
    EXPECT_TRUE(wrapped.IsInline());
    EXPECT_EQ(wrapped(), 3);
}

} // namespace
