// The system calls on Windows.
#include "platform/platform.h"

#include "platform/windows_api.h"

#include <cwchar>

namespace {

bool isSupportedLocaleNative(LCID locale) {
    return IsValidLocale(locale, LCID_SUPPORTED) != FALSE;
}

bool languageAbbreviationNative(LCID locale, char* buffer, int capacity) {
    return buffer != nullptr && capacity > 0 &&
           GetLocaleInfoA(locale, LOCALE_SABBREVLANGNAME, buffer, capacity) != 0;
}

// Finds the module that holds this code (velto15.dll, or a program built with its objects)
// by an address inside it, without taking a reference on it.
bool libraryFolderNative(char* buffer, int capacity) {
    HMODULE self = nullptr;
    if (buffer == nullptr || capacity < 2 ||
        GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&velto_detail::gSystemCalls), &self) == FALSE) {
        return false;
    }
    wchar_t path[velto_detail::kMaxModulePath];
    const DWORD length = GetModuleFileNameW(self, path, velto_detail::kMaxModulePath);
    if (length == 0 || length >= static_cast<DWORD>(velto_detail::kMaxModulePath)) {
        return false;  // failed, or cut to the buffer
    }
    DWORD folder = length;
    while (folder > 0 && path[folder - 1] != L'\\' && path[folder - 1] != L'/') {
        --folder;
    }
    // 0 when the folder does not fit into capacity - 1 bytes.
    const int written = folder == 0
                            ? 0
                            : WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(folder),
                                                  buffer, capacity - 1, nullptr, nullptr);
    if (written <= 0) {
        return false;
    }
    buffer[written] = '\0';
    return true;
}

// A file name without a folder: looked for in the safe folders only.
bool isBareName(const wchar_t* name) {
    return std::wcspbrk(name, L"\\/:") == nullptr;
}

// Mapped as an image of resources: none of the module's code runs, not even its entry point.
// A bare name is looked for in the program's folder and System32 only, never in the working
// folder or PATH, which others than the host's installer may control.
velto_detail::ModuleHandle loadModuleNative(const char* name) {
    wchar_t wide[velto_detail::kMaxModulePath];
    if (name == nullptr || *name == '\0' ||
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide,
                            velto_detail::kMaxModulePath) == 0) {
        return nullptr;
    }
    DWORD flags = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
    if (isBareName(wide)) {
        flags |= LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    }
    return LoadLibraryExW(wide, nullptr, flags);
}

void freeModuleNative(velto_detail::ModuleHandle module) {
    if (module != nullptr) {
        FreeLibrary(static_cast<HMODULE>(module));
    }
}

int loadStringNative(velto_detail::ModuleHandle module, std::uint16_t id, char* buffer,
                     int capacity) {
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

constexpr velto_detail::SystemCalls kNativeCalls = {
    isSupportedLocaleNative, languageAbbreviationNative, libraryFolderNative, loadModuleNative,
    freeModuleNative,        loadStringNative,           userNameNative,      computerNameNative,
};

}  // namespace

namespace velto_detail {

void pinLibrary() {
    static bool pinned = false;
    if (pinned) {
        return;
    }
    pinned = true;
    // Pinned, the module stays until the process ends, whatever FreeLibrary says.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&gSystemCalls), &self);
}

const SystemCalls& nativeSystemCalls() {
    return kNativeCalls;
}

SystemCalls gSystemCalls = kNativeCalls;

}  // namespace velto_detail
