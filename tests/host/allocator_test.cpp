// The stand-in allocator counts live blocks and refuses frees of blocks it does not own.
#include <kyhost.h>

#include <gtest/gtest.h>

namespace {

TEST(Allocator, CountsLiveBlocks) {
    const int before = kysim::liveBlocks();
    void* a = __kyMalloc(16);
    // A request for zero bytes still yields a real block, which is counted and has to be freed.
    void* b = __kyMalloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(kysim::liveBlocks(), before + 2);
    __kyFree(a);
    __kyFree(b);
    EXPECT_EQ(kysim::liveBlocks(), before);
}

TEST(Allocator, RefusesDoubleAndForeignFrees) {
    // The counter is shared between tests, so it is reset here and again at the end.
    kysim::resetRefusedFrees();
    void* block = __kyMalloc(8);
    __kyFree(block);
    __kyFree(block);
    int local = 0;
    __kyFree(&local);
    __kyFree(nullptr);
    // The second free of block and the free of &local count; freeing null does not.
    EXPECT_EQ(kysim::refusedFrees(), 2);
    kysim::resetRefusedFrees();
}

TEST(Allocator, InjectedFailureHitsTheChosenCallOnce) {
    const int before = kysim::liveBlocks();
    // Counting starts with the next call, so 2 spares first and fails second.
    kysim::failMallocAfter(2);
    void* first = __kyMalloc(4);
    void* second = __kyMalloc(4);
    void* third = __kyMalloc(4);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    __kyFree(first);
    __kyFree(third);
    EXPECT_EQ(kysim::liveBlocks(), before);
}

}  // namespace
