// The system calls on POSIX systems: the library's own table of locales, resource modules
// loaded where a path says, and names copied whole or not at all.
#include "platform/copy_whole_posix.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

const velto_detail::SystemCalls& native() {
    return velto_detail::nativeSystemCalls();
}

TEST(PlatformLocale, UnlistedLocalesAreNotSupported) {
    const LCID rows[] = {0x0000, 0x7777, 0x00010407 /* German with another sort order */};
    for (LCID locale : rows) {
        SCOPED_TRACE(locale);
        EXPECT_FALSE(native().isSupportedLocale(locale));
        char buffer[4];
        EXPECT_FALSE(native().languageAbbreviation(locale, buffer, sizeof buffer));
    }
}

TEST(PlatformModule, SharedObjectThatIsNoResourceModuleIsNotLoaded) {
    // The stand-in host lies in the library's folder too, but holds no strings.
    char folder[velto_detail::kMaxModulePath];
    ASSERT_TRUE(native().libraryFolder(folder, sizeof folder));
    const std::string host = folder + std::string("libkyhost.so");
    ASSERT_TRUE(std::filesystem::exists(host)) << host;
    EXPECT_EQ(native().loadModule(host.c_str()), nullptr);
}

// Runs in a folder of its own, then returns to the folder it started in and removes it.
class PlatformModulePath : public ::testing::Test {
  protected:
    void SetUp() override {
        start_ = std::filesystem::current_path();
        std::string name = (std::filesystem::temp_directory_path() / "velto-platform-XXXXXX");
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(start_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path start_;
    std::filesystem::path folder_;
};

// String 102 of a module, or "" when it has none.
std::string aligned(velto_detail::ModuleHandle module) {
    char text[64] = "";
    return native().loadString(module, 102, text, sizeof text) > 0 ? text : "";
}

// Only an absolute path loads: a bare name would be searched for through LD_LIBRARY_PATH,
// and a relative path, like an empty entry of LD_LIBRARY_PATH, names the working folder.
TEST_F(PlatformModulePath, OnlyAnAbsolutePathIsLoaded) {
    // The German module under the English name, in this working folder.
    std::filesystem::copy_file(VELTO_TEST_GERMAN_MODULE, folder_ / "VeltoENU.dll");
    for (const char* name : {"VeltoENU.dll", "./VeltoENU.dll", "../" /* a folder */}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(native().loadModule(name), nullptr);
    }
    const std::string absolute = (folder_ / "VeltoENU.dll").string();
    velto_detail::ModuleHandle module = native().loadModule(absolute.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(aligned(module), "Ausgerichtet");
    native().freeModule(module);
}

// The library's folder was worked out while it was loaded, as an absolute path: changing the
// working folder afterwards changes nothing.
TEST_F(PlatformModulePath, LibraryFolderIsAbsoluteAndStaysWhenTheWorkingFolderChanges) {
    char folder[velto_detail::kMaxModulePath];
    ASSERT_TRUE(native().libraryFolder(folder, sizeof folder));
    EXPECT_EQ(folder[0], '/');
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "VeltoENU.dll")) << folder;
}

TEST(PlatformNames, SystemTextIsCopiedWholeOrNotAtAll) {
    const struct {
        const char* name;
        const char* text;
        unsigned long capacity;
        bool copied;
    } rows[] = {
        {"fits", "host", 5, true},
        {"fits with room to spare", "host", 64, true},
        {"one character too long", "host", 4, false},
        {"no room at all", "host", 0, false},
        {"empty answer", "", 64, false},
        {"no answer", nullptr, 64, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(velto_detail::copyWhole(row.text, buffer, row.capacity), row.copied);
        if (row.copied) {
            EXPECT_STREQ(buffer, row.text);
        } else {
            EXPECT_EQ(buffer[0], 'x') << "written although refused";
        }
    }
    EXPECT_FALSE(velto_detail::copyWhole("host", nullptr, 64));
}

}  // namespace
