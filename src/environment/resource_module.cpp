// The resource module: the locale recorded when the library is loaded, the module chosen
// from it and loaded on the first string request, and its release.
#include "environment/resource_module.h"

#include "support/host_context.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// String 1 of each of the library's modules opens with the library's name, in every language.
constexpr std::uint16_t kLibraryNameString = 1;
constexpr char kLibraryName[] = "velto15 ";

// The host's locale when the library was loaded, or at the first string request when the host
// had no services object then; the module is chosen from it.
bool gLocaleRecorded = false;
LCID gRecordedLocale = 0;

bool holdsTheLibraryName(velto_detail::ModuleHandle module) {
    char text[sizeof kLibraryName];
    return velto_detail::loadString(module, kLibraryNameString, text, sizeof text) ==
               sizeof text - 1 &&
           std::memcmp(text, kLibraryName, sizeof text) == 0;
}

}  // namespace

namespace velto_detail {

// Constant initialized: null before any static constructor runs.
ModuleHandle gResourceModule = nullptr;

void recordLocale() {
    gLocaleRecorded = gLocaleRecorded || hostLocale(gRecordedLocale);
}

ModuleHandle loadOwnModule(const char* name) {
    ModuleHandle module = loadModule(name);
    if (module != nullptr && !holdsTheLibraryName(module)) {
        freeModule(module);  // a module of that name, but not one of ours
        return nullptr;
    }
    return module;
}

ModuleHandle loadModuleBesideLibrary(const char* name) {
    char path[kMaxModulePath];
    if (libraryFolder(path, sizeof path)) {
        const std::size_t folder = std::strlen(path);
        const std::size_t length = std::strlen(name);
        if (folder + length < sizeof path) {
            std::memcpy(path + folder, name, length + 1);
            if (ModuleHandle module = loadOwnModule(path)) {
                return module;
            }
        }
    }
    return kHasSafeModuleFolders ? loadOwnModule(name) : nullptr;
}

void ensureResourceModule() {
    if (gResourceModule != nullptr) {
        return;
    }
    recordLocale();
    if (!gLocaleRecorded) {
        return;
    }
    const LCID locale = gRecordedLocale;
    char abbreviation[4];
    if (isSupportedLocale(locale) &&
        languageAbbreviation(locale, abbreviation, sizeof abbreviation)) {
        char name[sizeof "Velto" + sizeof abbreviation + sizeof ".dll"];
        std::snprintf(name, sizeof name, "Velto%s.dll", abbreviation);
        gResourceModule = loadModuleBesideLibrary(name);
        if (gResourceModule != nullptr) {
            return;
        }
    }
    gResourceModule = loadModuleBesideLibrary(kFallbackResourceModule);
}

void releaseResourceModule() {
    freeModule(gResourceModule);
    gResourceModule = nullptr;
    gLocaleRecorded = false;
}

}  // namespace velto_detail
