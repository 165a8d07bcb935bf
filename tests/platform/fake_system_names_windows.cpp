// Replaces GetUserNameA and GetComputerNameA in this program. The library's objects call
// them through the import pointers __imp_GetUserNameA and __imp_GetComputerNameA; pointers
// of those names defined here are found before the system's import libraries are searched.
#include "fake_system_names.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

namespace {

// Writes text and its NUL when they fit into *size characters and sets *size as the system
// does: to the characters written (with the NUL for user names, without it for computer
// names), or to the room needed when they do not fit.
BOOL answer(const char* text, char* buffer, DWORD* size, bool countNul) {
    const DWORD needed = static_cast<DWORD>(std::strlen(text)) + 1;
    if (buffer == nullptr || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, text, needed);
    *size = countNul ? needed : needed - 1;
    return TRUE;
}

BOOL WINAPI fakeGetUserNameA(LPSTR buffer, LPDWORD size) {
    return answer(velto_test::kFakeUserName, buffer, size, true);
}

BOOL WINAPI fakeGetComputerNameA(LPSTR buffer, LPDWORD size) {
    return answer(velto_test::kFakeComputerName, buffer, size, false);
}

}  // namespace

extern "C" {
extern decltype(&fakeGetUserNameA) __imp_GetUserNameA;
extern decltype(&fakeGetComputerNameA) __imp_GetComputerNameA;
decltype(&fakeGetUserNameA) __imp_GetUserNameA = fakeGetUserNameA;
decltype(&fakeGetComputerNameA) __imp_GetComputerNameA = fakeGetComputerNameA;
}
