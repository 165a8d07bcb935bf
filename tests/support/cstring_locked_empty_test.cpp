// A locked buffer that happens to be empty is a buffer of its owner, not the empty sentinel.
#include "cstring_test_peer.h"

#include <kyhost.h>

#include <gtest/gtest.h>

namespace {

using Peer = CStringTestPeer;

// Its header reads -1, 0, 5: only a capacity of 0 would make it a sentinel.
TEST(CStringLockedEmpty, AssignmentWritesIntoItAndItIsNeverShared) {
    const int blocksBefore = kysim::liveBlocks();
    {
        CString locked;
        char* chars = Peer::buildBuffer(-1, "", 0, 5);
        Peer::adopt(locked, chars);

        locked = "plot";
        EXPECT_EQ(Peer::chars(locked), chars) << "not written into its own buffer";
        EXPECT_STREQ(locked, "plot");
        EXPECT_EQ(locked.GetLength(), 4);
        EXPECT_EQ(Peer::header(locked).refCount, -1);

        const CString copy(locked);
        EXPECT_NE(Peer::chars(copy), chars);
        EXPECT_STREQ(copy, "plot");
        CString assigned("other");
        assigned = locked;
        EXPECT_NE(Peer::chars(assigned), chars);
        EXPECT_STREQ(assigned, "plot");
        EXPECT_EQ(Peer::header(locked).refCount, -1);

        const CString source("pen");
        locked = source;
        EXPECT_EQ(Peer::chars(locked), chars);
        EXPECT_STREQ(locked, "pen");
        EXPECT_EQ(Peer::header(source).refCount, 1) << "a locked buffer never shares";
    }
    EXPECT_EQ(kysim::liveBlocks(), blocksBefore);
}

}  // namespace
