// The resource module handle, its first load during static construction and its release
// when the library is unloaded.
#include "environment/resource_module.h"

#include "support/host_context.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// String 1 of each of the library's modules opens with the library's name, in every language.
constexpr std::uint16_t kLibraryNameString = 1;
constexpr char kLibraryName[] = "velto15 ";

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
    LCID locale = 0;
    if (gResourceModule != nullptr || !hostLocale(locale)) {
        return;
    }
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
}

}  // namespace velto_detail

namespace {

// Makes the first attempt to load the module while the library is loaded, and frees the
// module when it is unloaded.
class ResourceModuleHolder {
  public:
    ResourceModuleHolder() {
        velto_detail::rememberLibraryFolder();
        velto_detail::ensureResourceModule();
    }
    ~ResourceModuleHolder() { velto_detail::releaseResourceModule(); }
    ResourceModuleHolder(const ResourceModuleHolder&) = delete;
    ResourceModuleHolder& operator=(const ResourceModuleHolder&) = delete;
};

ResourceModuleHolder gResourceModuleHolder;

}  // namespace
