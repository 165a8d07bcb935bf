// The system calls on POSIX systems: a table of locales, resource modules opened with dlopen
// by absolute path, the library's folder from dladdr and realpath, the library kept loaded
// with RTLD_NODELETE, and the names from the user database and uname.
#include "platform/platform.h"

#include "platform/copy_whole_posix.h"
#include "platform/locales_posix.h"
#include "platform/resource_module_posix.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool isSupportedLocaleNative(LCID locale) {
    return velto_detail::findLocale(locale) != nullptr;
}

bool languageAbbreviationNative(LCID locale, char* buffer, int capacity) {
    const velto_detail::LocaleEntry* entry = velto_detail::findLocale(locale);
    return entry != nullptr && capacity > 0 &&
           velto_detail::copyWhole(entry->abbreviation, buffer,
                                   static_cast<unsigned long>(capacity));
}

void* openResourceModule(const char* path) {
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr && dlsym(module, velto_detail::kResourceStringSymbol) == nullptr) {
        dlclose(module);  // a shared object of that name, but not one of ours
        return nullptr;
    }
    return module;
}

// The folder of the library's file, with its slash, as an absolute path; empty while unknown.
char gLibraryFolder[velto_detail::kMaxModulePath];

bool libraryFolderNative(char* buffer, int capacity) {
    return buffer != nullptr && capacity > 0 &&
           velto_detail::copyWhole(gLibraryFolder, buffer, static_cast<unsigned long>(capacity));
}

// Only an absolute path: a bare name would be looked for in LD_LIBRARY_PATH (where an empty
// entry means the working folder), a relative one in the working folder, and either would
// run the constructors of whatever it found there.
velto_detail::ModuleHandle loadModuleNative(const char* name) {
    if (name == nullptr || name[0] != '/') {
        return nullptr;
    }
    return openResourceModule(name);
}

void freeModuleNative(velto_detail::ModuleHandle module) {
    if (module != nullptr) {
        dlclose(module);
    }
}

int loadStringNative(velto_detail::ModuleHandle module, std::uint16_t id, char* buffer,
                     int capacity) {
    if (module == nullptr || buffer == nullptr || capacity < 1) {
        return 0;
    }
    const auto find = reinterpret_cast<velto_detail::ResourceStringFunction>(
        dlsym(module, velto_detail::kResourceStringSymbol));
    const char* text = find != nullptr ? find(id) : nullptr;
    if (text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t length = strnlen(text, static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

bool userNameNative(char* buffer, unsigned long capacity) {
    passwd entry{};
    passwd* found = nullptr;
    char records[16384];
    if (getpwuid_r(geteuid(), &entry, records, sizeof records, &found) != 0 || found == nullptr) {
        return false;
    }
    return velto_detail::copyWhole(found->pw_name, buffer, capacity);
}

bool computerNameNative(char* buffer, unsigned long capacity) {
    utsname system{};
    return uname(&system) == 0 && velto_detail::copyWhole(system.nodename, buffer, capacity);
}

constexpr velto_detail::SystemCalls kNativeCalls = {
    isSupportedLocaleNative, languageAbbreviationNative, libraryFolderNative, loadModuleNative,
    freeModuleNative,        loadStringNative,           userNameNative,      computerNameNative,
};

}  // namespace

namespace velto_detail {

void rememberLibraryFolder() {
    Dl_info self{};
    if (dladdr(gLibraryFolder, &self) == 0 || self.dli_fname == nullptr) {
        return;
    }
    // The name as the library was loaded (relative, when a host loaded it so), resolved
    // against the working folder of that moment, which is the one the loader used.
    char* const path = realpath(self.dli_fname, nullptr);
    if (path == nullptr) {
        return;
    }
    const char* const slash = std::strrchr(path, '/');
    const std::size_t length = slash != nullptr ? static_cast<std::size_t>(slash - path) + 1 : 0;
    if (path[0] == '/' && length < sizeof gLibraryFolder) {
        std::memcpy(gLibraryFolder, path, length);
        gLibraryFolder[length] = '\0';
    }
    std::free(path);
}

void pinLibrary() {
    static bool pinned = false;
    if (pinned) {
        return;
    }
    pinned = true;
    // A reference that is never dropped, taken by the name the loader knows the library by,
    // which matches even when that name is relative and the working folder has changed since.
    // RTLD_NOLOAD loads nothing; RTLD_NODELETE keeps the file mapped whatever dlclose says.
    Dl_info self{};
    if (dladdr(gLibraryFolder, &self) != 0 && self.dli_fname != nullptr) {
        dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

bool copyWhole(const char* text, char* buffer, unsigned long capacity) {
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (buffer == nullptr || length == 0 || length >= capacity) {
        return false;
    }
    std::memcpy(buffer, text, length + 1);
    return true;
}

const SystemCalls& nativeSystemCalls() {
    return kNativeCalls;
}

SystemCalls gSystemCalls = kNativeCalls;

}  // namespace velto_detail
