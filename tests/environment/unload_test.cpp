// The resource module is chosen from the host's locale at the time the library is loaded, and
// goes with the library. This program is not linked to the library: it opens and closes it
// itself, and looks at the modules the process holds.
#include "exported_symbols.h"
#include "loaded_library.h"
#include "pinned_strings.h"

#include <kyhost/services.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using velto_test::loadedForm;
using velto_test::PinnedString;
using velto_test::pinnedString;

using velto_test::closeLibrary;
using velto_test::findSymbol;
using velto_test::isLoaded;
using velto_test::openLibrary;

// The files of the build, passed in by CMake.
const char* const kLibrary = VELTO_TEST_LIBRARY;
const char* const kEnglish = VELTO_TEST_ENGLISH_MODULE;
const char* const kGerman = VELTO_TEST_GERMAN_MODULE;

constexpr int kAngular = 103;  // "Angular" and "Winkel": plain ASCII in both languages

// KyDmUnits::LoadStringA, called with any object: it reads nothing of it.
using StringRequest = bool (*)(void* units, int id, char*& buffer);

class UnloadTest : public ::testing::Test {
  protected:
    void TearDown() override { s_pServices->setLocaleId(0x0409); }
};

TEST_F(UnloadTest, LocaleAtLoadChoosesTheModuleAndItGoesWithTheLibrary) {
    const PinnedString& angular = *pinnedString(kAngular);
    const struct {
        const char* name;
        LCID locale;
        const char* text;
        const char* loaded;
        const char* notLoaded;
    } rows[] = {
        {"English", 0x0409, angular.english, kEnglish, kGerman},
        {"German", 0x0407, angular.german, kGerman, kEnglish},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        s_pServices->setLocaleId(row.locale);
        ASSERT_FALSE(isLoaded(kLibrary));
        ASSERT_FALSE(isLoaded(row.loaded));

        void* library = openLibrary(kLibrary);
        ASSERT_NE(library, nullptr);
        const auto request =
            reinterpret_cast<StringRequest>(findSymbol(library, velto_test::kLoadStringSymbol));
        ASSERT_NE(request, nullptr);
        // The locale of a later moment plays no part.
        s_pServices->setLocaleId(row.locale == 0x0409 ? 0x0407 : 0x0409);
        char text[255] = "";
        char* buffer = text;
        int units = 0;  // stands for a KyDmUnits: one 32-bit member
        ASSERT_TRUE(request(&units, kAngular, buffer));
        EXPECT_EQ(text, loadedForm(row.text));
#if !defined(_WIN32)
        // Windows maps the modules as data, which its list of loaded modules does not show.
        EXPECT_TRUE(isLoaded(row.loaded));
        EXPECT_FALSE(isLoaded(row.notLoaded));
#endif

        closeLibrary(library);
        EXPECT_FALSE(isLoaded(kLibrary)) << "the library stayed loaded";
        EXPECT_FALSE(isLoaded(row.loaded)) << "the resource module stayed loaded";
    }
}

}  // namespace
