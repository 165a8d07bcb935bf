// The native system calls of the platform layer, with the contracts the library relies on, on
// every system.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const velto_detail::SystemCalls& native() {
    return velto_detail::nativeSystemCalls();
}

// The path of a file in the library's folder, which holds this program and the modules.
std::string besideTheLibrary(const char* file) {
    char folder[velto_detail::kMaxModulePath];
    return native().libraryFolder(folder, sizeof folder) ? folder + std::string(file) : "";
}

TEST(PlatformLocale, KnownLocalesGiveTheirLanguageAbbreviation) {
    const struct {
        LCID locale;
        const char* abbreviation;
    } rows[] = {
        {0x0409, "ENU"}, {0x0809, "ENG"}, {0x0407, "DEU"}, {0x040c, "FRA"}, {0x0410, "ITA"},
        {0x0c0a, "ESN"}, {0x0416, "PTB"}, {0x0816, "PTG"}, {0x0413, "NLD"}, {0x041d, "SVE"},
        {0x0406, "DAN"}, {0x0414, "NOR"}, {0x040b, "FIN"}, {0x0405, "CSY"}, {0x0415, "PLK"},
        {0x040e, "HUN"}, {0x0419, "RUS"}, {0x041f, "TRK"}, {0x0411, "JPN"}, {0x0412, "KOR"},
        {0x0804, "CHS"}, {0x0404, "CHT"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.abbreviation);
        EXPECT_TRUE(native().isSupportedLocale(row.locale));
        char buffer[4] = "xxx";
        ASSERT_TRUE(native().languageAbbreviation(row.locale, buffer, sizeof buffer));
        EXPECT_STREQ(buffer, row.abbreviation);
    }
}

TEST(PlatformLocale, AbbreviationThatDoesNotFitFails) {
    char buffer[4];
    EXPECT_FALSE(native().languageAbbreviation(0x0409, buffer, 3));
    EXPECT_FALSE(native().languageAbbreviation(0x0409, buffer, 0));
    EXPECT_FALSE(native().languageAbbreviation(0x0409, nullptr, 4));
}

// This program holds the library's code, and the modules lie beside it.
TEST(PlatformModule, LibraryFolderEndsInASeparatorAndHoldsTheModules) {
    char folder[velto_detail::kMaxModulePath];
    ASSERT_TRUE(native().libraryFolder(folder, sizeof folder));
    const std::string path = std::string(folder) + "VeltoENU.dll";
    const char last = path[std::strlen(folder) - 1];
    EXPECT_TRUE(last == '/' || last == '\\') << folder;
    velto_detail::ModuleHandle module = native().loadModule(path.c_str());
    EXPECT_NE(module, nullptr) << path;
    native().freeModule(module);

    const int length = static_cast<int>(std::strlen(folder));
    EXPECT_TRUE(native().libraryFolder(folder, length + 1));
    EXPECT_FALSE(native().libraryFolder(folder, length));
    EXPECT_FALSE(native().libraryFolder(nullptr, sizeof folder));
}

TEST(PlatformModule, MissingOrUnnamedModuleIsNotLoaded) {
    EXPECT_EQ(native().loadModule("VeltoXYZ.dll"), nullptr);
    EXPECT_EQ(native().loadModule(""), nullptr);
    EXPECT_EQ(native().loadModule(nullptr), nullptr);
    native().freeModule(nullptr);  // ignored
}

TEST(PlatformModule, StringLoadingRejectsMissingArguments) {
    velto_detail::ModuleHandle module =
        native().loadModule(besideTheLibrary("VeltoENU.dll").c_str());
    ASSERT_NE(module, nullptr);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(native().loadString(nullptr, 101, buffer, sizeof buffer), 0);
    EXPECT_EQ(native().loadString(module, 101, nullptr, 8), 0);
    EXPECT_EQ(native().loadString(module, 101, buffer, 0), 0);
    EXPECT_STREQ(buffer, "xxxxxxx");

    EXPECT_EQ(native().loadString(module, 101, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "Linear");
    EXPECT_EQ(native().loadString(module, 101, buffer, 4), 3);
    EXPECT_STREQ(buffer, "Lin");
    native().freeModule(module);
}

// A name is either whole and terminated or refused; the test finds the system's name first
// and then asks with room for exactly it and for one character less.
TEST(PlatformNames, NameIsGivenWhenItFitsAndRefusedWhenItDoesNot) {
    using NameCall = bool (*)(char*, unsigned long);
    const struct {
        const char* name;
        NameCall call;
    } rows[] = {
        {"computer name", native().computerName},
        {"user name", native().userName},
    };
    int given = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char name[1024];
        if (!row.call(name, sizeof name)) {
            continue;  // this system gives no such name; the other row is still checked
        }
        ++given;
        const std::size_t length = std::strlen(name);
        ASSERT_GT(length, 0u);

        char exact[1024];
        std::memset(exact, 'x', sizeof exact);
        ASSERT_TRUE(row.call(exact, static_cast<unsigned long>(length + 1)));
        EXPECT_STREQ(exact, name);
        EXPECT_EQ(exact[length + 1], 'x') << "written behind the terminator";

        char tooSmall[1024];
        EXPECT_FALSE(row.call(tooSmall, static_cast<unsigned long>(length)));
    }
    if (given == 0) {
        GTEST_SKIP() << "this system gives neither a computer name nor a user name";
    }
}

}  // namespace
