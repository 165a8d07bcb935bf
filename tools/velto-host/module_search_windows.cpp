// The system's side of the module search on Windows: the system's locale names, the folders
// of the library and the program and System32, and the mapped files of the process.
#include "module_search.h"

#include <velto15.h>

#include <windows.h>
// After <windows.h>, which it needs; GetMappedFileNameW from kernel32.
#define PSAPI_VERSION 2
#include <psapi.h>

#include <cwctype>

namespace velto_host {

namespace {

// Answers the module search's questions through the Windows API: the locale's abbreviation, the
// folders to look in, whether a file exists and whether it is mapped. Paths are UTF-8 strings
// outside and wide strings at the system calls, so utf8 and wide sit on the way in and out. A
// system call that fails gives an empty string, a left-out folder or false, not an exception.
std::string utf8(const std::wstring& wide) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminator, since the input length is given as -1: 0 means failure and 1
    // an empty text. For "C:\" it is 4, and the resize below cuts the result to 3.
    if (size <= 1) {
        return "";
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &text[0], size, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

std::wstring wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1) {
        return L"";
    }
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &result[0], size);
    result.resize(static_cast<std::size_t>(size - 1));
    return result;
}

// The folder of module's file with its separator; empty when unknown.
std::string folderOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A path that does not fit is cut off and reported with the full buffer size, so that length
    // counts as unknown too.
    if (length == 0 || length >= MAX_PATH) {
        return "";
    }
    const std::wstring file(path, length);
    const std::size_t separator = file.find_last_of(L"\\/");
    return separator == std::wstring::npos ? "" : utf8(file.substr(0, separator + 1));
}

bool endsWithIgnoringCase(const std::wstring& text, const std::wstring& tail) {
    // An empty tail would match every text, so a path that could not be converted must not count
    // as found.
    if (tail.empty() || tail.size() > text.size()) {
        return false;
    }
    const std::size_t offset = text.size() - tail.size();
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::towlower(text[offset + i]) != std::towlower(tail[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool moduleLanguage(LCID locale, std::string& abbreviation) {
    char buffer[4];  // the library's room: three letters and the terminator
    if (IsValidLocale(locale, LCID_SUPPORTED) == FALSE ||
        GetLocaleInfoA(locale, LOCALE_SABBREVLANGNAME, buffer, sizeof buffer) == 0) {
        return false;
    }
    abbreviation = buffer;
    return true;
}

std::string moduleLibraryFolder() {
    HMODULE library = nullptr;
    // The module is found from the address of one of the library's functions, so its file name
    // does not matter. The reference count stays unchanged, so there is no handle to release.
    if (GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&Velto::getCachedUserName), &library) == FALSE) {
        return "";
    }
    return folderOf(library);
}

std::vector<std::string> moduleSystemFolders() {
    std::vector<std::string> folders;
    // A null module stands for the program's own executable.
    const std::string program = folderOf(nullptr);
    if (!program.empty()) {
        folders.push_back(program);
    }
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, which is not below
    // MAX_PATH.
    if (length != 0 && length < MAX_PATH) {
        folders.push_back(utf8(std::wstring(system, length)) + "\\");
    }
    return folders;
}

bool moduleFileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    // The invalid value has all bits set, so it is ruled out before the directory bit is read.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Mapped files are named by device ("\Device\HarddiskVolume1\folder\file"): the path
// compares without its drive.
bool moduleIsLoaded(const std::string& path) {
    std::wstring tail = wide(path);
    // "C:\app\x.dll" becomes "\app\x.dll"; the separator left in front makes the match start at a
    // whole folder name.
    if (tail.size() > 2 && tail[1] == L':') {
        tail.erase(0, 2);
    }
    const HANDLE process = GetCurrentProcess();
    MEMORY_BASIC_INFORMATION region{};
    // Steps from region to region by address until VirtualQuery no longer fills the structure,
    // past the end of the address space.
    for (const char* address = nullptr;
         VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        wchar_t mapped[MAX_PATH];
        // Only the first region of an allocation is asked for its name, so a file mapped in
        // several regions is not looked up for each. MEM_MAPPED lets in files mapped as plain
        // data, not just as images.
        if (region.State == MEM_COMMIT && region.BaseAddress == region.AllocationBase &&
            (region.Type == MEM_IMAGE || region.Type == MEM_MAPPED)) {
            const DWORD length = GetMappedFileNameW(process, region.BaseAddress, mapped, MAX_PATH);
            if (length != 0 && endsWithIgnoringCase(std::wstring(mapped, length), tail)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace velto_host
