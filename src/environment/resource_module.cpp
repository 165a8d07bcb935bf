// The resource module handle, its first load during static construction and its release
// when the library is unloaded.
#include "environment/resource_module.h"

#include <kyhost/services.h>

#include <cstdio>

// Constant initialized: null before any static constructor runs.
platform::ModuleHandle gResourceModule = nullptr;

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
        gResourceModule = platform::loadModule(name);
        if (gResourceModule != nullptr) {
            return;
        }
    }
    gResourceModule = platform::loadModule(kFallbackResourceModule);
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
