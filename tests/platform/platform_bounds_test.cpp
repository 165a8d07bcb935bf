// The native system calls at the edges of their buffers, and a string a module does not hold.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const velto_detail::SystemCalls& native() {
    return velto_detail::nativeSystemCalls();
}

constexpr char kFill = '#';

// A buffer of kFill bytes with a check that none of them was written from index `from` on.
struct FilledBuffer {
    FilledBuffer() { std::memset(bytes, kFill, sizeof bytes); }
    bool untouchedFrom(std::size_t from) const {
        for (std::size_t i = from; i < sizeof bytes; ++i) {
            if (bytes[i] != kFill) {
                return false;
            }
        }
        return true;
    }
    char bytes[64];
};

TEST(PlatformBounds, AbbreviationWithoutRoomWritesNothing) {
    for (int capacity : {0, -1, -4}) {
        SCOPED_TRACE(capacity);
        FilledBuffer buffer;
        EXPECT_FALSE(native().languageAbbreviation(0x0409, buffer.bytes, capacity));
        EXPECT_TRUE(buffer.untouchedFrom(0));
    }
}

TEST(PlatformBounds, LibraryFolderInOneByteIsRefusedWithoutWritingPastIt) {
    FilledBuffer buffer;
    EXPECT_FALSE(native().libraryFolder(buffer.bytes, 1));
    EXPECT_TRUE(buffer.untouchedFrom(1));
    FilledBuffer none;
    EXPECT_FALSE(native().libraryFolder(none.bytes, 0));
    EXPECT_TRUE(none.untouchedFrom(0));
}

// The library's folder holds the English module, which has no string 9999.
TEST(PlatformBounds, StringTheModuleDoesNotHoldLeavesAnEmptyTerminatedBuffer) {
    char folder[velto_detail::kMaxModulePath];
    ASSERT_TRUE(native().libraryFolder(folder, sizeof folder));
    const std::size_t length = std::strlen(folder);
    ASSERT_LT(length + sizeof "VeltoENU.dll", sizeof folder);
    std::memcpy(folder + length, "VeltoENU.dll", sizeof "VeltoENU.dll");
    velto_detail::ModuleHandle module = native().loadModule(folder);
    ASSERT_NE(module, nullptr) << folder;
    FilledBuffer buffer;
    EXPECT_EQ(native().loadString(module, 9999, buffer.bytes, sizeof buffer.bytes), 0);
    EXPECT_EQ(buffer.bytes[0], '\0');
    native().freeModule(module);
}

}  // namespace
