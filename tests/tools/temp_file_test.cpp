// The test files' folders: private, of unpredictable names, removed with their files.
#include "temp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using velto_test::TempFile;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TempFile, EachFileHasAPrivateFolderThatGoesWithIt) {
    std::filesystem::path first, second;
    {
        const TempFile a("1 2\n"), b("3 4\n");
        first = a.folder();
        second = b.folder();
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        EXPECT_EQ(contentsOf(a.path()), "1 2\n");
        EXPECT_EQ(contentsOf(b.path()), "3 4\n");
#if !defined(_WIN32)
        // Only the owner may enter it or plant anything in it.
        const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
        EXPECT_EQ(std::filesystem::status(first).permissions() & others,
                  std::filesystem::perms::none);
#endif
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
