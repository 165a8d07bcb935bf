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

}  // namespace
