// A shared object that turns out to be no resource module is not kept loaded.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(PlatformModuleUnload, SharedObjectWithoutStringsIsUnloadedAgain) {
    ASSERT_EQ(dlopen(VELTO_TEST_PLAIN_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "loaded before the test";
    EXPECT_EQ(velto_detail::nativeSystemCalls().loadModule(VELTO_TEST_PLAIN_MODULE), nullptr);
    void* stillLoaded = dlopen(VELTO_TEST_PLAIN_MODULE, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(stillLoaded, nullptr) << "tried, refused, and kept loaded";
    if (stillLoaded != nullptr) {
        dlclose(stillLoaded);
    }
}

}  // namespace
