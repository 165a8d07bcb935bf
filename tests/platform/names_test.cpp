// The user and computer names come from the system's own calls for each, read here from a
// fake system that this program links in.
#include "environment/cached_names.h"
#include "fake_system_names.h"
#include "platform/platform.h"

#include <velto15/environment.h>

#include <gtest/gtest.h>

namespace {

const velto_detail::SystemCalls& native() {
    return velto_detail::nativeSystemCalls();
}

TEST(PlatformNames, UserAndComputerNameComeFromTheirOwnCalls) {
    char user[257] = "";
    ASSERT_TRUE(native().userName(user, sizeof user));
    EXPECT_STREQ(user, velto_test::kFakeUserName);
    char computer[16] = "";
    ASSERT_TRUE(native().computerName(computer, sizeof computer));
    EXPECT_STREQ(computer, velto_test::kFakeComputerName);
}

TEST(PlatformNames, CachesHoldTheNameOfTheirKind) {
    velto_detail::gSystemCalls = native();
    velto_detail::gCachedUserName[0] = '\0';
    velto_detail::gCachedComputerName[0] = '\0';
    EXPECT_STREQ(Velto::getCachedUserName(), velto_test::kFakeUserName);
    EXPECT_STREQ(Velto::getCachedComputerName(), velto_test::kFakeComputerName);
    velto_detail::gCachedUserName[0] = '\0';
    velto_detail::gCachedComputerName[0] = '\0';
}

}  // namespace
