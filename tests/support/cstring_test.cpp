// CString: the sentinel, shared buffers, locked buffers, text assignment, allocation failure.
#include "cstring_test_peer.h"

#include <kyhost.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Peer = CStringTestPeer;

// Every case must give back each block it took, exactly once.
class CStringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears the count of refused frees, so that TearDown judges this case alone. Live blocks
        // are compared with a starting value instead, so blocks that were already held do not
        // matter.
        kysim::resetRefusedFrees();
        liveBefore_ = kysim::liveBlocks();
    }
    void TearDown() override {
        // Disarms a failure that the case may have left set, so that it cannot hit an allocation
        // of a later case. The strings local to the case body are already destroyed here, so a
        // block still counted has lost its owner.
        kysim::failMallocAfter(0);
        EXPECT_EQ(kysim::liveBlocks(), liveBefore_) << "a block was not given back";
        EXPECT_EQ(kysim::refusedFrees(), 0) << "a block was given back twice, or was foreign";
    }
    // This is a net count: a block taken and given back between two calls does not show.
    int blocksTaken() const { return kysim::liveBlocks() - liveBefore_; }

  private:
    int liveBefore_ = 0;
};

// Length and text alone would also pass for an empty string that still holds a block of its own,
// so the pointer to the sentinel is checked as well.
void expectEmpty(const CString& s) {
    EXPECT_TRUE(Peer::atSentinel(s));
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_STREQ(s, "");
}

TEST_F(CStringTest, EmptyStringsPointAtTheSentinelAndAllocateNothing) {
    const CString empty;
    const CString fromEmptyText("");
    const CString fromNull(nullptr);
    const CString copied(empty);
    CString assigned;
    assigned = empty;
    CString textAssigned;
    textAssigned = "";

    const struct {
        const char* name;
        // A reference, because a copy in the table would test the copy constructor in each row
        // instead of the string named there.
        const CString& s;
    } rows[] = {{"default", empty}, {"empty text", fromEmptyText}, {"null text", fromNull},
                {"copy", copied},   {"assigned", assigned},        {"text assigned", textAssigned}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expectEmpty(row.s);
        const CStringHeader& header = Peer::header(row.s);
        EXPECT_EQ(header.refCount, -1);
        EXPECT_EQ(header.capacity, 0);
    }
    // All six strings are still alive here, so zero means that none of them holds a block.
    EXPECT_EQ(blocksTaken(), 0);
}

// Another module's empty-string sentinel, as its empty strings come in.
struct ForeignSentinel {
    // A string finds its header in the bytes just before its characters, so nul must directly
    // follow the header. A char needs no alignment padding, which guarantees that.
    CStringHeader header;
    char nul;
};

// A module's constant sentinel lies in read-only memory: any write to it faults, even one
// that puts back the value it found.
const ForeignSentinel kReadOnlySentinel = {{-1, 0, 0}, '\0'};

TEST_F(CStringTest, ForeignSentinelIsTreatedAsEmptyAndNeverWritten) {
    ForeignSentinel writable = {{-1, 0, 0}, '\0'};
    const struct {
        const char* name;
        // Must stay a reference: a copy of the read-only sentinel inside this table would lie in
        // writable memory and a write to it would no longer fault.
        const ForeignSentinel& foreign;
    } rows[] = {{"writable", writable}, {"read-only", kReadOnlySentinel}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char* chars = const_cast<char*>(&row.foreign.nul);  // never written: see above
        {
            CString theirs;
            Peer::adopt(theirs, chars);
            EXPECT_EQ(theirs.GetLength(), 0);
            const CString copied(theirs);
            CString assigned("old");
            // Follow the count of the "old" block: 1 with assigned, 2 with shared, back to 1 when
            // assigned takes the empty value, and 2 again once sharing joins below.
            CString shared(assigned);
            assigned = theirs;
            expectEmpty(copied);
            expectEmpty(assigned);
            EXPECT_STREQ(shared, "old");
            CString sharing;
            Peer::adopt(sharing, chars);
            // The target's count is -1, as in a locked buffer, but its capacity is 0. It therefore
            // gives up its pointer and shares, where a locked target would have the text copied
            // into it.
            sharing = shared;
            EXPECT_EQ(Peer::chars(sharing), Peer::chars(shared));
            EXPECT_EQ(Peer::header(shared).refCount, 2);
            CString filled;
            Peer::adopt(filled, chars);
            filled = "new";
            EXPECT_STREQ(filled, "new");
            EXPECT_EQ(Peer::header(filled).refCount, 1);
        }  // destroying theirs neither counts the foreign header down nor frees it
        // Checked after the strings are gone, so that writes made by their destructors are caught
        // too. In the writable row these comparisons find a changed value; in the read-only row
        // the write itself would fault.
        EXPECT_EQ(row.foreign.header.refCount, -1);
        EXPECT_EQ(row.foreign.header.length, 0);
        EXPECT_EQ(row.foreign.header.capacity, 0);
        EXPECT_EQ(row.foreign.nul, '\0');
    }
}

TEST_F(CStringTest, CopiesShareOneBlock) {
    {
        const CString original("plot");
        ASSERT_EQ(blocksTaken(), 1);
        EXPECT_EQ(Peer::header(original).refCount, 1);
        EXPECT_EQ(Peer::header(original).length, 4);
        // Capacity counts characters without the terminating NUL, so a string made from "plot" has
        // length 4 and capacity 4.
        EXPECT_EQ(Peer::header(original).capacity, 4);
        {
            const CString copied(original);
            CString assigned;
            assigned = original;
            const CString chained(assigned);
            // The list needs one element type. The cast adds const to the pointer to assigned, the
            // only one of the three that is not const.
            for (const CString* s : {&copied, static_cast<const CString*>(&assigned), &chained}) {
                EXPECT_EQ(Peer::chars(*s), Peer::chars(original));
            }
            // The four holders are original, copied, assigned and chained. Leaving the scope
            // destroys the last three, which brings the count back to 1 without freeing the block.
            EXPECT_EQ(Peer::header(original).refCount, 4);
            EXPECT_EQ(blocksTaken(), 1);
        }
        EXPECT_EQ(Peer::header(original).refCount, 1);
        EXPECT_EQ(blocksTaken(), 1);
    }
    EXPECT_EQ(blocksTaken(), 0);
}

TEST_F(CStringTest, BlockOutlivesTheStringThatMadeIt) {
    // The optional lets the first owner be destroyed while its copy lives on, which scoping alone
    // would not allow in this order of declaration.
    std::optional<CString> original(std::in_place, "plot");
    const CString copied(*original);
    original.reset();
    EXPECT_EQ(blocksTaken(), 1);
    EXPECT_EQ(Peer::header(copied).refCount, 1);
    EXPECT_STREQ(copied, "plot");
}

TEST_F(CStringTest, AssignmentBetweenShareableStringsMovesReferencesOnly) {
    // The counts of "first" and "second" start at 2 and 1, become 1 and 2 after the first
    // assignment, and 0 and 3 after the second, when the block of "first" is given back.
    CString target("first");
    CString holder(target);
    const CString source("second");
    ASSERT_EQ(blocksTaken(), 2);

    target = source;  // "first" stays: holder still points at it
    EXPECT_EQ(Peer::chars(target), Peer::chars(source));
    EXPECT_EQ(Peer::header(source).refCount, 2);
    EXPECT_EQ(Peer::header(holder).refCount, 1);
    EXPECT_EQ(blocksTaken(), 2);

    holder = source;  // the last reference to "first" goes
    EXPECT_EQ(Peer::header(source).refCount, 3);
    EXPECT_EQ(blocksTaken(), 1);
    EXPECT_STREQ(holder, "second");
}

TEST_F(CStringTest, AssigningItselfOrItsOwnBufferChangesNothing) {
    CString s("same");
    CString sharing(s);
    CString& alias = s;
    const char* chars = Peer::chars(s);

    // The first assignment has the same object on both sides, the next two have different objects
    // with the same buffer. Each must take as many references as it drops, so the count ends at 2
    // as it began.
    s = alias;
    sharing = s;
    s = sharing;
    EXPECT_EQ(Peer::chars(s), chars);
    EXPECT_EQ(Peer::chars(sharing), chars);
    EXPECT_EQ(Peer::header(s).refCount, 2);
    EXPECT_STREQ(s, "same");
    EXPECT_EQ(blocksTaken(), 1);

    CString empty;
    CString& emptyAlias = empty;
    empty = emptyAlias;
    expectEmpty(empty);
}

TEST_F(CStringTest, CopiesOfALockedBufferArePrivate) {
    CString locked;
    // The arguments are count, text, length and capacity. The NUL inside the text makes its
    // measured length 2 differ from the header's 5, which shows which of the two a copy goes by.
    Peer::adopt(locked, Peer::buildBuffer(-1, "ab\0cd", 5, 5));

    const CString constructed(locked);  // measured up to the first NUL
    EXPECT_NE(Peer::chars(constructed), Peer::chars(locked));
    EXPECT_EQ(Peer::header(constructed).refCount, 1);
    EXPECT_EQ(constructed.GetLength(), 2);
    EXPECT_STREQ(constructed, "ab");

    CString assigned;
    assigned = locked;  // takes the header's length
    EXPECT_NE(Peer::chars(assigned), Peer::chars(locked));
    EXPECT_EQ(Peer::header(assigned).refCount, 1);
    EXPECT_EQ(assigned.GetLength(), 5);
    // Compares the five characters and the terminator. A string comparison would stop at the inner
    // NUL and miss "cd".
    EXPECT_EQ(std::memcmp(Peer::chars(assigned), "ab\0cd", 6), 0);

    EXPECT_EQ(Peer::header(locked).refCount, -1);
    EXPECT_EQ(blocksTaken(), 3);
}

TEST_F(CStringTest, AssigningIntoALockedBufferFillsItWhenItFits) {
    const struct {
        const char* name;
        int capacity;
        bool reused;
    } rows[] = {{"roomy", 8, true}, {"exact", 5, true}, {"too small", 4, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CString source("plain");
        CString target;
        Peer::adopt(target, Peer::buildBuffer(-1, "old", 3, row.capacity));
        const char* lockedChars = Peer::chars(target);

        target = source;
        EXPECT_STREQ(target, "plain");
        EXPECT_EQ(target.GetLength(), 5);
        EXPECT_EQ(Peer::header(source).refCount, 1) << "a locked target never shares";
        EXPECT_EQ(Peer::chars(target) == lockedChars, row.reused);
        // A reused buffer stays locked at -1. When the text does not fit, the target moves to a
        // new ordinary block with count 1 and is no longer locked.
        EXPECT_EQ(Peer::header(target).refCount, row.reused ? -1 : 1);
        // One block for source and one for target in each row: where the locked buffer is too
        // small, it must be given back when its replacement is taken.
        EXPECT_EQ(blocksTaken(), 2);
    }
}

// How the target of a text assignment is set up before it.
enum class Start { kPrivate, kShared, kLocked, kEmpty };

TEST_F(CStringTest, TextAssignmentReusesAnUnsharedBufferThatFits) {
    const struct {
        const char* name;
        Start start;
        const char* text;
        bool reused;
    } rows[] = {
        {"private, shorter", Start::kPrivate, "pen", true},
        {"private, same length", Start::kPrivate, "plotter", true},
        {"private, longer", Start::kPrivate, "plotter2", false},
        {"private, empty text", Start::kPrivate, "", true},
        {"private, null text", Start::kPrivate, nullptr, true},
        {"shared, shorter", Start::kShared, "pen", false},
        {"shared, empty text", Start::kShared, "", false},
        {"locked, fits", Start::kLocked, "pen", true},
        {"locked, too long", Start::kLocked, "plotter2", false},
        {"empty, text", Start::kEmpty, "pen", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const char* expected = row.text == nullptr ? "" : row.text;
        CString target;
        // Only the shared case makes this a second holder of the target's block; elsewhere it
        // keeps its own text.
        CString other("unrelated");
        switch (row.start) {
            case Start::kPrivate:
                target = "plotter";
                break;
            case Start::kShared:
                target = "plotter";
                other = target;
                break;
            case Start::kLocked:
                Peer::adopt(target, Peer::buildBuffer(-1, "plotter", 7, 7));
                break;
            case Start::kEmpty:
                break;
        }
        // Kept for comparing addresses only. The assignment may give this buffer back, so it must
        // not be read through this pointer afterwards.
        const char* before = Peer::chars(target);

        target = row.text;
        EXPECT_STREQ(target, expected);
        EXPECT_EQ(target.GetLength(), static_cast<int>(std::strlen(expected)));
        EXPECT_EQ(Peer::chars(target) == before, row.reused);
        if (row.start == Start::kShared) {
            EXPECT_STREQ(other, "plotter");
            EXPECT_EQ(Peer::header(other).refCount, 1);
        }
        // Only the shared target given empty text comes here: it leaves the block to other and
        // goes to the sentinel. A private target keeps its block for empty or null text, with
        // count 1.
        if (*expected == '\0' && !row.reused) {
            EXPECT_TRUE(Peer::atSentinel(target));
        } else {
            EXPECT_EQ(Peer::header(target).refCount,
                      row.start == Start::kLocked && row.reused ? -1 : 1);
        }
    }
}

TEST_F(CStringTest, AssigningItsOwnCharacters) {
    CString s("plotfile");
    const char* chars = Peer::chars(s);
    // The six characters of "otfile" fit the unshared buffer of eight, so they move down within
    // it. The copy has to allow for overlap, and the length must be taken before the text is
    // overwritten.
    s = static_cast<const char*>(s) + 2;  // source and target overlap
    EXPECT_STREQ(s, "otfile");
    s = static_cast<const char*>(s);
    EXPECT_STREQ(s, "otfile");
    EXPECT_EQ(Peer::chars(s), chars);

    const CString sharing(s);
    // Now the buffer is shared, so s needs a block of its own although "tfile" would fit. Writing
    // in place would change sharing as well.
    s = static_cast<const char*>(s) + 1;
    EXPECT_STREQ(s, "tfile");
    EXPECT_STREQ(sharing, "otfile");
}

TEST_F(CStringTest, WithoutABlockTheStringStaysEmpty) {
    CString shared("shared");
    CString sharer(shared);
    CString locked;
    Peer::adopt(locked, Peer::buildBuffer(-1, "locked", 6, 6));
    // Two blocks: the one that shared and sharer hold together, and the locked one. The same
    // number must remain at the end, since none of the failed operations leaves a block behind.
    const int blocks = blocksTaken();

    // Runs one operation with the next allocation failing.
    auto failingOnce = [](auto operation) {
        // The argument 1 makes the very next allocation fail, and 0 turns this off again, so the
        // strings set up between the calls get their blocks normally.
        kysim::failMallocAfter(1);
        operation();
        kysim::failMallocAfter(0);
    };
    // The optional delays construction until emplace runs inside the failing operation.
    std::optional<CString> constructed;
    failingOnce([&] { constructed.emplace("text"); });
    {
        SCOPED_TRACE("constructed from text");
        expectEmpty(*constructed);
    }
    // A shared target cannot be written in place, so this needs a block. Although it gets none,
    // sharer still drops its reference and the count of shared falls from 2 to 1.
    failingOnce([&] { sharer = "a longer text"; });
    {
        SCOPED_TRACE("text assigned to a shared string");
        expectEmpty(sharer);
        EXPECT_STREQ(shared, "shared");
        EXPECT_EQ(Peer::header(shared).refCount, 1);
    }
    std::optional<CString> copied;
    failingOnce([&] { copied.emplace(locked); });
    {
        SCOPED_TRACE("copy of a locked string");
        expectEmpty(*copied);
    }
    // Built outside the failing operation, so it really owns a block. The failed assignment does
    // not keep the old text: that block is given back and the string ends up empty.
    CString assigned("old");
    failingOnce([&] { assigned = locked; });
    {
        SCOPED_TRACE("locked string assigned");
        expectEmpty(assigned);
    }
    EXPECT_EQ(blocksTaken(), blocks);
}

}  // namespace
