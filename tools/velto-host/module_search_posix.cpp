// The system's side of the module search on POSIX systems: the library's table of locales,
// its folder from dladdr, and the loaded objects from dl_iterate_phdr.
#include "module_search.h"

#include <platform/locales_posix.h>
#include <velto15.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace velto_host {

namespace {

// path resolved to an absolute one without links; empty when it does not resolve.
std::string realPath(const char* path) {
    const std::unique_ptr<char, void (*)(void*)> resolved(realpath(path, nullptr), std::free);
    return resolved != nullptr ? std::string(resolved.get()) : std::string();
}

}  // namespace

bool moduleLanguage(LCID locale, std::string& abbreviation) {
    const velto_detail::LocaleEntry* entry = velto_detail::findLocale(locale);
    if (entry == nullptr) {
        return false;
    }
    abbreviation = entry->abbreviation;
    return true;
}

std::string moduleLibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Velto::getCachedUserName), &info) == 0 ||
        info.dli_fname == nullptr) {
        return "";
    }
    const std::string path = realPath(info.dli_fname);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::vector<std::string> moduleSystemFolders() {
    return {};
}

bool moduleFileExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool moduleIsLoaded(const std::string& path) {
    struct Search {
        std::string wanted;
        bool found;
    } search{realPath(path.c_str()), false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            s->found = s->found || (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0' &&
                                    realPath(info->dlpi_name) == s->wanted);
            return s->found ? 1 : 0;
        },
        &search);
    return !search.wanted.empty() && search.found;
}

}  // namespace velto_host
