// The library's resource-module search walked again, and its report.
#include "module_search.h"

#include <cstdio>

namespace velto_host {

namespace {

// The library's fallback, taken when the locale's module is missing or refused.
constexpr char kFallbackModule[] = "VELTOENU.DLL";

// Walks the places of one module name; true when it found the loaded one.
bool tryName(const std::string& name, ModuleSearch& search) {
    // Folders come with their trailing separator, so a path is plain concatenation. The library's
    // folder goes first, and an unknown one is left out.
    std::vector<std::string> paths;
    if (!search.libraryFolder.empty()) {
        paths.push_back(search.libraryFolder + name);
    }
    for (const std::string& folder : moduleSystemFolders()) {
        paths.push_back(folder + name);
    }
    for (const std::string& path : paths) {
        if (!moduleFileExists(path)) {
            search.tried.push_back({path, ModuleCandidate::kMissing});
        } else if (moduleIsLoaded(path)) {
            // Stopping here keeps the loaded module as the last entry of tried, which
            // moduleSearchText relies on. Misses stay in the list when the next name is walked.
            search.tried.push_back({path, ModuleCandidate::kLoaded});
            return true;
        } else {
            search.tried.push_back({path, ModuleCandidate::kRefused});
        }
    }
    return false;
}

}  // namespace

ModuleSearch findModuleSearch(LCID locale) {
    ModuleSearch search;
    search.locale = locale;
    search.libraryFolder = moduleLibraryFolder();
    // A locale without a language goes straight to the fallback. For the abbreviation DEU the
    // first name is VeltoDEU.dll.
    if (moduleLanguage(locale, search.language)) {
        search.loaded = tryName("Velto" + search.language + ".dll", search);
    }
    // The short circuit keeps the fallback out of tried once the locale's own module was found.
    search.loaded = search.loaded || tryName(kFallbackModule, search);
    return search;
}

std::string moduleSearchText(const ModuleSearch& search) {
    char locale[16];
    // At least four hex digits: locale 1033 prints as 0x0409.
    std::snprintf(locale, sizeof locale, "0x%04lx", static_cast<unsigned long>(search.locale));
    std::string text = std::string("locale: ") + locale + ", language " +
                       (search.language.empty() ? "none known" : search.language) + "\n";
    text += "library folder: " +
            (search.libraryFolder.empty() ? std::string("unknown") : search.libraryFolder) + "\n";
    text += "tried, in order:\n";
    for (const ModuleCandidate& candidate : search.tried) {
        // Indexed by ModuleCandidate::State, so the texts must keep the order of that enum.
        static const char* const kStates[] = {"missing", "refused: not one of the library's",
                                              "loaded"};
        text += "  " + candidate.path + ": " + kStates[candidate.state] + "\n";
    }
    // back() is valid here because loaded is only set after an entry was added.
    text += search.loaded ? "loaded: " + search.tried.back().path + "\n" : "loaded: none\n";
    return text;
}

}  // namespace velto_host
