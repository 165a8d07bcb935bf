// The resource module handle, its first load during static construction and its release
// when the library is unloaded.
#include "environment/resource_module.h"

#include "support/host_context.h"

#include <cstdio>
#include <cstring>

namespace velto_detail {

// Constant initialized: null before any static constructor runs.
ModuleHandle gResourceModule = nullptr;

ModuleHandle loadModuleBesideLibrary(const char* name) {
    char path[kMaxModulePath];
    if (libraryFolder(path, sizeof path)) {
        const std::size_t folder = std::strlen(path);
        const std::size_t length = std::strlen(name);
        if (folder + length < sizeof path) {
            std::memcpy(path + folder, name, length + 1);
            if (ModuleHandle module = loadModule(path)) {
                return module;
            }
        }
    }
    return loadModule(name);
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
    ResourceModuleHolder() { velto_detail::ensureResourceModule(); }
    ~ResourceModuleHolder() { velto_detail::releaseResourceModule(); }
    ResourceModuleHolder(const ResourceModuleHolder&) = delete;
    ResourceModuleHolder& operator=(const ResourceModuleHolder&) = delete;
};

ResourceModuleHolder gResourceModuleHolder;

}  // namespace
