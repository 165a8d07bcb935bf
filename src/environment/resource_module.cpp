// The resource module handle, its first load during static construction and its release
// when the library is unloaded.
#include "environment/resource_module.h"

#include <kyhost/services.h>

#include <cstdio>
#include <cstring>

// Constant initialized: null before any static constructor runs.
platform::ModuleHandle gResourceModule = nullptr;

platform::ModuleHandle loadModuleBesideLibrary(const char* name) {
    char path[platform::kMaxModulePath];
    if (platform::libraryFolder(path, sizeof path)) {
        const std::size_t folder = std::strlen(path);
        const std::size_t length = std::strlen(name);
        if (folder + length < sizeof path) {
            std::memcpy(path + folder, name, length + 1);
            if (platform::ModuleHandle module = platform::loadModule(path)) {
                return module;
            }
        }
    }
    return platform::loadModule(name);
}

void ensureResourceModule() {
    if (gResourceModule != nullptr || s_pServices == nullptr) {
        return;
    }
    const LCID locale = s_pServices->localeId();
    char abbreviation[4];
    if (platform::isSupportedLocale(locale) &&
        platform::languageAbbreviation(locale, abbreviation, sizeof abbreviation)) {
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
    platform::freeModule(gResourceModule);
    gResourceModule = nullptr;
}

namespace {

// Makes the first attempt to load the module while the library is loaded, and frees the
// module when it is unloaded.
class ResourceModuleHolder {
  public:
    ResourceModuleHolder() { ensureResourceModule(); }
    ~ResourceModuleHolder() { releaseResourceModule(); }
    ResourceModuleHolder(const ResourceModuleHolder&) = delete;
    ResourceModuleHolder& operator=(const ResourceModuleHolder&) = delete;
};

ResourceModuleHolder gResourceModuleHolder;

}  // namespace
