// The host's dynamic array: value semantics, growth, and storage in the host allocator.
#include <kyhost.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

KyArray<int> counting(int n) {
    KyArray<int> a;
    for (int i = 0; i < n; ++i) {
        a.append(i);
    }
    return a;
}

TEST(KyArray, AppendsAcrossGrowth) {
    const KyArray<int> a = counting(1000);
    ASSERT_EQ(a.length(), 1000);
    for (int i = 0; i < a.length(); ++i) {
        ASSERT_EQ(a[i], i);
    }
    EXPECT_TRUE(KyArray<int>().isEmpty());
}

TEST(KyArray, AppendingAnOwnElementSurvivesGrowth) {
    KyArray<int> a = counting(8);  // full: the next append moves the storage
    a.append(a[3]);
    ASSERT_EQ(a.length(), 9);
    EXPECT_EQ(a[8], 3);
}

TEST(KyArray, CopiesAreIndependent) {
    KyArray<KyGePoint3d> a;
    a.append(KyGePoint3d(1, 2, 3));
    KyArray<KyGePoint3d> b = a;
    b[0].x = 9;
    b.append(KyGePoint3d(4, 5, 6));
    EXPECT_EQ(a.length(), 1);
    EXPECT_EQ(a[0].x, 1.0);
    KyArray<KyGePoint3d> c;
    c = b;
    const KyArray<KyGePoint3d>& self = c;
    c = self;  // assigning an array to itself keeps it
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c[0].x, 9.0);
    EXPECT_EQ(c[1].z, 6.0);
}

TEST(KyArray, StorageComesFromAndReturnsToTheHostAllocator) {
    const int before = kysim::liveBlocks();
    {
        KyArray<void*> a;
        EXPECT_EQ(kysim::liveBlocks(), before);  // an empty array holds nothing
        a.append(nullptr);
        EXPECT_EQ(kysim::liveBlocks(), before + 1);
        KyArray<void*> copy = a;
        KyArray<void*> moved = std::move(a);
        EXPECT_EQ(kysim::liveBlocks(), before + 2);
        copy = std::move(moved);
        EXPECT_EQ(kysim::liveBlocks(), before + 1);
        for (int i = 0; i < 100; ++i) {
            copy.append(nullptr);
        }
        EXPECT_EQ(kysim::liveBlocks(), before + 1);
    }
    EXPECT_EQ(kysim::liveBlocks(), before);
}

TEST(KyArray, FailedGrowthLeavesTheArrayAsItWas) {
    KyArray<int> a = counting(8);
    kysim::failMallocAfter(1);
    a.append(99);
    ASSERT_EQ(a.length(), 8);
    EXPECT_EQ(a[7], 7);
    a.append(8);  // the failure was injected once
    EXPECT_EQ(a.length(), 9);
}

// An array that holds at most kTinyLimit elements, so that a test reaches the limit.
template <class T>
struct TinyReallocator : KyArrayMemCopyReallocator<T> {};
constexpr int kTinyLimit = 20;

}  // namespace

template <>
struct KyArrayLimit<int, TinyReallocator<int>> {
    static constexpr int value = kTinyLimit;
};
template <>
struct KyArrayLimit<char, TinyReallocator<char>> {
    static constexpr int value = 5;  // below the first growth
};

namespace {

// At its limit an append adds nothing and writes nothing past the storage (which
// AddressSanitizer sees), however often it is tried.
TEST(KyArray, AppendAtTheLimitLeavesTheArrayAsItWas) {
    KyArray<int, TinyReallocator<int>> a;
    for (int i = 0; i < kTinyLimit; ++i) {
        a.append(i);
    }
    ASSERT_EQ(a.length(), kTinyLimit);
    const int blocks = kysim::liveBlocks();
    for (int i = 0; i < 3; ++i) {
        a.append(-1);
    }
    EXPECT_EQ(a.length(), kTinyLimit);
    EXPECT_EQ(kysim::liveBlocks(), blocks);
    for (int i = 0; i < kTinyLimit; ++i) {
        EXPECT_EQ(a[i], i);
    }

    KyArray<char, TinyReallocator<char>> small;
    for (char c : {'a', 'b', 'c', 'd', 'e', 'f', 'g'}) {
        small.append(c);
    }
    ASSERT_EQ(small.length(), 5);
    EXPECT_EQ(small[4], 'e');
}

}  // namespace
