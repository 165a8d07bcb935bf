// The fixture of the white-box environment tests: each test starts without a resource module
// and leaves the system calls, the services object and the name caches as it found them.
#ifndef VELTO_TESTS_ENVIRONMENT_ENVIRONMENT_FIXTURE_H
#define VELTO_TESTS_ENVIRONMENT_ENVIRONMENT_FIXTURE_H

#include "environment/cached_names.h"
#include "environment/resource_module.h"
#include "platform/platform.h"

#include <kyhost/services.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace velto_test {

// What a fake system call writes: text and its NUL, into a buffer large enough for both.
// (strcpy would do, but Microsoft's compiler rejects it as unsafe under /WX.)
inline void writeText(char* buffer, const char* text) {
    std::memcpy(buffer, text, std::strlen(text) + 1);
}

// What the system's string call writes: text cut to capacity - 1 characters and its NUL.
// Returns the characters written; 0, writing nothing, without room for the NUL.
inline int writeTextCut(char* buffer, int capacity, const char* text) {
    if (capacity < 1) {
        return 0;
    }
    const std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

class EnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static construction loaded the module of the start locale.
        velto_detail::releaseResourceModule();
        services_ = s_pServices;
        locale_ = s_pServices->localeId();
    }

    // A test that replaces freeModule keeps it able to free what its loadModule returned.
    void TearDown() override {
        velto_detail::releaseResourceModule();
        velto_detail::gSystemCalls = velto_detail::nativeSystemCalls();
        s_pServices = services_;
        s_pServices->setLocaleId(locale_);
        velto_detail::gCachedUserName[0] = '\0';
        velto_detail::gCachedComputerName[0] = '\0';
    }

  private:
    KyHostServices* services_ = nullptr;
    LCID locale_ = 0;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_ENVIRONMENT_ENVIRONMENT_FIXTURE_H
