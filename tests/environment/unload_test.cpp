// Loading the library makes its first attempt to load the resource module of the host's
// locale, and unloading it frees that module. This program is not linked to the library:
// it opens and closes it itself, and looks at the modules the process holds.
#include "loaded_library.h"

#include <kyhost/services.h>

#include <gtest/gtest.h>

namespace {

using velto_test::closeLibrary;
using velto_test::isLoaded;
using velto_test::openLibrary;

// The files of the build, passed in by CMake.
const char* const kLibrary = VELTO_TEST_LIBRARY;
const char* const kEnglish = VELTO_TEST_ENGLISH_MODULE;
const char* const kGerman = VELTO_TEST_GERMAN_MODULE;

class UnloadTest : public ::testing::Test {
  protected:
    void TearDown() override { s_pServices->setLocaleId(0x0409); }
};

TEST_F(UnloadTest, ModuleOfTheLocaleComesWithTheLibraryAndGoesWithIt) {
    const struct {
        const char* name;
        LCID locale;
        const char* loaded;
        const char* notLoaded;
    } rows[] = {
        {"English", 0x0409, kEnglish, kGerman},
        {"German", 0x0407, kGerman, kEnglish},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        s_pServices->setLocaleId(row.locale);
        ASSERT_FALSE(isLoaded(kLibrary));
        ASSERT_FALSE(isLoaded(row.loaded));

        void* library = openLibrary(kLibrary);
        ASSERT_NE(library, nullptr);
        EXPECT_TRUE(isLoaded(row.loaded));
        EXPECT_FALSE(isLoaded(row.notLoaded));

        closeLibrary(library);
        EXPECT_FALSE(isLoaded(kLibrary)) << "the library stayed loaded";
        EXPECT_FALSE(isLoaded(row.loaded)) << "the resource module stayed loaded";
    }
}

}  // namespace
