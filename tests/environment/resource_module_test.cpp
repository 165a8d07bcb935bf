// Choosing, loading and keeping the resource module, and loading strings from it.
#include "environment_fixture.h"
#include "pinned_strings.h"

#include <velto15/environment.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using velto_test::EnvironmentTest;
using velto_test::kPinnedStrings;
using velto_test::loadedForm;
using velto_test::PinnedString;
using velto_test::pinnedString;
using velto_test::writeText;

namespace {

// What the replaced system calls do and what they were asked.
struct FakeSystem {
    bool supported = true;           // isSupportedLocale answers this for every locale
    const char* abbreviation = "";   // "": the system's own abbreviation
    std::string folder;              // libraryFolder gives this ("": fails)
    std::string missing;             // loadModule fails for this file name ("*": for all)
    std::vector<std::string> loads;  // names given to loadModule, in order
    int open = 0;                    // modules loaded and not yet freed
};
FakeSystem gFake;

const velto_detail::SystemCalls& native() {
    return velto_detail::nativeSystemCalls();
}

bool fakeIsSupportedLocale(LCID locale) {
    return gFake.supported && native().isSupportedLocale(locale);
}

bool fakeLanguageAbbreviation(LCID locale, char* buffer, int capacity) {
    if (*gFake.abbreviation == '\0') {
        return native().languageAbbreviation(locale, buffer, capacity);
    }
    writeText(buffer, gFake.abbreviation);
    return true;
}

bool fakeLibraryFolder(char* buffer, int capacity) {
    if (gFake.folder.empty() || gFake.folder.size() >= static_cast<std::size_t>(capacity)) {
        return false;
    }
    writeText(buffer, gFake.folder.c_str());
    return true;
}

// Loads the real module unless its file name is one the fake calls missing.
velto_detail::ModuleHandle fakeLoadModule(const char* name) {
    const std::string path = name;
    gFake.loads.push_back(path);
    const std::string file = path.substr(path.find_last_of("/\\") + 1);
    if (gFake.missing == "*" || gFake.missing == file) {
        return nullptr;
    }
    velto_detail::ModuleHandle module = native().loadModule(name);
    gFake.open += module != nullptr ? 1 : 0;
    return module;
}

void fakeFreeModule(velto_detail::ModuleHandle module) {
    gFake.open -= module != nullptr ? 1 : 0;
    native().freeModule(module);
}

// The folder of this program, which holds the library's code and the modules.
std::string nativeFolder() {
    char folder[velto_detail::kMaxModulePath];
    return native().libraryFolder(folder, sizeof folder) ? folder : "";
}

// The names that loadModule is given for a file that is in neither place the library looks:
// beside the library, then by file name where the system has safe folders to search.
std::vector<std::string> missed(const std::string& folder, const std::string& file) {
    std::vector<std::string> names{folder + file};
    if (velto_detail::kHasSafeModuleFolders) {
        names.push_back(file);
    }
    return names;
}

std::vector<std::string> operator+(std::vector<std::string> names,
                                   const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

class ResourceModuleTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        gFake = FakeSystem();
        velto_detail::gSystemCalls.isSupportedLocale = fakeIsSupportedLocale;
        velto_detail::gSystemCalls.languageAbbreviation = fakeLanguageAbbreviation;
        velto_detail::gSystemCalls.libraryFolder = fakeLibraryFolder;
        velto_detail::gSystemCalls.loadModule = fakeLoadModule;
        velto_detail::gSystemCalls.freeModule = fakeFreeModule;
        here_ = nativeFolder();
        ASSERT_FALSE(here_.empty());
        gFake.folder = here_;
    }

    // Lets go of the loaded module, so that the next request chooses one anew for locale, with
    // the module named missing (or none) not to be found; gFake.loads records that choice.
    void startOver(LCID locale, const char* missing) {
        velto_detail::releaseResourceModule();
        gFake.missing = missing;
        gFake.loads.clear();
        s_pServices->setLocaleId(locale);
    }

    // Loads string id into a buffer of 'x' characters; returns what LoadStringA answered.
    bool load(int id) {
        std::memset(buffer_, 'x', sizeof buffer_);
        char* buffer = buffer_;
        const bool loaded = units_.LoadStringA(id, buffer);
        EXPECT_EQ(buffer, buffer_) << "the buffer pointer is passed by reference, not changed";
        return loaded;
    }
    std::string text() const { return std::string(buffer_, strnlen(buffer_, sizeof buffer_)); }
    bool untouched() const {
        for (char c : buffer_) {
            if (c != 'x') {
                return false;
            }
        }
        return true;
    }

    KyDmUnits units_;
    char buffer_[300];
    std::string here_;  // the library's folder, holding the modules
};

constexpr int kAngular = 103;  // "Angular" and "Winkel": plain ASCII in both languages
// Dereferencing null would not compile: string 103 is pinned.
constexpr const PinnedString& kAngularTexts = *pinnedString(kAngular);

TEST_F(ResourceModuleTest, LocaleChoosesTheModule) {
    const std::string english = kAngularTexts.english;
    const std::string german = kAngularTexts.german;
    struct Row {
        const char* name;
        LCID locale;
        bool supported;
        const char* missing;
        std::vector<std::string> loads;
        std::string text;
    };
    const Row rows[] = {
        {"English", 0x0409, true, "", {here_ + "VeltoENU.dll"}, english},
        {"German, module present", 0x0407, true, "", {here_ + "VeltoDEU.dll"}, german},
        {"German, module missing", 0x0407, true, "VeltoDEU.dll",
         missed(here_, "VeltoDEU.dll") + std::vector<std::string>{here_ + "VELTOENU.DLL"}, english},
        {"German, but not supported", 0x0407, false, "", {here_ + "VELTOENU.DLL"}, english},
        {"no module of the locale's language", 0x0410, true, "",
         missed(here_, "VeltoITA.dll") + std::vector<std::string>{here_ + "VELTOENU.DLL"}, english},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOver(row.locale, row.missing);
        gFake.supported = row.supported;

        ASSERT_TRUE(load(kAngular));
        EXPECT_EQ(gFake.loads, row.loads);
        EXPECT_EQ(text(), row.text);
    }
}

// Each module is looked for in the library's folder first, then by name in the system's safe
// folders (Windows: the program's folder, which holds the modules too); POSIX looks nowhere
// else.
TEST_F(ResourceModuleTest, ModulesAreLookedForBesideTheLibraryFirst) {
    const std::string elsewhere = here_ + "no-modules-here" + here_.back();
    const std::string tooLong(velto_detail::kMaxModulePath - 5, 'd');
    const bool safe = velto_detail::kHasSafeModuleFolders;
    const std::string german = kAngularTexts.german;
    const std::string english = kAngularTexts.english;
    struct Row {
        const char* name;
        std::string folder;
        const char* missing;
        std::vector<std::string> loads;
        std::string text;  // "": no string
    };
    const Row rows[] = {
        {"found beside the library", here_, "", {here_ + "VeltoDEU.dll"}, german},
        {"not beside the library", elsewhere, "",
         safe ? std::vector<std::string>{elsewhere + "VeltoDEU.dll", "VeltoDEU.dll"}
              : missed(elsewhere, "VeltoDEU.dll") + missed(elsewhere, "VELTOENU.DLL"),
         safe ? german : ""},
        {"the fallback beside the library, after the locale's module", here_, "VeltoDEU.dll",
         missed(here_, "VeltoDEU.dll") + std::vector<std::string>{here_ + "VELTOENU.DLL"}, english},
        {"folder unknown", "", "",
         safe ? std::vector<std::string>{"VeltoDEU.dll"} : std::vector<std::string>{},
         safe ? german : ""},
        {"folder and name too long for a path", tooLong, "",
         safe ? std::vector<std::string>{"VeltoDEU.dll"} : std::vector<std::string>{},
         safe ? german : ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOver(0x0407, row.missing);
        gFake.folder = row.folder;

        EXPECT_EQ(load(kAngular), !row.text.empty());
        EXPECT_EQ(gFake.loads, row.loads);
        if (!row.text.empty()) {
            EXPECT_EQ(text(), row.text);
        }
    }
}

// A module of the locale's name that is not one of the library's (VeltoXNO.dll, whose string 1
// names another program) is freed again, and the fallback answers.
TEST_F(ResourceModuleTest, ForeignModuleIsRefusedAndTheFallbackAnswers) {
    gFake.abbreviation = "XNO";
    ASSERT_TRUE(load(kAngular));
    EXPECT_EQ(text(), kAngularTexts.english);
    EXPECT_EQ(gFake.loads,
              missed(here_, "VeltoXNO.dll") + std::vector<std::string>{here_ + "VELTOENU.DLL"});
    EXPECT_EQ(gFake.open, 1) << "the foreign module was kept loaded";
}

TEST_F(ResourceModuleTest, NoAbbreviationLoadsTheFallbackDirectly) {
    velto_detail::gSystemCalls.languageAbbreviation = [](LCID, char*, int) { return false; };
    s_pServices->setLocaleId(0x0407);
    ASSERT_TRUE(load(kAngular));
    EXPECT_EQ(gFake.loads, std::vector<std::string>{here_ + "VELTOENU.DLL"});
    EXPECT_EQ(text(), kAngularTexts.english);
}

TEST_F(ResourceModuleTest, ModuleIsKeptWhenTheLocaleChanges) {
    ASSERT_TRUE(load(kAngular));
    s_pServices->setLocaleId(0x0407);
    ASSERT_TRUE(load(kAngular));
    EXPECT_EQ(gFake.loads, std::vector<std::string>{here_ + "VeltoENU.dll"});
    EXPECT_EQ(text(), kAngularTexts.english);
}

// The library records the locale when it is loaded, and maps no module then: the first string
// request chooses the module from that locale, and so does a later one after a failure.
TEST_F(ResourceModuleTest, LocaleRecordedAtLoadChoosesTheModule) {
    s_pServices->setLocaleId(0x0407);
    velto_detail::recordLocale();  // what the library does when it is loaded
    EXPECT_TRUE(gFake.loads.empty()) << "recording the locale loaded a module";
    s_pServices->setLocaleId(0x0409);

    gFake.missing = "*";
    EXPECT_FALSE(load(kAngular));
    gFake.missing = "";
    gFake.loads.clear();
    ASSERT_TRUE(load(kAngular));
    EXPECT_EQ(gFake.loads, std::vector<std::string>{here_ + "VeltoDEU.dll"});
    EXPECT_EQ(text(), kAngularTexts.german);
}

TEST_F(ResourceModuleTest, NoServicesObjectLoadsNothingAndALaterRequestTriesAgain) {
    KyHostServices* services = s_pServices;
    s_pServices = nullptr;
    EXPECT_FALSE(load(kAngular));
    EXPECT_TRUE(untouched());
    EXPECT_TRUE(gFake.loads.empty());
    EXPECT_EQ(velto_detail::gResourceModule, nullptr);

    s_pServices = services;
    ASSERT_TRUE(load(kAngular));
    EXPECT_EQ(gFake.loads, std::vector<std::string>{here_ + "VeltoENU.dll"});
}

TEST_F(ResourceModuleTest, NoModuleAtAllFailsWithoutWritingAndTriesAgainNextTime) {
    gFake.missing = "*";
    EXPECT_FALSE(load(kAngular));
    EXPECT_TRUE(untouched());
    const std::vector<std::string> tried =
        missed(here_, "VeltoENU.dll") + missed(here_, "VELTOENU.DLL");
    EXPECT_EQ(gFake.loads, tried);

    gFake.missing = "";
    ASSERT_TRUE(load(kAngular));
    EXPECT_EQ(gFake.loads, tried + std::vector<std::string>{here_ + "VeltoENU.dll"});
}

TEST_F(ResourceModuleTest, NullBufferFailsBeforeAnyModuleIsLoaded) {
    char* buffer = nullptr;
    EXPECT_FALSE(units_.LoadStringA(kAngular, buffer));
    EXPECT_TRUE(gFake.loads.empty());
    EXPECT_EQ(velto_detail::gResourceModule, nullptr);
}

TEST_F(ResourceModuleTest, IdentifierWithoutAStringFails) {
    struct Row {
        const char* name;
        int id;
    };
    const Row rows[] = {
        {"not in the module", 9999},
        {"negative", -1},
        // Cut to 16 bits each would name string 103.
        {"above 16 bits", 0x10000 + kAngular},
        {"negative, one turn of 16 bits below", -0x10000 + kAngular},
        {"most negative, plus the string", INT_MIN + kAngular},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(load(row.id));
        EXPECT_TRUE(untouched() || buffer_[0] == '\0') << "holds " << text();
    }
    EXPECT_NE(velto_detail::gResourceModule, nullptr)
        << "the failed requests still load the module";
}

TEST_F(ResourceModuleTest, LongStringsAreCutTo254CharactersAndTerminated) {
    // VeltoTST.dll, built from cut_strings/velto_strings.inc.
    gFake.abbreviation = "TST";
#define VELTO_STRING(id, english, german) {id, english},
    const struct {
        int id;
        const char* text;
    } rows[] = {
#include "cut_strings/velto_strings.inc"
    };
#undef VELTO_STRING
    for (const auto& row : rows) {
        const std::string full = row.text;
        SCOPED_TRACE("a string of " + std::to_string(full.size()) + " characters");
        ASSERT_TRUE(load(row.id));
        EXPECT_EQ(gFake.loads.front(), here_ + "VeltoTST.dll");
        const std::size_t kept = full.size() < 254 ? full.size() : 254;
        EXPECT_EQ(text(), full.substr(0, kept));
        for (std::size_t i = kept + 1; i < sizeof buffer_; ++i) {
            ASSERT_EQ(buffer_[i], 'x') << "written behind the terminator at " << i;
        }
    }
}

// Every string comes out of each module in that module's language.
TEST_F(ResourceModuleTest, ModulesHoldThePinnedStrings) {
    struct Row {
        LCID locale;
        const char* missing;
        bool german;
    };
    const Row rows[] = {
        {0x0409, "", false},
        {0x0407, "", true},
        {0x0409, "VeltoENU.dll", false},  // the fallback's own file
    };
    for (const Row& row : rows) {
        startOver(row.locale, row.missing);
        velto_detail::ensureResourceModule();
        ASSERT_NE(velto_detail::gResourceModule, nullptr);
        SCOPED_TRACE(gFake.loads.back());
        for (const PinnedString& entry : kPinnedStrings) {
            SCOPED_TRACE(entry.id);
            ASSERT_TRUE(load(entry.id));
            EXPECT_EQ(text(), loadedForm(row.german ? entry.german : entry.english));
        }
    }
}

}  // namespace
