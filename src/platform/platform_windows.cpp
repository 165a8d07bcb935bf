// The system calls on Windows, and the entry point of velto15.dll.
#include "platform/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {
namespace {

bool isSupportedLocaleNative(LCID locale) {
    return IsValidLocale(locale, LCID_SUPPORTED) != FALSE;
}

bool languageAbbreviationNative(LCID locale, char* buffer, int capacity) {
    return buffer != nullptr && capacity > 0 &&
           GetLocaleInfoA(locale, LOCALE_SABBREVLANGNAME, buffer, capacity) != 0;
}

ModuleHandle loadModuleNative(const char* name) {
    if (name == nullptr || *name == '\0') {
        return nullptr;
    }
    return LoadLibraryExA(name, nullptr, 0);
}

void freeModuleNative(ModuleHandle module) {
    if (module != nullptr) {
        FreeLibrary(static_cast<HMODULE>(module));
    }
}

int loadStringNative(ModuleHandle module, std::uint16_t id, char* buffer, int capacity) {
    // A capacity of 0 would ask LoadStringA for a pointer into the resource instead.
    if (module == nullptr || buffer == nullptr || capacity < 1) {
        return 0;
    }
    return LoadStringA(static_cast<HINSTANCE>(module), id, buffer, capacity);
}

// The name functions take the capacity in and give the length out through one DWORD.
bool fitsDword(unsigned long capacity) {
    return capacity > 0 && capacity <= MAXDWORD;
}

bool userNameNative(char* buffer, unsigned long capacity) {
    DWORD size = static_cast<DWORD>(capacity);
    return buffer != nullptr && fitsDword(capacity) && GetUserNameA(buffer, &size) != FALSE;
}

bool computerNameNative(char* buffer, unsigned long capacity) {
    DWORD size = static_cast<DWORD>(capacity);
    return buffer != nullptr && fitsDword(capacity) && GetComputerNameA(buffer, &size) != FALSE;
}

constexpr SystemCalls kNativeCalls = {
    isSupportedLocaleNative, languageAbbreviationNative, loadModuleNative,
    freeModuleNative,        loadStringNative,           userNameNative,
    computerNameNative,
};

}  // namespace

const SystemCalls& nativeSystemCalls() {
    return kNativeCalls;
}

SystemCalls gSystemCalls = kNativeCalls;

}  // namespace platform

// The library keeps no per-thread state, so it asks not to be told of threads. Should a
// notification come anyway (the request can be refused), it is answered with success.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
