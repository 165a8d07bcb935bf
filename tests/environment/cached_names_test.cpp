// The user and computer name caches: asked once, kept, and asked again after a failure.
#include "environment_fixture.h"

#include <velto15/environment.h>

#include <cstring>
#include <string>

using velto_test::EnvironmentTest;
using velto_test::writeText;

namespace {

// What the replaced name call answers and what it was asked.
struct FakeName {
    int calls = 0;
    unsigned long capacity = 0;  // of the last call
    bool fail = false;
};
FakeName gFake;

// Has the signature of both name calls, so one fake can stand in for either; the call is counted
// before the outcome is chosen, so failures count too.
bool fakeName(char* buffer, unsigned long capacity) {
    ++gFake.calls;
    gFake.capacity = capacity;
    if (gFake.fail) {
        writeText(buffer, "partial");  // a failing system call may leave text behind
        return false;
    }
    writeText(buffer, "someone");
    return true;
}

using NameCall = bool (*)(char*, unsigned long);

// One row per cache: the member pointer picks which system call to replace, so the same loop body
// tests both getters.
struct Cache {
    const char* name;
    NameCall velto_detail::SystemCalls::*call;
    const char* (*get)();
    unsigned long capacity;
};
const Cache kCaches[] = {
    {"user name", &velto_detail::SystemCalls::userName, Velto::getCachedUserName, 257},
    {"computer name", &velto_detail::SystemCalls::computerName, Velto::getCachedComputerName, 16},
};

class CachedNameTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        // The base fixture resets the caches and system calls but does not know gFake, whose
        // counts would otherwise carry over between tests.
        gFake = FakeName();
    }
};

TEST_F(CachedNameTest, SecondCallReturnsTheSameBufferWithoutAskingAgain) {
    for (const Cache& cache : kCaches) {
        SCOPED_TRACE(cache.name);
        // Both rows share gFake; without this reset the second row would see 2 calls instead of 1.
        gFake = FakeName();
        velto_detail::gSystemCalls.*cache.call = fakeName;

        const char* first = cache.get();
        EXPECT_STREQ(first, "someone");
        EXPECT_EQ(gFake.capacity, cache.capacity);
        // Compares addresses, not text: the second call must return the very same buffer.
        EXPECT_EQ(cache.get(), first);
        EXPECT_EQ(gFake.calls, 1);
    }
}

TEST_F(CachedNameTest, FailureGivesAnEmptyTextAndTheNextCallAsksAgain) {
    for (const Cache& cache : kCaches) {
        SCOPED_TRACE(cache.name);
        gFake = FakeName();
        gFake.fail = true;
        velto_detail::gSystemCalls.*cache.call = fakeName;

        EXPECT_STREQ(cache.get(), "");
        // Were the failure or its "partial" text cached, this call would not reach the fake and
        // the count would stay at 1.
        EXPECT_STREQ(cache.get(), "");
        EXPECT_EQ(gFake.calls, 2);

        gFake.fail = false;
        EXPECT_STREQ(cache.get(), "someone");
        EXPECT_STREQ(cache.get(), "someone");
        // Two failed calls plus one successful one make 3; the fourth get is answered from the
        // cache.
        EXPECT_EQ(gFake.calls, 3);
    }
}

TEST_F(CachedNameTest, CachesAreSeparate) {
    velto_detail::gSystemCalls.userName = fakeName;
    velto_detail::gSystemCalls.computerName = [](char* buffer, unsigned long) {
        writeText(buffer, "workstation");
        return true;
    };
    EXPECT_STREQ(Velto::getCachedUserName(), "someone");
    EXPECT_STREQ(Velto::getCachedComputerName(), "workstation");
    // Compares pointers, so it shows that the two getters use distinct buffers.
    EXPECT_NE(Velto::getCachedUserName(), Velto::getCachedComputerName());
}

}  // namespace
