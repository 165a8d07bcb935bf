// CString: copies of one shared buffer made and dropped on several threads at once.
#include "cstring_test_peer.h"

#include <kyhost.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Peer = CStringTestPeer;

constexpr int kThreads = 8;
constexpr int kRounds = 20000;

// Starts kThreads threads running work(thread index) together and waits for all of them.
template <typename Work>
void runTogether(Work work) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&go, &work, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            work(t);
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Copies, assigns and drops references to shared; returns how many copies read wrong.
int churn(const CString& shared) {
    const CString local("thread's own");
    CString held;
    int wrong = 0;
    for (int i = 0; i < kRounds; ++i) {
        const CString copied(shared);
        held = (i % 2 == 0) ? copied : local;
        const CString again(held);
        if (copied.GetLength() != shared.GetLength() ||
            Peer::chars(copied) != Peer::chars(shared)) {
            ++wrong;
        }
    }
    return wrong;
}

TEST(CStringThreads, CountReturnsToOneAfterConcurrentCopies) {
    kysim::resetRefusedFrees();
    const int liveBefore = kysim::liveBlocks();
    {
        const CString shared("shared plot configuration");
        std::atomic<int> wrong{0};
        runTogether([&](int) { wrong += churn(shared); });
        EXPECT_EQ(wrong.load(), 0);
        EXPECT_EQ(Peer::header(shared).refCount, 1);
        EXPECT_EQ(kysim::liveBlocks(), liveBefore + 1);
    }
    EXPECT_EQ(kysim::liveBlocks(), liveBefore);
    EXPECT_EQ(kysim::refusedFrees(), 0);
}

TEST(CStringThreads, LastReferenceOnAnyThreadGivesTheBlockBackOnce) {
    kysim::resetRefusedFrees();
    const int liveBefore = kysim::liveBlocks();
    std::optional<CString> original(std::in_place, "shared plot configuration");
    // One copy per thread, made here and dropped by its thread after its churn.
    std::vector<std::optional<CString>> copies(kThreads);
    for (auto& copy : copies) {
        copy.emplace(*original);
    }
    original.reset();
    ASSERT_EQ(Peer::header(*copies.front()).refCount, kThreads);

    std::atomic<int> wrong{0};
    runTogether([&](int t) {
        wrong += churn(*copies[static_cast<std::size_t>(t)]);
        copies[static_cast<std::size_t>(t)].reset();
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(kysim::liveBlocks(), liveBefore);
    EXPECT_EQ(kysim::refusedFrees(), 0);
}

// A buffer whose count is negative is copied, never shared, however many threads copy it at
// once: neither a locked buffer nor another module's sentinel ever reads as shareable, and
// nothing but the locked buffer's own block is ever given back.
TEST(CStringThreads, NegativeCountsStayUnsharedUnderConcurrentCopies) {
    struct {
        CStringHeader header;
        char nul;
    } foreignSentinel = {{-1, 0, 0}, '\0'};
    const struct {
        const char* name;
        char* chars;
        bool ownsBlock;
    } rows[] = {
        {"locked buffer", Peer::buildBuffer(-1, "locked plot configuration", 25, 25), true},
        {"another module's sentinel", &foreignSentinel.nul, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        kysim::resetRefusedFrees();
        const int liveBefore = kysim::liveBlocks();
        {
            CString source;
            Peer::adopt(source, row.chars);
            std::atomic<int> wrong{0};
            runTogether([&](int) {
                CString held("thread's own");
                int mine = 0;
                for (int i = 0; i < kRounds; ++i) {
                    const CString copied(source);
                    held = source;
                    if (Peer::chars(copied) == row.chars || Peer::chars(held) == row.chars ||
                        std::strcmp(copied, source) != 0 || std::strcmp(held, source) != 0) {
                        ++mine;
                    }
                }
                wrong += mine;
            });
            EXPECT_EQ(wrong.load(), 0);
            EXPECT_EQ(Peer::header(source).refCount, -1);
            EXPECT_EQ(kysim::liveBlocks(), liveBefore);
        }
        EXPECT_EQ(kysim::liveBlocks(), liveBefore - (row.ownsBlock ? 1 : 0));
        EXPECT_EQ(kysim::refusedFrees(), 0);
    }
}

}  // namespace
