// Where velto15 looked for its resource module and which one it holds, found out by the host
// program itself: the library's search order (see <velto15/environment.h>) walked again over
// the files that are there, and the loaded modules of the process.
#ifndef VELTO_TOOLS_VELTO_HOST_MODULE_SEARCH_H
#define VELTO_TOOLS_VELTO_HOST_MODULE_SEARCH_H

#include <kyhost/types.h>

#include <string>
#include <vector>

namespace velto_host {

// One place the library looks at, with what it finds there.
struct ModuleCandidate {
    std::string path;  // absolute, or the bare name looked for in the system's folders
    enum State { kMissing, kRefused, kLoaded } state;
};

struct ModuleSearch {
    LCID locale = 0;
    std::string language;                // the locale's abbreviation, empty when it has none
    std::string libraryFolder;           // empty when unknown
    std::vector<ModuleCandidate> tried;  // in the library's order, up to the loaded one
    bool loaded = false;                 // the last one tried holds the strings
};

// The search of the library in this process for locale, the one recorded when it was loaded.
// Call after a string request, which loads the module.
ModuleSearch findModuleSearch(LCID locale);

// The lines that velto-host strings prints for search.
std::string moduleSearchText(const ModuleSearch& search);

// The system's side of the search (module_search_posix.cpp, module_search_windows.cpp).
// The locale's language abbreviation as the library has it; false when it has none.
bool moduleLanguage(LCID locale, std::string& abbreviation);
// The folder of the file that holds velto15, absolute, with its separator; empty when unknown.
std::string moduleLibraryFolder();
// The folders where a bare module name is looked for after the library's folder, in order;
// none on POSIX.
std::vector<std::string> moduleSystemFolders();
bool moduleFileExists(const std::string& path);
// Whether the module at path is mapped into this process.
bool moduleIsLoaded(const std::string& path);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_MODULE_SEARCH_H
