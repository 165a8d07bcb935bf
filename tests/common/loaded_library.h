// Loading and unloading a library at run time, for test programs that are not linked to the
// library they load: dlopen and dlclose, or LoadLibrary and FreeLibrary.
#ifndef VELTO_TESTS_COMMON_LOADED_LIBRARY_H
#define VELTO_TESTS_COMMON_LOADED_LIBRARY_H

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace velto_test {

#if defined(_WIN32)
// The library at path (a file name is looked for in the system's search order); null when
// it cannot be loaded.
inline void* openLibrary(const char* path) {
    return LoadLibraryA(path);
}
inline void closeLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}
// The exported function or variable name of library; null when there is none.
inline void* findSymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
// True when the process holds the module at path; on Windows a bare file name matches a
// module of that name in any folder.
inline bool isLoaded(const char* path) {
    return GetModuleHandleA(path) != nullptr;
}
#else
inline void* openLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
inline void closeLibrary(void* library) {
    dlclose(library);
}
inline void* findSymbol(void* library, const char* name) {
    return dlsym(library, name);
}
inline bool isLoaded(const char* path) {
    void* module = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (module != nullptr) {
        dlclose(module);
    }
    return module != nullptr;
}
#endif

}  // namespace velto_test

#endif  // VELTO_TESTS_COMMON_LOADED_LIBRARY_H
