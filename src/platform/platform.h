// The operating-system calls of the library, behind one table of function pointers that
// tests may replace entry by entry. Interlocked counters are in platform/interlocked.h.
#ifndef VELTO_PLATFORM_PLATFORM_H
#define VELTO_PLATFORM_PLATFORM_H

#include <kyhost/types.h>

#include <cstdint>

namespace velto_detail {

// A loaded module (HINSTANCE on Windows, a dlopen handle elsewhere); null for none.
using ModuleHandle = void*;

// The longest path of a module, in characters with the NUL, that the library builds.
constexpr int kMaxModulePath = 4096;

// Whether loadModule looks for a bare file name in folders that only the host's installer
// controls: Windows' program folder and System32. POSIX has none that would not also be open
// to LD_LIBRARY_PATH, so it takes absolute paths only.
#if defined(_WIN32)
constexpr bool kHasSafeModuleFolders = true;
#else
constexpr bool kHasSafeModuleFolders = false;
#endif

// One entry per system call. Each one fails cleanly on bad arguments and never throws.
struct SystemCalls {
    // True when the system supports the locale.
    bool (*isSupportedLocale)(LCID locale);
    // Writes the locale's three-letter language abbreviation (such as "ENU") and its NUL
    // into buffer; false, with buffer unspecified, when the locale has none or it does not
    // fit into capacity characters, NUL included.
    bool (*languageAbbreviation)(LCID locale, char* buffer, int capacity);
    // Writes the folder of the file that holds the library's code, as an absolute path
    // ending in a path separator, and its NUL into buffer, in UTF-8; false, with buffer
    // unspecified, when it is unknown or does not fit into capacity characters, NUL
    // included. POSIX gives the folder that rememberLibraryFolder worked out.
    bool (*libraryFolder)(char* buffer, int capacity);
    // Loads a resource module by path (UTF-8); null when it is missing or cannot be loaded.
    // Windows maps it as an image of resources, so none of its code runs, and looks for a
    // bare file name in the program's folder and System32 only. POSIX takes only an
    // absolute path, opens it with dlopen and refuses a shared object that does not export
    // the lookup function of resource_module_posix.h.
    ModuleHandle (*loadModule)(const char* name);
    // Frees a module that loadModule returned; null is ignored.
    void (*freeModule)(ModuleHandle module);
    // Copies string resource id of module into buffer, cut to capacity - 1 characters and
    // always terminated; returns the characters copied, 0 when the module holds no such
    // string or it is empty. Null module or buffer, or capacity below 1: 0, nothing written.
    int (*loadString)(ModuleHandle module, std::uint16_t id, char* buffer, int capacity);
    // Writes the name of the user the process runs as, and its NUL, into buffer; false,
    // with buffer unspecified, when there is none or it needs more than capacity characters.
    bool (*userName)(char* buffer, unsigned long capacity);
    // The same for the computer's name.
    bool (*computerName)(char* buffer, unsigned long capacity);
};

#if !defined(_WIN32)
// Works out the library's folder for libraryFolder. Runs once while the library is loaded,
// when the name by which the loader opened it still resolves as it did then (a host may load
// it by a relative path and then change its working folder); a folder that does not resolve
// to an absolute path stays unknown. (Windows tells the absolute path at any time.)
void rememberLibraryFolder();
#endif

// Keeps the file that holds the library's code loaded until the process ends, so that a
// later dlclose or FreeLibrary leaves it in place: called before the library hands the host
// something that reaches its code (a class's creation function, an object of its classes).
// The first call asks the loader; the later ones return at once. A program built with the
// library's objects is not unloaded anyway.
void pinLibrary();

// The calls of this operating system.
const SystemCalls& nativeSystemCalls();

// The calls the library makes: the native ones until a test assigns others. Constant
// initialized, so it is ready before any static constructor runs.
extern SystemCalls gSystemCalls;

inline bool isSupportedLocale(LCID locale) {
    return gSystemCalls.isSupportedLocale(locale);
}
inline bool languageAbbreviation(LCID locale, char* buffer, int capacity) {
    return gSystemCalls.languageAbbreviation(locale, buffer, capacity);
}
inline bool libraryFolder(char* buffer, int capacity) {
    return gSystemCalls.libraryFolder(buffer, capacity);
}
inline ModuleHandle loadModule(const char* name) {
    return gSystemCalls.loadModule(name);
}
inline void freeModule(ModuleHandle module) {
    gSystemCalls.freeModule(module);
}
inline int loadString(ModuleHandle module, std::uint16_t id, char* buffer, int capacity) {
    return gSystemCalls.loadString(module, id, buffer, capacity);
}
inline bool userName(char* buffer, unsigned long capacity) {
    return gSystemCalls.userName(buffer, capacity);
}
inline bool computerName(char* buffer, unsigned long capacity) {
    return gSystemCalls.computerName(buffer, capacity);
}

}  // namespace velto_detail

#endif  // VELTO_PLATFORM_PLATFORM_H
